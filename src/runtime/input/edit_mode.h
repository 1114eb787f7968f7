// The tester's tool behind --edit: sets the volumes and the number variables from the keyboard, with the window's
// caption as its display.
#pragma once

#include <SDL.h>

#include <string>

#include "runtime/audio/audio.h"
#include "script/script_parser.h"

namespace tarvelline {

inline constexpr const char* kProgramTitle = "Tarvelline";

class EditMode {
 public:
  // The volumes are read here and changed through the audio.
  EditMode(ScriptHandler& scriptVariables, const Volumes& gameVolumes, Audio& gameAudio, Clock& timeSource,
           const std::string& gameTitle)
      : variables(scriptVariables), volumes(gameVolumes), audio(gameAudio), clock(timeSource), windowTitle(gameTitle) {}

  bool active() const { return editState != State::kOff; }
  void open();
  void handleKey(SDLKey key);
  void cancel() { editState = State::kOff; }

 private:
  enum class State { kOff, kMenu, kVariableNumber, kVariableValue, kMusicVolume, kVoiceVolume, kEffectVolume };

  struct Item {
    std::string name;
    int value = 0;
  };

  void enter(State state);
  void pick(SDLKey key);
  void type(SDLKey key);
  void confirm();
  void close();
  Item item() const;
  std::string prompt() const;
  void showCaption() const;

  ScriptHandler& variables;
  const Volumes& volumes;
  Audio& audio;
  Clock& clock;
  const std::string& windowTitle;
  State editState = State::kOff;
  int editIndex = 0;
  int64_t editValue = 0;  // without its sign
  int editSign = 1;
};

}  // namespace tarvelline
