/*
 * Times the drawing of 640 by 480 pictures, from a bare memory copy to a whole composed scene, and
 * limits the cost of one relative to another. The benchmarks build their surfaces first and hand
 * only the drawing to repeat, which keeps the setup out of the timing.
 */
#include <benchmark/benchmark.h>

#include <cstring>

#include "ratios.h"
#include "support/render_rig.h"

namespace tarvelline {
namespace {

constexpr Rect kScreen{0, 0, 640, 480};

SurfacePtr picture(unsigned seed) { return noiseSurface(kScreen.w, kScreen.h, seed); }

void repeat(benchmark::State& state, auto&& work) {
  for ([[maybe_unused]] auto iteration : state) {
    work();
    // Makes the compiler take memory as read here, so that it cannot drop writes to a target that
    // nobody looks at.
    benchmark::ClobberMemory();
  }
}

void fillWithNoise(AnimationInfo& layer, const Rect& rect) {
  layer = {.transparencyMode = TransparencyMode::kText, .rect = rect, .shown = true, .cellCount = 1};
  // The seed is the rectangle's x, so sprites of one column get the same noise.
  layer.buildImage(*noiseSurface(rect.w, rect.h, rect.x), nullptr);
}

void copyPicture(benchmark::State& state) {
  const SurfacePtr source = picture(1);
  const SurfacePtr target = picture(2);
  repeat(state, [&] { std::memcpy(target->pixels, source->pixels, kScreen.area() * sizeof(Pixel)); });
}

void blendLayer(benchmark::State& state) {
  AnimationInfo layer;
  fillWithNoise(layer, kScreen);
  const SurfacePtr target = picture(2);
  repeat(state, [&] { layer.drawBlended(*target, {}, kScreen, kOpaque); });
}

void blendWithSdl(benchmark::State& state) {
  const SurfacePtr source = picture(1);
  const SurfacePtr target = picture(2);
  // Without SDL_SRCALPHA the blit would copy pixels rather than blend them.
  SDL_SetAlpha(source.get(), SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
  repeat(state, [&] { SDL_BlitSurface(source.get(), nullptr, target.get(), nullptr); });
}

void crossfadeStep(benchmark::State& state) {
  const SurfacePtr from = picture(1);
  const SurfacePtr to = picture(2);
  const SurfacePtr target = picture(3);
  repeat(state, [&] { crossfade(*target, kScreen, {*from, *to}, 100); });
}

// A background, three standing pictures, twenty sprites and the text window.
void composeScene(benchmark::State& state, const Rect& area) {
  RenderRig rig;
  Stage& stage = rig.stage;
  fillWithNoise(stage.backgroundLayer, kScreen);
  for (int i = 0; i < Stage::kStandingCount; ++i) fillWithNoise(stage.standingLayers[i], {30 + 160 * i, 40, 260, 440});
  // Every fiftieth slot is used, in four rows of five: i = 7 fills slot 350 at x 260, y 120.
  for (int i = 0; i < 20; ++i) fillWithNoise(stage.spriteLayers[50 * i], {i % 5 * 130, i / 5 * 120, 100, 100});
  stage.windowLayer.rect = {10, 300, 620, 170};
  repeat(state, [&] {
    stage.composeLayers(*rig.screen.composedSurface, area, Screen::kWindowWithText, *rig.screen.altComposedSurface);
  });
}

void composeAll(benchmark::State& state) { composeScene(state, kScreen); }
// This area lies inside the text window, a standing picture and a sprite, so each kind of layer
// takes part. It has 1,024 of 307,200 pixels, a 300th of the screen; the limit of a 50th leaves
// room for work that does not shrink with the area.
void composeSmallArea(benchmark::State& state) { composeScene(state, {280, 380, 32, 32}); }

BENCHMARK(copyPicture);
BENCHMARK(blendLayer);
BENCHMARK(blendWithSdl);
BENCHMARK(crossfadeStep);
BENCHMARK(composeAll);
BENCHMARK(composeSmallArea);

// These hold on a processor with AVX2.
const RatioLimit kLimits[] = {
    {"blendLayer", "copyPicture", 3},
    {"blendLayer", "blendWithSdl", 1.0 / 5},
    {"crossfadeStep", "copyPicture", 2.5},
    {"composeAll", "copyPicture", 20},
    {"composeSmallArea", "composeAll", 1.0 / 50},
};

}  // namespace
}  // namespace tarvelline
