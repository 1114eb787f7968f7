// What a button wait reports. A positive result is the number of a button.
#pragma once

namespace tarvelline {

enum ButtonResult : int {
  kNoButton = 0,
  kRightClick = -1,
  kWheelUp = -2,
  kTimeOut = -2,
  kWheelDown = -3,
  kTimeOutWithWheel = -5,  // under usewheel, where -2 is taken
  kEscapeKey = -10,
  kSpaceKey = -11,
  kPageUpKey = -12,
  kPageDownKey = -13,
  kEnterKey = -19,
  kTabKey = -20,
  kF1Key = -21,  // down to -32 for F12
  kUpKey = -40,
  kRightKey = -41,
  kDownKey = -42,
  kLeftKey = -43,
  kInsertKey = -50,
  kZKey = -51,
  kXKey = -52,
  kCKey = -53,
};

}  // namespace tarvelline
