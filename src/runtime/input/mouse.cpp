// What the mouse does. Buttons act when they are released, unless the script has asked for presses with btndown.
#include "runtime/tarvelline_label.h"

namespace tarvelline {

// The position is kept even when no button wait is on, but buttons follow the pointer during one
// alone.
void TarvellineLabel::handleMouseMotion(Point position) {
  input.mouse = position;
  if (waitingFor(kButtonWait)) buttons.trackPointer(position);
}

// The order of the tests matters. Edit mode swallows the event, auto mode spends it on leaving
// that mode, and a sprung trap uses it up before the position or the skip mode is touched.
void TarvellineLabel::handleMouseButton(const SDL_MouseButtonEvent& event) {
  if (editMode.active()) return;
  if (pace.autoMode) return leaveAutoMode();
  if (event.button == SDL_BUTTON_LEFT && springTrap(TrapMode::kLeft)) return;
  if (event.button == SDL_BUTTON_RIGHT && springTrap(TrapMode::kLeftAndRight)) return;

  const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
  input.mouse = {event.x, event.y};
  input.buttonDown = pressed && event.button == SDL_BUTTON_LEFT;
  pace.skipMode = false;

  // Press and release both come here, and choose() drops whichever finds no input wait.
  if (event.button == SDL_BUTTON_LEFT) choose(buttons.hoveredButtonNumber());
  if (event.button == SDL_BUTTON_RIGHT && !pressed) handleRightClick();
  if (event.button == SDL_BUTTON_WHEELUP) handleWheelUp();
  if (event.button == SDL_BUTTON_WHEELDOWN) handleWheelDown();
}

// During a choice the menu opens even after roff.
void TarvellineLabel::handleRightClick() {
  if (waitingFor(kMenuAllowed) && (settings.rightMenuOn || waitingFor(kButtonWait))) {
    sayClickVoice();
    openSystemMenu(rightClickCall());
  } else if (waitingFor(kButtonWait)) {
    choose(kRightClick);
  }
}

void TarvellineLabel::handleWheelUp() {
  if (waitingFor(kMenuAllowed)) {
    sayClickVoice();
    openSystemMenu(SystemCall::kLookback);
  } else if (wheelReported()) {
    choose(kWheelUp);
  }
}

// Where the menu is allowed, the wheel advances like a click on no button. Elsewhere it has a
// result of its own, which the look-back takes as a step to a newer page.
void TarvellineLabel::handleWheelDown() {
  if (waitingFor(kMenuAllowed)) {
    if (options.wheelDownAdvance || wheelReported()) choose(kNoButton);
  } else if (wheelReported()) {
    choose(kWheelDown);
  }
}

bool TarvellineLabel::wheelReported() const {
  return (settings.useWheel && waitingFor(kButtonWait)) || menu.mode() == SystemCall::kLookback;
}

// Answers the wait as a click does, with the click voice.
void TarvellineLabel::choose(int result) {
  if (!waitingFor(kInputWait)) return;
  sayClickVoice();
  endWaitWith(result);
}

// Returns true when the event has been used up by the jump. The comparison relies on the order of
// TrapMode: a right click needs the higher kLeftAndRight, while a left click is content with kLeft
// or above.
bool TarvellineLabel::springTrap(TrapMode needed) {
  if (trap.trapMode < needed || trap.trapLabel.empty() || menu.isOpen()) return false;
  // A trap springs once; it is off before the script goes on at its label.
  trap.trapMode = TrapMode::kOff;

  const bool choicesShown = !selection.choices.empty();
  abandonStatement();
  if (choicesShown) screen.updateScreen();
  jumpToLabel(trap.trapLabel);
  fetchToken();
  timers.wake();
  return true;
}

}  // namespace tarvelline
