// Waits with a time limit, the animation that goes on during them, and the ways in which a wait ends.
#include "runtime/tarvelline_label.h"

namespace tarvelline {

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
