// What a command handler tells the script step to do next.
#pragma once

#include "base/flags.h"

namespace tarvelline {

enum Result : unsigned {
  kUnhandled = 0,
  kSkipLine = 0x01,
  kGoOn = 0x02,
  kWait = 0x04,       // return to the event loop
  kKeepToken = 0x08,  // run the current token again
  kReread = 0x10,     // read the command again from its start
};
constexpr bool isFlagSet(Result) { return true; }

}  // namespace tarvelline
