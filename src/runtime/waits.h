// What the program is waiting for, in the values that saved games store. The ways of entering and ending each wait
// are in waits.cpp.
#pragma once

#include "base/flags.h"
#include "render/geometry.h"

namespace tarvelline {

// With no flag set, the script runs when the timer next expires.
enum WaitFlags : unsigned {
  kNoWait = 0,
  kEffectWait = 0x01,
  kButtonWait = 0x02,
  kClickWait = 0x0C,
  kTextPause = 0x10,
  kTimed = 0x20,  // the timer runs for a time limit or for the animated layers
  kTextButtonWait = 0x40,
  kVoiceWait = 0x80,  // when the time is up, the wait lasts until the voice has ended
  kMenuAllowed = 0x100,
  kAutomatic = 0x200,  // the time limit is that of the automatic mode

  kInputWait = kButtonWait | kClickWait,
};
constexpr bool isFlagSet(WaitFlags) { return true; }

// Which mark of the text a click wait stands at; it chooses the cursor and the voice.
enum class ClickState : int { kNone = 0, kClick = 1, kNewPage = 2, kIgnoreNext = 3 };

// The game's wait, while the system menu has one of its own.
struct SuspendedWait {
  WaitFlags savedWaitFlags = kNoWait;
  bool savedCursorShown = false;
  Point savedPointer;
};

}  // namespace tarvelline
