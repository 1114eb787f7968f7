/*
 * Formats messages onto the error stream. fatalError() leaves through std::exit, which runs the
 * exit handlers but does not destroy the local objects of its callers.
 */
#include "base/console.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace tarvelline {

void printError(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
}

void fatalError(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
  std::exit(kExitFailure);
}

}  // namespace tarvelline
