// Collects what the code under test prints.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tarvelline {

std::string outputOf(auto&& action) {
  testing::internal::CaptureStdout();
  action();
  return testing::internal::GetCapturedStdout();
}

std::string errorsOf(auto&& action) {
  testing::internal::CaptureStderr();
  action();
  return testing::internal::GetCapturedStderr();
}

// For EXPECT_EXIT: how the shell sees kExitFailure.
inline const testing::ExitedWithCode kFailureStatus(255);

}  // namespace tarvelline
