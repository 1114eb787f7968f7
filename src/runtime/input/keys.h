// What is remembered about the keyboard and the joystick between their events.
#pragma once

#include <SDL.h>

#include <optional>

namespace tarvelline {

constexpr bool isEnter(SDLKey key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }
constexpr bool isAdvanceKey(SDLKey key) { return isEnter(key) || key == SDLK_SPACE; }
constexpr bool isCtrl(SDLKey key) { return key == SDLK_LCTRL || key == SDLK_RCTRL; }

struct KeyStroke {
  SDLKey key;
  bool pressed;
};

class HeldKeys {
 public:
  void note(KeyStroke stroke);
  bool shiftHeld() const { return (held & KMOD_SHIFT) != 0; }
  bool ctrlHeld() const { return (held & KMOD_CTRL) != 0; }

 private:
  int held = KMOD_NONE;
};

// What the script has asked to be told of in its next button wait.
struct KeyCaptures {
  bool zxcKeysOn = false;
  bool tabKeyOn = false;
  bool pageUpKeyOn = false;
  bool pageDownKeyOn = false;
  bool insertKeyOn = false;
  bool functionKeysOn = false;
  bool enterKeyOn = false;
  bool cursorKeysOn = false;
  bool specialClickOn = false;  // Space selects, as Return does
  bool btnDownMode = false;     // a press acts at once, without waiting for the release

  std::optional<int> resultOf(SDLKey key) const;

  // Unless they are captured, the arrow keys stand for h, j, k and l.
  SDLKey meaningOf(SDLKey key) const;
};

// Turns the movements of the stick into strokes of the arrow keys.
class Joystick {
 public:
  std::optional<KeyStroke> move(const SDL_JoyAxisEvent& event);

 private:
  SDLKey lastDirection = SDLK_UNKNOWN;
};

}  // namespace tarvelline
