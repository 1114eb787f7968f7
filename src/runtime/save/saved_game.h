// One saved game as a plain record, and its way to and from a file. Positions and sizes are in script units.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "render/stage.h"
#include "runtime/audio/sound_state.h"
#include "runtime/waits.h"
#include "script/script_parser.h"

namespace tarvelline {

struct SavedLayer {
  std::string tag;
  Point position;
  bool shown = false;
  bool absolute = true;
  int cellIndex = 0;
  int alpha = kOpaque;  // only the layouts before 2.00 hold it
};

// A value of 0 stands for no bar, and for no number.
struct SavedBar {
  int value = 0;
  Rect fullRect;
  int maxValue = 0;
  Color color;
};

struct SavedNumber {
  int value = 0;
  Point position;
  Point fontSize;
  Color color;
};

// What the layouts before 2.00 hold beyond the later ones: they were written in the middle of a page.
struct SavedPageInProgress {
  std::string text;
  ClickState clickState = ClickState::kNone;
  bool lineJoined = false;
  WaitFlags waitFlags = kNoWait;  // as they are to be after the load
};

struct SavedGame {
  TextLayout sentenceLayout;
  Rect windowRect;
  std::string windowTag;
  EffectRecord windowEffect;
  int eraseWindowSetting = 1;
  bool rightMenuOn = true;
  RubyStyle ruby;
  std::vector<std::string> pages;  // the look-back history, oldest first

  std::array<SavedLayer, Stage::kCursorCount> cursors;
  std::string background;
  std::array<SavedLayer, Stage::kStandingCount> standing;
  std::vector<SavedLayer> sprites{Stage::kSpriteCount};
  std::array<SavedBar, Stage::kBarCount> bars;
  std::array<SavedNumber, Stage::kNumberCount> numbers;
  std::string buttonSheetTag;
  bool monochromeOn = false;
  Color monochromeColor;
  NegativeMode negativeMode = NegativeMode::kOff;

  SoundState sound;

  std::vector<VariableData> variables;
  std::vector<int> arrayElements;  // of all arrays, one after another
  std::vector<NestRecord> nestStack;
  const char* scriptPosition = nullptr;  // the script goes on after the last ':' before this, or else with its line

  // Set by the layouts before 2.00, which also leave the standing pictures to be placed as by ld.
  std::optional<SavedPageInProgress> pageInProgress;
};

// The bytes before the body: "TVL" and the version.
inline constexpr size_t kSaveHeaderSize = 5;

// A whole file of the current version.
Bytes encodeSavedGame(const SavedGame& game, const ScriptHandler& script);

// Fills the record from a file of any version. What the file's version does not hold keeps the value that it had in
// the record. Reports a file that is too new or damaged, and gives nothing.
std::optional<SavedGame> decodeSavedGame(ByteView file, const std::string& fileName, SavedGame game,
                                         ScriptHandler& script);

}  // namespace tarvelline
