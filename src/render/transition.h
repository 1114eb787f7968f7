// The running transition effect: the pictures before and after it, and the steps that lead from one to the other.
#pragma once

#include "render/layer_builder.h"
#include "render/screen.h"

namespace tarvelline {

class Transition {
 public:
  Transition(const DisplaySettings& displaySettings, Screen& targetScreen, LayerBuilder& layerBuilder);

  // Leads from what is shown to the layers as they are at the first step, within the screen's dirty area.
  void beginEffect();
  // The same, to a picture that is ready.
  void beginEffect(const SDL_Surface& target);

  // Shows the picture for this moment. Returns true when it is the last one; the dirty area is then empty.
  bool stepEffect(const EffectRecord& effect, uint32_t now);

  // 0 after an instant change.
  int effectElapsed() const { return elapsed; }

 private:
  void prepare(const EffectRecord& effect);
  void drawStep(const EffectRecord& effect) const;
  void drawShutter(const EffectRecord& effect) const;
  void drawCurtain(const EffectRecord& effect) const;
  void drawScroll(const EffectRecord& effect) const;
  void drawQuake(const EffectRecord& effect) const;
  void blendForEffect(const EffectRecord& effect) const;
  void makeMosaic(const SDL_Surface& source, int level) const;
  void blitEffectRect(Point to, const SDL_Surface& source, const Rect& from) const;
  void reveal(const Rect& rect) const { blitEffectRect(rect.topLeft(), *effectTarget, rect); }

  // How much of a whole the effect has covered by now.
  int progress(int whole, const EffectRecord& effect) const;

  const DisplaySettings& settings;
  Screen& screen;
  LayerBuilder& builder;
  SurfacePtr effectStart;
  SurfacePtr effectTarget;
  bool targetReady = false;
  AnimationInfo mask;
  int elapsed = 0;
  uint32_t effectLastTick = 0;
};

}  // namespace tarvelline
