// Runs a transition effect under the event loop, a step for each turn.
#include <utility>

#include "runtime/tarvelline_label.h"

namespace tarvelline {
namespace {

// Every step counts as a millisecond at least, so steps that came faster would shorten the effect.
constexpr int kStepInterval = 1;

}  // namespace

// Leads to the layers as they are now.
Result TarvellineLabel::beginEffect(const EffectRecord& effect) {
  if (effect.effectType == EffectType::kNone) return kGoOn;
  transition.beginEffect();
  return runEffect(effect);
}

// Leads to a picture that is ready. What the script has drawn and not printed is held back until the effect is over.
Result TarvellineLabel::beginEffect(const EffectRecord& effect, const SDL_Surface& target, const Rect& area) {
  heldDrawing = std::exchange(screen.dirtyArea, {});
  screen.dirtyArea.addArea(area);
  transition.beginEffect(target);
  return runEffect(effect);
}

Result TarvellineLabel::runEffect(const EffectRecord& effect) {
  runningEffect = effect;
  beginEffectWait();
  return kWait;
}

// True when the effect is over and the script goes on at once.
bool TarvellineLabel::stepEffect() {
  if (settings.effectCut && pace.skipMode) runningEffect.effectType = EffectType::kInstant;
  if (!transition.stepEffect(runningEffect, timers.ticks())) {
    timers.armTimer(kStepInterval);
    return false;
  }

  clearWait();
  screen.dirtyArea = std::exchange(heldDrawing, {});
  if (settings.effectBlank == 0 || transition.effectElapsed() == 0) return true;
  startTimedWait(settings.effectBlank);
  return false;
}

// The half-finished picture stays until the next redraw replaces all of it.
void TarvellineLabel::abandonEffect() {
  heldDrawing.makeEmpty();
  screen.coverScreen();
}

}  // namespace tarvelline
