// The plain state of a running game, in groups that are reset together.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "render/text_painter.h"
#include "runtime/clock.h"
#include "runtime/input/button_result.h"
#include "runtime/input/keys.h"
#include "runtime/menu/look_back.h"
#include "runtime/waits.h"

namespace tarvelline {

// How the text advances without the player.
struct Pace {
  bool skipMode = false;
  bool autoMode = false;
  int autoModeDelay = 3000;  // when negative, for each character shown
  int autoClickDelay = 0;
};

// Why the text subroutine was called.
enum class ClickGosubKind { kNone, kClick, kClickAtLineEnd, kNewPage };

enum class LineStage { kNotBegun, kPreTextCalled, kShowing };

// How far the current line of text has got.
struct TextFlow {
  ClickState clickState = ClickState::kNone;
  ClickGosubKind clickGosubKind = ClickGosubKind::kNone;
  LineStage lineStage = LineStage::kNotBegun;
  const char* offeredText = nullptr;  // what the pretext subroutine was last called for, until gettag takes its tag
  bool lineJoined = false;            // the line ended in '/'
  int charsSinceWait = 0;
  std::optional<RubyGroup> rubyGroup;
  Rect hurriedText;  // drawn, but not yet on the screen
};

// A slot gets the game as it was at the last save point, which is normally the start of the page being read.
struct SavePoint {
  bool savePointOn = true;
  bool savePointPending = true;  // a page has begun since the image was made
  Bytes savePointImage;
};

struct InputState {
  HeldKeys heldKeys;
  Joystick joystick;
  Point mouse;
  int buttonResult = kNoButton;
  bool buttonDown = false;   // the wait was ended by a press, not a release
  bool keyAdvanced = false;  // a key has already ended this click wait
};

struct ButtonWaitTiming {
  int buttonTimeLimit = 0;
  bool btntime2Flag = false;  // the limit also waits for the voice
  Ticks buttonWaitStart = 0;
  int buttonWaitTime = 0;
};

enum class TrapMode { kOff, kLeft, kLeftAndRight };

struct Trap {
  TrapMode trapMode = TrapMode::kOff;
  std::string trapLabel;
};

struct ChoiceRecord {
  std::string caption;
  std::string label;
};

struct Selection {
  std::vector<ChoiceRecord> choices;
  const char* selectReturn = nullptr;  // the statement after the list
  VariableRef target;                  // of selnum
};

// What the define section made of the text window and the look-back, for reset to return to.
struct StartingLook {
  TextLayout sentenceLayout;
  RubyStyle ruby;
  std::string windowTag;
  Rect windowRect;
  LookBack::ArrowTags arrowTags;
};

struct DllResult {
  std::string dllResultString;
  int dllResultValue = 0;
};

}  // namespace tarvelline
