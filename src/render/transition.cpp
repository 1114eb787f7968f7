/*
 * Leads the screen from one picture to another in timed steps. beginEffect resets the time, and
 * the first stepEffect captures the start picture and, unless one was handed over, composes the
 * target. Each step then works from these two pictures and the time elapsed, and draws into the
 * composed surface within the dirty area. An elapsed time of zero means that nothing is prepared
 * yet, so time has to advance with every step. The last step shows the target itself, which makes
 * up for what the effects leave out or place inexactly.
 */
#include "render/transition.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/random.h"
#include "render/pixel_loops.h"

namespace tarvelline {
namespace {

using enum EffectType;

// In script units.
constexpr int kShutterStripe = 16;
constexpr int kCurtainStripe = 24;
constexpr int kQuakeSwing = 12;

constexpr int kFadeLevels = 256;
constexpr int kLargestMosaicBlock = 160;
constexpr int kMosaicLevels = 6;
constexpr int kStepsPerSwing = 4;

bool isOneOf(EffectType type, std::initializer_list<EffectType> types) {
  return std::ranges::find(types, type) != types.end();
}

bool swings(const EffectRecord& effect) { return isOneOf(effect.effectType, {kQuakeVertical, kQuakeHorizontal}); }

// Effects without a length must end here, because the drawing steps divide by the duration. A
// swinging quake without swings has nothing to draw either.
bool finishesAtOnce(const EffectRecord& effect) {
  return effect.effectType == kInstant || effect.duration <= 0 || (swings(effect) && effect.no == 0);
}

// A swinging quake takes longer on a slow machine rather than miss its swings. Time never stands still.
int64_t limitedStep(int64_t ms, const EffectRecord& effect) {
  // With a duration of 1000 and 5 swings, a step counts for at most 1000 / 4 / 5 = 50 ms. The sign
  // of the number does not matter here.
  if (swings(effect) && effect.no != 0)
    ms = std::min(ms, effect.duration / kStepsPerSwing / std::abs(int64_t{effect.no}));
  // The first step measures no time at all. If it counted as 0, the next step would prepare the
  // effect again.
  return std::max<int64_t>(ms, 1);
}

// The direction in which stripes follow each other, or in which the pictures scroll.
struct Axis {
  Rect screen;
  bool vertical;

