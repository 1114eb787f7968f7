// Speed is promised as ratios between benchmarks of one run, so that the promise holds on any machine.
#pragma once

#include <string>

namespace tarvelline {

// Declared at namespace scope beside the two benchmarks that it names. The run ends with a table of all ratios, and
// fails when one is over its limit.
struct RatioLimit {
  RatioLimit(std::string measured, std::string baseline, double atMost);
};

}  // namespace tarvelline
