// What the keys do. They act when they are released, except for Ctrl and for what btndown asks for.
#include <cstdio>

#include "runtime/tarvelline_label.h"

namespace tarvelline {

void TarvellineLabel::handleKey(KeyStroke stroke) {
  // Noted before anything acts on the key, since handleQuitOrTrapKey asks whether Shift is held.
  input.heldKeys.note(stroke);
  if (stroke.pressed) {
    handleKeyPress(stroke.key);
  } else {
    handleKeyRelease(stroke.key);
  }
}

void TarvellineLabel::handleKeyPress(SDLKey key) {
  // Ctrl ends any wait at all, so that skipping starts at once.
  if (isCtrl(key)) {
    sayClickVoice();
    endWaitWith(kNoButton);
  }
  if (!captures.btnDownMode) return;

  input.buttonDown = false;
  if (pace.autoMode) return leaveAutoMode();
  if (handleQuitOrTrapKey(key)) return;
  if (waitingFor(kButtonWait) && isEnter(key) && !captures.enterKeyOn) {
    input.buttonDown = true;
    choose(buttons.hoveredButtonNumber());
  }
}

void TarvellineLabel::handleKeyRelease(SDLKey key) {
  input.buttonDown = false;
  // In automatic mode a released key does nothing but end that mode.
  if (pace.autoMode) return leaveAutoMode();
  if (editMode.active()) return editMode.handleKey(key);
  if (options.editEnabled && key == SDLK_z) editMode.open();
  // S stops skipping here, but during a click or text button wait handleModeKey below may switch
  // it on again.
  if (isAdvanceKey(key) || key == SDLK_s) pace.skipMode = false;
  if (handleQuitOrTrapKey(key)) return;
  if (waitingFor(kButtonWait) && handleButtonKey(key)) return;

  // Under autoclick the keys leave click waits to run their time.
  const bool keysAnswer = waitingFor(kButtonWait) || (waitingFor(kClickWait) && pace.autoClickDelay == 0);
  // Comes before the advance keys, so that a key the script asked for is reported by its own
  // result and not taken as a plain click.
  if (keysAnswer && handleSpecialKey(key)) return;
  // While keyAdvanced is set, neither this branch nor the mode keys below act, so one answer is
  // not followed by a second.
  if (keysAnswer && waitingFor(kClickWait) && !input.keyAdvanced && isAdvanceKey(key)) {
    input.keyAdvanced = true;
    choose(kNoButton);
  }
  if (waitingFor(kClickWait | kTextButtonWait) && !input.keyAdvanced) handleModeKey(key);
  if (waitingFor(kInputWait) && key == SDLK_f) screen.setFullscreen(!screen.fullscreenMode());
}

// This and the next two give true when the key has been used up.
bool TarvellineLabel::handleQuitOrTrapKey(SDLKey key) {
  if (key == SDLK_q && input.heldKeys.shiftHeld() && !defineMode) {
    shutDown();
    return true;
  }
  return (isAdvanceKey(key) && springTrap(TrapMode::kLeft)) ||
         (key == SDLK_ESCAPE && springTrap(TrapMode::kLeftAndRight));
}

bool TarvellineLabel::handleButtonKey(SDLKey key) {
  const SDLKey meaning = captures.meaningOf(key);
  if (meaning == SDLK_h || meaning == SDLK_l) {
    // The list runs from the newest button, so a step of 1 goes to one that was added earlier.
    buttons.movePointerBy(meaning == SDLK_h ? 1 : -1);
  } else if ((isEnter(key) && !captures.enterKeyOn) || (key == SDLK_SPACE && captures.specialClickOn)) {
    choose(buttons.hoveredButtonNumber());
  } else if (key == SDLK_SPACE && !settings.useEscSpc) {
    // With useEscSpc on, Space is left to handleSpecialKey, which reports it as kSpaceKey.
    choose(kNoButton);
  } else {
    return false;
  }
  return true;
}

bool TarvellineLabel::handleSpecialKey(SDLKey key) {
  const SDLKey meaning = captures.meaningOf(key);
  if (key == SDLK_ESCAPE) {
    handleEscape();
  } else if (key == SDLK_SPACE && settings.useEscSpc && !captures.specialClickOn) {
    endWaitWith(kSpaceKey);
  } else if (meaning == SDLK_k && waitingFor(kMenuAllowed)) {
    openSystemMenu(SystemCall::kLookback);
  } else if ((meaning == SDLK_k || meaning == SDLK_j) && wheelReported() && !waitingFor(kMenuAllowed)) {
    // Where the menu is not allowed, these keys stand in for the wheel: K gives -2 and J gives -3,
    // provided the wheel is reported.
    endWaitWith(meaning == SDLK_k ? kWheelUp : kWheelDown);
  } else if (const std::optional<int> result = captures.resultOf(key)) {
    endWaitWith(*result);
  } else {
    return false;
  }
  return true;
}

// As a right click, Escape leaves a click wait alone unless it can open the menu.
void TarvellineLabel::handleEscape() {
  // The order of the cases matters: with useEscSpc the script gets -10 even where the menu could
  // open, and -1 is left for a button wait that cannot open it.
  if (settings.useEscSpc) {
    endWaitWith(kEscapeKey);
  } else if (settings.rightMenuOn && waitingFor(kMenuAllowed)) {
    openSystemMenu(rightClickCall());
  } else if (waitingFor(kButtonWait)) {
    endWaitWith(kRightClick);
  }
}

void TarvellineLabel::handleModeKey(SDLKey key) {
  if (key == SDLK_s) {
    std::printf("toggle skip to true\n");
    pace.skipMode = true;
    input.keyAdvanced = true;
    endWaitWith(kNoButton);
  } else if (key == SDLK_o) {
    environment.onePageMode = !environment.onePageMode;
    std::printf("toggle draw one page flag to %s\n", environment.onePageMode ? "true" : "false");
    // Only switching on ends the wait; switching off leaves the reader at the same click.
    if (environment.onePageMode) endWaitWith(kNoButton);
  } else if (key == SDLK_a && settings.modeExt) {
    std::printf("change to automode\n");
    enterAutoMode();
    input.keyAdvanced = true;
    endWaitWith(kNoButton);
  } else if (key >= SDLK_0 && key <= SDLK_3) {
    setTextSpeed(key);
  }
}

// 1, 2 and 3 name a speed; 0 goes round them.
void TarvellineLabel::setTextSpeed(SDLKey key) {
  int& index = environment.textSpeedIndex;
  // With three speeds the 0 key goes from index 0 to 1, from 1 to 2 and from 2 back to 0. An index
  // out of range also starts again at 0.
  const int next = inRange(index, 0, std::ssize(settings.textSpeeds) - 2) ? index + 1 : 0;
  index = key == SDLK_0 ? next : key - SDLK_1;
  // Replaces a delay given by setwindow, so that the player's choice takes effect in the present
  // window.
  sentenceLayout.charDelay = TextLayout::kPlayerSpeed;
}

}  // namespace tarvelline
