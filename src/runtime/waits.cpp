// Every way in which the game waits. A wait is begun here, for the text or the command that waits, which then returns
// to the event loop. A click, a key, the time or the voice ends it (endWait), and whoever began it runs again, finds
// its flags still set, and lets it go (clearWait). A jump from outside the script drops any wait at once (dropWait).
//
//   wait                       begun by                flags                        ended by
//   after a character          beginCharacterPause     kTextPause                   the timer
//   !w and !d in a text        beginTextPause          kTextPause, !d kClickWait    the time; !d also a click or key
//   a page end while skipping  beginPassingPause       kTextPause                   the next turn of the event loop
//   a click mark or page end   beginClickWait          kClickWait | kMenuAllowed    a click or an advance key
//     in automatic mode                                 + kVoiceWait | kAutomatic    the time, and then the voice too
//     under autoclick                                  kTextPause                   the time
//   click, delay               beginCommandClickWait   kClickWait                   a click or key; delay the time too
//   wait, waittimer            startTimedWait          kTimed                       the time
//   the blank after an effect  startTimedWait          kTimed                       the time
//   btnwait and its kin        beginButtonWait         kButtonWait, textbtnwait     a button, a click or a key;
//                                                      + kTextButtonWait            the time under btntime, and then
//                                                                                   the voice too under btntime2
//   select and its kin         beginChoiceWait         kButtonWait | kMenuAllowed   a click on a choice
//   a transition effect        beginEffectWait         kEffectWait                  its last step (stepEffect)
//   the system menu            suspendWait             kButtonWait, its own         leaving it (resumeSuspendedWait)
//
// From a wait with kMenuAllowed a right click or Escape opens the system menu, and the wheel the look-back. Each wait
// that has a time limit, or layers to animate, adds kTimed while the timer runs for them.
#include "runtime/tarvelline_label.h"

