/*
 * Turns keyboard and joystick input into result codes for a button wait, arrow keys read as
 * letters, and a record of the modifiers held down. HeldKeys and Joystick carry state from one
 * event to the next, so they must see the events in order. KeyCaptures changes nothing and answers
 * from its flags.
 */
#include "runtime/input/keys.h"

#include <cstdlib>
#include <iterator>
#include <utility>

#include "runtime/input/button_result.h"

namespace tarvelline {
namespace {

// Left and right keys keep separate bits, so letting go of one Shift leaves the other counted as
// held. Other keys give no bits and leave the record as it was.
int modifierOf(SDLKey key) {
  switch (key) {
    case SDLK_LSHIFT:
      return KMOD_LSHIFT;
    case SDLK_RSHIFT:
      return KMOD_RSHIFT;
    case SDLK_LCTRL:
      return KMOD_LCTRL;
    case SDLK_RCTRL:
      return KMOD_RCTRL;
    default:
      return KMOD_NONE;
  }
}

struct CapturedKey {
  SDLKey key;
  ButtonResult result;
  bool KeyCaptures::*captured;
};

constexpr CapturedKey kCapturedKeys[] = {
    {SDLK_PAGEUP, kPageUpKey, &KeyCaptures::pageUpKeyOn},
    {SDLK_PAGEDOWN, kPageDownKey, &KeyCaptures::pageDownKeyOn},
    {SDLK_RETURN, kEnterKey, &KeyCaptures::enterKeyOn},
    {SDLK_KP_ENTER, kEnterKey, &KeyCaptures::enterKeyOn},
    {SDLK_TAB, kTabKey, &KeyCaptures::tabKeyOn},
    {SDLK_UP, kUpKey, &KeyCaptures::cursorKeysOn},
    {SDLK_RIGHT, kRightKey, &KeyCaptures::cursorKeysOn},
    {SDLK_DOWN, kDownKey, &KeyCaptures::cursorKeysOn},
    {SDLK_LEFT, kLeftKey, &KeyCaptures::cursorKeysOn},
    {SDLK_INSERT, kInsertKey, &KeyCaptures::insertKeyOn},
    {SDLK_z, kZKey, &KeyCaptures::zxcKeysOn},
    {SDLK_x, kXKey, &KeyCaptures::zxcKeysOn},
    {SDLK_c, kCKey, &KeyCaptures::zxcKeysOn},
};

constexpr int kDeadZone = 3200;
constexpr SDLKey kDirections[2][2] = {{SDLK_LEFT, SDLK_RIGHT}, {SDLK_UP, SDLK_DOWN}};

}  // namespace

void HeldKeys::note(KeyStroke stroke) {
  const int modifier = modifierOf(stroke.key);
  held = stroke.pressed ? held | modifier : held & ~modifier;
}

std::optional<int> KeyCaptures::resultOf(SDLKey key) const {
  for (const CapturedKey& row : kCapturedKeys) {
    if (row.key == key && this->*row.captured) return row.result;
  }
  // Results run downwards from kF1Key: F3 gives kF1Key - 2.
  if (functionKeysOn && key >= SDLK_F1 && key <= SDLK_F12) return kF1Key - (key - SDLK_F1);
  return std::nullopt;
}

SDLKey KeyCaptures::meaningOf(SDLKey key) const {
  if (cursorKeysOn) return key;
  switch (key) {
    case SDLK_LEFT:
      return SDLK_h;
    case SDLK_DOWN:
      return SDLK_j;
    case SDLK_UP:
      return SDLK_k;
    case SDLK_RIGHT:
      return SDLK_l;
    default:
      return key;
  }
}

// Gives a stroke when the direction changes, and nothing while it stays the same. On axis 1, a
// value of -8000 presses Up, -9000 adds nothing, and 100 lies in the dead zone and releases Up.
std::optional<KeyStroke> Joystick::move(const SDL_JoyAxisEvent& event) {
  if (event.axis >= std::size(kDirections)) return std::nullopt;
  const bool centred = std::abs(event.value) < kDeadZone;
  const SDLKey direction = centred ? SDLK_UNKNOWN : kDirections[event.axis][event.value > 0];
  const SDLKey before = std::exchange(lastDirection, direction);
  if (direction == before) return std::nullopt;
  return KeyStroke{.key = centred ? before : direction, .pressed = !centred};
}

}  // namespace tarvelline