  int length() const { return vertical ? screen.h : screen.w; }
  // From one side of the screen to the other.
  Rect band(int start, int size) const {
    // On a vertical axis, band(32, 16) is the rows 32 to 47 over the full width.
    return vertical ? Rect{0, start, screen.w, size} : Rect{start, 0, size, screen.h};
  }
  Point at(int start) const { return band(start, 0).topLeft(); }
};

Axis axisOf(EffectType type, const DisplaySettings& settings) {
  return {settings.screenRect(),
          isOneOf(type, {kShutterDown, kShutterUp, kCurtainDown, kCurtainUp, kScrollDown, kScrollUp, kQuakeVertical})};
}

int randomJolt(int amplitude) {
  // The lowest third of the random range gives -1, the middle 0 and the highest 1, so an amplitude
  // of 5 moves the picture by -10, 0 or 10.
  const int direction = nextRandom() * 3 / kRandomRange - 1;
  return saturated(int64_t{amplitude} * direction * 2);
}

}  // namespace

// Both pictures take their size from the settings member, which therefore has to be declared
// before them in the class.
Transition::Transition(const DisplaySettings& displaySettings, Screen& targetScreen, LayerBuilder& layerBuilder)
    : settings(displaySettings),
      screen(targetScreen),
      builder(layerBuilder),
      effectStart(createArgbSurface(settings.screenWidth, settings.screenHeight)),
      effectTarget(createArgbSurface(settings.screenWidth, settings.screenHeight)) {}

void Transition::beginEffect() {
  elapsed = 0;
  targetReady = false;
}

void Transition::beginEffect(const SDL_Surface& target) {
  elapsed = 0;
  targetReady = true;
  copySurface(*effectTarget, target);
}

bool Transition::stepEffect(const EffectRecord& effect, uint32_t now) {
  if (elapsed == 0) {
    prepare(effect);
    // Time spent between beginEffect and this first step does not count.
    effectLastTick = now;
  }
  // The picture shows the time counted up to the previous step, so the first one is drawn at 0.
  // The time of this step is added afterwards.
  if (!finishesAtOnce(effect)) drawStep(effect);
  // The ticks are subtracted unsigned, so the difference stays right when the counter wraps
  // around.
  elapsed = saturated(elapsed + limitedStep(now - effectLastTick, effect));
  effectLastTick = now;

  if (!finishesAtOnce(effect) && elapsed < effect.duration) {
    for (const Rect& area : screen.dirtyArea.areasToRedraw()) screen.updateScreenRect(area, kRefreshNothing);
    return false;
  }
  reveal(settings.screenRect());
  screen.updateScreen(kRefreshNothing);
  if (effect.effectType == kInstant) elapsed = 0;
  return true;
}

void Transition::prepare(const EffectRecord& effect) {
  const EffectType type = effect.effectType;
  // An instant change goes straight to the target and needs no start picture.
  if (type != kInstant) copySurface(*effectStart, *screen.composedSurface);
  if (!targetReady) {
    // For an instant change the dirty area is enough, because reveal copies nothing outside it.
    const Rect area = type == kInstant ? screen.dirtyArea.boundingBox() : settings.screenRect();
    screen.compose(*effectTarget, area, screen.currentRefreshFlags());
  }
  builder.load(mask, isOneOf(type, {kMaskFade, kMaskCrossfade}) ? effect.maskTag : "");
  // These effects alter pixels all over the screen, so all of it has to count as dirty.
  if (isOneOf(type, {kScrollRight, kScrollLeft, kScrollDown, kScrollUp, kMosaicOut, kMosaicIn})) screen.coverScreen();
}

int Transition::progress(int whole, const EffectRecord& effect) const {
  // Stops one short of the duration, so the result stays below the whole: at the end of 1000 ms,
  // 256 levels give 999 * 256 / 1000 = 255.
  return static_cast<int>(int64_t{whole} * std::min(elapsed, effect.duration - 1) / effect.duration);
}

void Transition::drawStep(const EffectRecord& effect) const {
  switch (effect.effectType) {
    case kNone:
      // The old picture stays until stepEffect reveals the target at the end.
      return;
    case kShutterRight:
    case kShutterLeft:
    case kShutterDown:
    case kShutterUp:
      return drawShutter(effect);
    case kCurtainRight:
    case kCurtainLeft:
    case kCurtainDown:
    case kCurtainUp:
      return drawCurtain(effect);
    case kScrollRight:
    case kScrollLeft:
    case kScrollDown:
    case kScrollUp:
      return drawScroll(effect);
    case kMosaicOut:
      // Leaving runs from level 5 to level 0, so the blocks grow from 160 >> 5 = 5 pixels to 160.
      // Coming in takes the levels the other way.
      return makeMosaic(*effectStart, kMosaicLevels - 1 - progress(kMosaicLevels, effect));
    case kMosaicIn:
      return makeMosaic(*effectTarget, progress(kMosaicLevels, effect));
    case kQuakeVertical:
    case kQuakeHorizontal:
    case kQuakeRandom:
      return drawQuake(effect);
    case kCrossfade:
    case kMaskFade:
    case kMaskCrossfade:
      return blendForEffect(effect);
    default:
      std::printf("effect No. %d is not implemented. Crossfade is substituted for that.\n",
                  static_cast<int>(effect.effectType));
      return blendForEffect(effect);
  }
}

// Stripes that open backwards begin one pixel early.
void Transition::drawShutter(const EffectRecord& effect) const {
  const Axis axis = axisOf(effect.effectType, settings);
  const bool backwards = isOneOf(effect.effectType, {kShutterLeft, kShutterUp});
  const int stripe = std::max(settings.scale.toScreen(kShutterStripe), 1);
  const int open = progress(stripe, effect);
  // Only whole stripes open. A narrower rest at the far side changes with the last step.
  for (int start = 0; start + stripe <= axis.length(); start += stripe) {
    reveal(axis.band(backwards ? start + stripe - open - 1 : start, open));
  }
}

// Each stripe opens in half the time, and the last one begins when the first is open.
void Transition::drawCurtain(const EffectRecord& effect) const {
  const Axis axis = axisOf(effect.effectType, settings);
  const bool backwards = isOneOf(effect.effectType, {kCurtainLeft, kCurtainUp});
  const int stripe = std::max(settings.scale.toScreen(kCurtainStripe), 1);
  for (int start = 0; start <= axis.length(); start += stripe) {
    // With stripes of 24 on a length of 640, the progress runs from 0 to 47. The stripe at 320
    // waits until it passes 24 * 320 / 640 = 12 and is fully open at 36. Before that the value is
    // zero or negative, and the stripe has not begun.
    const int open = std::min(progress(2 * stripe, effect) - stripe * start / axis.length(), stripe);
    reveal(axis.band(backwards ? axis.length() - start - open : start, open));
  }
}

// The new picture comes in one pixel out of place.
void Transition::drawScroll(const EffectRecord& effect) const {
  const Axis axis = axisOf(effect.effectType, settings);
  const int moved = progress(axis.length(), effect);
  const int remaining = axis.length() - moved;
  if (isOneOf(effect.effectType, {kScrollRight, kScrollDown})) {
    // With 100 of 640 pixels moved, the first 540 columns of the old picture start at 100, and
    // columns 539 to 638 of the new one fill the space before them.
    blitEffectRect(axis.at(moved), *effectStart, axis.band(0, remaining));
    blitEffectRect(axis.at(0), *effectTarget, axis.band(remaining - 1, moved));
  } else {
    blitEffectRect(axis.at(0), *effectStart, axis.band(moved, remaining));
    blitEffectRect(axis.at(remaining - 1), *effectTarget, axis.band(0, moved));
  }
}

void Transition::drawQuake(const EffectRecord& effect) const {
  Point offset;
  if (swings(effect)) {
    const double amplitude = effect.no;
    // The number sets both the count of swings and their reach. With 3, the picture swings three
    // times, by up to 36 script units, and the factor below lets this shrink evenly to nothing:
    // half is left at half the time.
    const double wave = std::sin(2 * std::numbers::pi * amplitude * elapsed / effect.duration);
    const double swing = amplitude * settings.scale.toScreen(kQuakeSwing) * wave;
    offset = axisOf(effect.effectType, settings).at(truncated(swing * (effect.duration - elapsed) / effect.duration));
  } else {
    offset = {randomJolt(effect.no), randomJolt(effect.no)};
  }
  // The displaced picture leaves a strip uncovered at the edges, where the previous step would
  // otherwise still show.
  fillRect(*screen.composedSurface, screen.dirtyArea.boundingBox(), makePixel(kBlack, kSolid));
  blitEffectRect(offset, *effectTarget, settings.screenRect());
}

void Transition::blendForEffect(const EffectRecord& effect) const {
  SDL_Surface& target = *screen.composedSurface;
  const Rect& area = screen.dirtyArea.boundingBox();
  const Fade fade{*effectStart, *effectTarget};
  // A mask effect whose picture is missing or empty becomes a plain crossfade.
  if (!mask.image || boundsOf(*mask.image).empty()) {
    crossfade(target, area, fade, progress(kFadeLevels, effect));
  } else if (effect.effectType == kMaskFade) {
    fadeThroughMask(target, area, fade, *mask.image, progress(kFadeLevels, effect), MaskEdge::kHard);
  } else {
    // The soft edge is as wide as the mask's range, and has to cross all of it.
    fadeThroughMask(target, area, fade, *mask.image, progress(2 * kFadeLevels, effect), MaskEdge::kSoft);
  }
}

// Blocks are laid from the bottom-left corner, and take the colour of their own bottom-left pixel.
void Transition::makeMosaic(const SDL_Surface& source, int level) const {
  const int block = kLargestMosaicBlock >> level;
  for (int y = source.h - 1; y >= 0; y -= block) {
    for (int x = 0; x < source.w; x += block) {
      // Blocks at the top and right may reach past the edge, but the pixel that gives the colour
      // is always inside the source.
      fillRect(*screen.composedSurface, {x, y - block + 1, block, block}, rowOf(source, y)[x]);
    }
  }
}

void Transition::blitEffectRect(Point to, const SDL_Surface& source, const Rect& from) const {
  // Where the target area is cut, the start in the source has to move along, or the picture would
  // slip.
  const auto [area, start] = clipTransfer(screen.dirtyArea.boundingBox(), to, source, from);
  copyRect(*screen.composedSurface, area.topLeft(), source, {start.x, start.y, area.w, area.h});
}

}  // namespace tarvelline
