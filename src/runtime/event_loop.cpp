// The event loop: input, the timer and the end of sounds, all on the main thread.
#include "runtime/tarvelline_label.h"

namespace tarvelline {
namespace {

// Of a run of pointer motions only the last is handled, so that the highlight never falls behind.
void skipToLastMotion(SDL_Event& event) {
  SDL_Event next;
  while (event.type == SDL_MOUSEMOTION && SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) == 1 &&
         next.type == SDL_MOUSEMOTION) {
    SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_ALLEVENTS);
  }
}

KeyStroke strokeOf(const SDL_Event& event) { return {event.key.keysym.sym, event.type == SDL_KEYDOWN}; }

}  // namespace

void TarvellineLabel::runEventLoop() {
  while (running()) runOnce();
}

// Input and the timer take turns. A wait that an event has ended is thus over before the next event is looked at,
// and a script that is never idle still hears of the keys.
void TarvellineLabel::runOnce() {
  audio.poll();
  checkVoiceWait();

  SDL_Event event;
  const bool hasEvent = SDL_PollEvent(&event) != 0;
  if (hasEvent) {
    skipToLastMotion(event);
    handleEvent(event);
  }
  if (ended) return;

  if (timers.takeExpiry()) {
    dispatchTimer();
  } else if (!hasEvent) {
    timers.sleep();
  }
}

void TarvellineLabel::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handleKey(strokeOf(event));
      break;
    case SDL_JOYAXISMOTION:
      if (const std::optional<KeyStroke> stroke = input.joystick.move(event.jaxis)) handleKey(*stroke);
      break;
    case SDL_MOUSEMOTION:
      handleMouseMotion({event.motion.x, event.motion.y});
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (captures.btnDownMode) handleMouseButton(event.button);
      break;
    case SDL_MOUSEBUTTONUP:
      handleMouseButton(event.button);
      break;
    case SDL_ACTIVEEVENT:
      if (event.active.gain) screen.showAgain();
      break;
    case SDL_VIDEOEXPOSE:
      screen.showAgain();
      break;
    case SDL_QUIT:
      shutDown();
      break;
    default:
      break;
  }
}

void TarvellineLabel::dispatchTimer() {
  if (waitingFor(kTimed) && !stepTimedWait()) return;
  if (waitingFor(kEffectWait) && !stepEffect()) return;
  if (menu.isOpen()) {
    carryOut(menu.runSystemMenu(input.buttonResult));
  } else {
    executeLabel();
  }
}

// Drops the pending input, but keeps track of the held keys and the pointer. True when the window was asked to close.
bool TarvellineLabel::flushEventQueue(const std::function<void(const SDL_Event&)>& inspect) {
  bool closeRequested = false;
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) input.heldKeys.note(strokeOf(event));
    if (event.type == SDL_MOUSEMOTION) handleMouseMotion({event.motion.x, event.motion.y});
    if (event.type == SDL_QUIT) closeRequested = true;
    if (inspect) inspect(event);
  }
  return closeRequested;
}

}  // namespace tarvelline