namespace tarvelline {

void TarvellineLabel::beginCharacterPause(int ms) {
  waitFlags = kTextPause;
  timers.armTimer(ms);
}

void TarvellineLabel::beginTextPause(int ms, WaitFlags alsoEndedBy) {
  input.keyAdvanced = false;
  waitFlags = kTextPause | alsoEndedBy;
  startTimedWait(ms);
}

// Skipping passes a page end without waiting, but the page still turns through the event loop.
void TarvellineLabel::beginPassingPause() {
  waitFlags = kTextPause;
  timers.wake();
}

void TarvellineLabel::beginClickWait() {
  if (pace.autoMode) {
    waitFlags = kClickWait | kMenuAllowed;
    startAutomaticWait();
  } else if (pace.autoClickDelay > 0) {
    waitFlags = kTextPause;
    startTimedWait(pace.autoClickDelay);
  } else {
    waitFlags = kClickWait | kMenuAllowed;
    keepAnimating();
  }
}

void TarvellineLabel::beginCommandClickWait() {
  waitFlags = kClickWait;
  input.keyAdvanced = false;
}

// Only a wait within a text goes on by itself in the automatic and autoclick modes.
void TarvellineLabel::beginButtonWait(bool inText) {
  const int limit = buttonTiming.buttonTimeLimit;
  waitFlags = inText ? kButtonWait | kTextButtonWait : kButtonWait;
  if (limit > 0) {
    if (buttonTiming.btntime2Flag) waitFlags |= kVoiceWait;
    startTimedWait(limit);
  } else if (inText && limit == 0 && pace.autoMode) {
    startAutomaticWait();
  } else if (inText && limit == 0 && pace.autoClickDelay > 0) {
    startTimedWait(pace.autoClickDelay);
  } else {
    keepAnimating();
  }
}

void TarvellineLabel::beginChoiceWait() {
  waitFlags = kButtonWait | kMenuAllowed;
  keepAnimating();
}

// Each turn of the event loop runs the command again, for the next step.
void TarvellineLabel::beginEffectWait() {
  waitFlags = kEffectWait;
  timers.wake();
}

// The first step of an animation is not taken off the time left, so an animated wait runs a little long. Games are
// timed to that.
void TarvellineLabel::startTimedWait(int ms) {
  waitFlags |= kTimed;
  const int nextStep = animateLayers();
  if (nextStep > 0 && nextStep < ms) {
    awaitAnimation(nextStep);
    waitLeft = ms;
  } else {
    timers.armTimer(ms);
    waitLeft = 0;
  }
}

void TarvellineLabel::startAutomaticWait() {
  const int delay = pace.autoModeDelay;
  waitFlags |= kVoiceWait | kAutomatic;
  startTimedWait(delay >= 0 ? delay : saturated(-int64_t{delay} * flow.charsSinceWait));
}

// For a wait without a time limit.
void TarvellineLabel::keepAnimating() {
  waitFlags |= kTimed;
  waitLeft.reset();
  timers.wake();
}

int TarvellineLabel::animateLayers() {
  return stage.animateLayers([this](const Rect& area) {
    screen.updateScreenRect(area,
                            screen.currentRefreshFlags() | (stage.cursorShown ? kRefreshCursor : kRefreshNothing));
  });
}

// The time is taken off the layers in advance, so that those which are due at its end stand at exactly 0.
void TarvellineLabel::awaitAnimation(int ms) {
  stage.consumeAnimationTime(ms);
  timers.armTimer(ms);
}

// True when the wait's time is up and the script goes on.
bool TarvellineLabel::stepTimedWait() {
  const int nextStep = animateLayers();
  const bool timeUp = waitLeft && (nextStep == 0 || *waitLeft <= nextStep);
  const bool over = timeUp && !(waitingFor(kVoiceWait) && audio.voiceSounding());
  const bool hadLimit = waitLeft.has_value();
  if (timeUp) {
    waitLeft.reset();
  } else if (waitLeft) {
    *waitLeft -= nextStep;
  }

  if (over) {
    input.buttonResult = timeOutResult(pace.autoMode || pace.autoClickDelay > 0);
    if (waitingFor(kInputWait)) sayClickVoice();
    stopCursorAnimation();
  } else if (nextStep > 0) {
    awaitAnimation(nextStep);
  } else {
    // With nothing to animate, the click voice also marks the start of a wait.
    if (!hadLimit && waitingFor(kInputWait)) sayClickVoice();
    waitFlags = without(waitFlags, kTimed);
  }
  return over;
}

void TarvellineLabel::checkVoiceWait() {
  if (!waitingFor(kVoiceWait) || waitLeft || audio.voiceSounding()) return;
  input.buttonResult = timeOutResult(pace.autoMode);
  endWait();
}

int TarvellineLabel::timeOutResult(bool unattended) const {
  if (unattended) return kNoButton;
  return settings.useWheel ? kTimeOutWithWheel : kTimeOut;
}

void TarvellineLabel::stopCursorAnimation() {
  waitFlags = without(waitFlags, kTimed | kVoiceWait | kAutomatic);
  waitLeft.reset();
  hideCursor();
}

// Whoever began the wait runs again, finds its flag still set, and so knows that the wait is over.
void TarvellineLabel::endWait() {
  stopCursorAnimation();
  timers.wake();
}

// The answer that a click, a key or a button gives the wait, for the one that began it to read.
void TarvellineLabel::endWaitWith(int result) {
  input.buttonResult = result;
  endWait();
}

void TarvellineLabel::clearWait() { waitFlags = kNoWait; }

// Nothing of the wait may linger: not its time, its cursor, nor a key that has already answered it.
void TarvellineLabel::dropWait() {
  hideCursor();
  waitFlags = kNoWait;
  waitLeft.reset();
  input.keyAdvanced = false;
}

// The menu waits for its own buttons. The game's wait keeps its flags, but its timer and cursor stop until it is back.
void TarvellineLabel::suspendWait() {
  const bool cursorShown = stage.cursorShown != nullptr;
  stopCursorAnimation();
  timers.disarm();
  suspended = {waitFlags, cursorShown, buttons.lastPointer()};
  waitFlags = kButtonWait;
}

void TarvellineLabel::resumeSuspendedWait() {
  waitFlags = suspended.savedWaitFlags;
  input.keyAdvanced = false;
  if (suspended.savedCursorShown) showCursor();
  if (waitingFor(kButtonWait)) {
    SDL_WarpMouse(suspended.savedPointer.x, suspended.savedPointer.y);
    buttons.retrackPointer();
  }
  if (waitingFor(kInputWait)) {
    keepAnimating();
  } else {
    timers.wake();
  }
}

void TarvellineLabel::enterAutoMode() {
  pace.autoMode = true;
  pace.skipMode = false;
}

// An automatic wait becomes a plain one; every other wait keeps its time limit.
void TarvellineLabel::leaveAutoMode() {
  pace.autoMode = false;
  if (!waitingFor(kAutomatic)) return;
  waitFlags = without(waitFlags, kVoiceWait | kAutomatic);
  waitLeft.reset();
}

}  // namespace tarvelline
