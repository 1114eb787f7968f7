/*
 * Edits the volumes and the number variables key by key, as a small state machine. The menu state
 * picks what to edit, enter loads the present value, type changes it, and confirm writes it and
 * returns to the menu. A variable takes two rounds, first its number and then its value. The value
 * is kept as a magnitude and a separate sign, and the caption is rewritten after each key that
 * leaves the tool open.
 */
#include "runtime/input/edit_mode.h"

#include <cstdlib>

#include "base/numbers.h"
#include "base/strings.h"
#include "runtime/input/keys.h"

namespace tarvelline {
namespace {

constexpr int kFarewellTime = 100;

std::optional<int> digitOf(SDLKey key) {
  if (key >= SDLK_0 && key <= SDLK_9) return key - SDLK_0;
  if (key >= SDLK_KP0 && key <= SDLK_KP9) return key - SDLK_KP0;
  return std::nullopt;
}

}  // namespace

void EditMode::open() {
  enter(State::kMenu);
  showCaption();
}

void EditMode::handleKey(SDLKey key) {
  if (editState == State::kMenu) {
    // Returns past showCaption, which would otherwise overwrite the title that close has just
    // restored.
    if (key == SDLK_ESCAPE) return close();
    pick(key);
  } else if (key == SDLK_ESCAPE) {
    enter(State::kMenu);
  } else if (isEnter(key)) {
    confirm();
  } else {
    type(key);
  }
  showCaption();
}

// Typing starts from the item's present value.
void EditMode::enter(State state) {
  editState = state;
  // item goes by editState, so the state must be set first. The value is widened to 64 bits
  // because the magnitude of INT32_MIN does not fit an int.
  const int64_t value = item().value;
  editValue = std::abs(value);
  editSign = value < 0 ? -1 : 1;
}

void EditMode::pick(SDLKey key) {
  if (key == SDLK_m) enter(State::kMusicVolume);
  if (key == SDLK_v) enter(State::kVoiceVolume);
  if (key == SDLK_s) enter(State::kEffectVolume);
  if (key == SDLK_n) enter(State::kVariableNumber);
}

void EditMode::type(SDLKey key) {
  if (const std::optional<int> digit = digitOf(key)) {
    const int64_t longer = editValue * 10 + *digit;
    // A digit that would leave the range of an int is dropped: after 214748364 an 8 is taken only
    // with a minus sign.
    if (inRange(editSign * longer, INT32_MIN, INT32_MAX)) editValue = longer;
  } else if (key == SDLK_MINUS || key == SDLK_KP_MINUS) {
    if (editState == State::kVariableValue && editValue == 0) editSign = -1;
  } else if (key == SDLK_BACKSPACE) {
    // From -5, one backspace leaves -0 and a second takes the minus away.
    if (editValue == 0) editSign = 1;
    editValue /= 10;
  }
}

void EditMode::confirm() {
  const int value = saturated(editSign * editValue);
  if (editState == State::kVariableNumber) {
    // A number past the last variable leaves the prompt open as it was typed.
    if (value >= kVariableCount) return;
    editIndex = value;
    // editIndex must be set before this call, since enter reads that variable's present value.
    return enter(State::kVariableValue);
  }
  if (editState == State::kVariableValue) variables.assignNumber(editIndex, value);
  if (editState == State::kMusicVolume) audio.setMusicVolume(value);
  if (editState == State::kVoiceVolume) audio.setVoiceVolume(value);
  if (editState == State::kEffectVolume) audio.setEffectVolume(value);
  enter(State::kMenu);
}

void EditMode::close() {
  cancel();
  SDL_WM_SetCaption(kProgramTitle, kProgramTitle);
  clock.sleep(kFarewellTime);
  SDL_WM_SetCaption(windowTitle.c_str(), windowTitle.c_str());
}

EditMode::Item EditMode::item() const {
  switch (editState) {
    case State::kVariableValue:
      return {formatText("%%%d", editIndex), variables.variable(editIndex).num};
    case State::kMusicVolume:
      return {"MP3 Volume", volumes.musicVolume};
    case State::kVoiceVolume:
      return {"Voice Volume", volumes.voiceVolume};
    case State::kEffectVolume:
      return {"Sound effect Volume", volumes.seVolume};
    default:
      return {};
  }
}

std::string EditMode::prompt() const {
  if (editState == State::kMenu) return "MP3 vol (m)  SE vol (s)  Voice vol (v)  Numeric variable (n)";
  const std::string typed = std::string(editSign < 0 ? "-" : "").append(std::to_string(editValue));
  if (editState == State::kVariableNumber) return "Variable Index?  %" + typed;
  const Item edited = item();
  return formatText("Current %s=%d  New value? %s", edited.name.c_str(), edited.value, typed.c_str());
}

void EditMode::showCaption() const { SDL_WM_SetCaption(("[EDIT MODE]  " + prompt()).c_str(), windowTitle.c_str()); }

}  // namespace tarvelline
