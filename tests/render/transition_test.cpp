/*
 * Checks the picture that an effect shows on its way from one screen to the next, the number of
 * steps it takes and what it leaves behind. Two noise pictures serve as start and goal, so that a
 * pixel betrays which picture it came from and from where. A test begins an effect, steps it with
 * a clock of its own choosing and compares the result with a formula for each pixel. A step draws
 * the time reached so far, then moves the time on by at least 1 ms, and reports the end once the
 * duration is reached.
 */
#include <set>

#include "base/random.h"
#include "formulas.h"
#include "support/console_capture.h"
#include "support/render_rig.h"

namespace tarvelline {
namespace {

using enum EffectType;

struct Effects : testing::Test, RenderRig {
  Pixel old(int x, int y) const { return pixelAt(*before, x, y); }
  // Outside the picture the result is 0, which stands for the black that a quake uncovers.
  Pixel next(int x, int y) const { return boundsOf(*after).contains({x, y}) ? pixelAt(*after, x, y) : 0; }

  // The start picture and the dirty area are set afresh, so nothing from an earlier effect in the
  // same test reaches the next one.
  void begin(const Rect& dirty = {0, 0, 640, 480}) {
    copySurface(*screen.composedSurface, *before);
    screen.dirtyArea.makeEmpty();
    screen.dirtyArea.addArea(dirty);
    transition.beginEffect(*after);
  }

  // A step draws the time that the steps before it have reached.
  SurfacePtr pictureAt(int time, const EffectRecord& effect) {
    begin();
    // For a time of 500 the first step reaches 1, the second is given 499 more and reaches 500,
    // and the step after the loop draws that. The loop reads the time back because a step may move
    // it on by less than the clock did.
    for (uint32_t now = 0; transition.effectElapsed() < time;) {
      transition.stepEffect(effect, now);
      now += time - transition.effectElapsed();
    }
    transition.stepEffect(effect, time);
    return screen.capture();
  }

  int stepsOf(const EffectRecord& effect, uint32_t interval) {
    int steps = 1;
    // The clock starts 50 ms before its 32 bits overflow, so the differences must come out right
    // across the wrap. The limit of 1000 stops a test whose effect does not end.
    for (uint32_t now = UINT32_MAX - 50; !transition.stepEffect(effect, now) && steps < 1000; now += interval) ++steps;
    return steps;
  }

  const SurfacePtr before = noiseSurface(640, 480, 1);
  const SurfacePtr after = noiseSurface(640, 480, 2);
};

TEST_F(Effects, EachKindHasItsPictureHalfWay) {
  // The mask has one pixel for each value from 0 to 255 and repeats across the picture, hence the
  // x % 256 below.
  folder.write("mask.bmp", bmpFile(256, 1, [](int x, int) { return colorOf(x); }));
  using Picture = std::function<Pixel(int, int)>;
  const auto opened = [&](auto isOpen) -> Picture {
    // isOpen is copied, because it is a parameter that no longer exists when the picture is
    // evaluated.
    return [this, isOpen](int x, int y) { return isOpen(x, y) ? next(x, y) : old(x, y); };
  };
  const auto faded = [&](auto weightAt) -> Picture {
    return [this, weightAt](int x, int y) { return mixed(old(x, y), next(x, y), weightAt(x % 256)); };
  };
  // Bands of 24 pixels open one after another. Halfway, the first is fully open; the one at 312
  // has 24 - 13 * 24 * 24 / 640 = 13 columns open, and the last has one. The divisions cut off, so
  // the order of the factors matters.
  const auto curtain = [](int at, int length) { return at % 24 < 24 - at / 24 * 24 * 24 / length; };
  const std::pair<EffectType, Picture> cases[] = {
      {kNone, opened([](int, int) { return false; })},
      {kShutterRight, opened([](int x, int) { return x % 16 < 8; })},
      {kShutterLeft, opened([](int x, int) { return inRange(x % 16, 7, 14); })},
      {kShutterDown, opened([](int, int y) { return y % 16 < 8; })},
      {kShutterUp, opened([](int, int y) { return inRange(y % 16, 7, 14); })},
      {kCurtainRight, opened([&](int x, int) { return curtain(x, 640); })},
      {kCurtainLeft, opened([&](int x, int) { return curtain(639 - x, 640); })},
      {kCurtainDown, opened([&](int, int y) { return curtain(y, 480); })},
      {kCurtainUp, opened([&](int, int y) { return curtain(479 - y, 480); })},
      {kCrossfade, faded([](int) { return 128; })},
      {kScrollRight, [&](int x, int y) { return x < 320 ? next(x + 319, y) : old(x - 320, y); }},
      {kScrollLeft, [&](int x, int y) { return x < 319   ? old(x + 320, y)
                                               : x < 639 ? next(x - 319, y)
                                                         : old(x, y); }},
      {kScrollDown, [&](int x, int y) { return y < 240 ? next(x, y + 239) : old(x, y - 240); }},
      {kScrollUp, [&](int x, int y) { return y < 239   ? old(x, y + 240)
                                             : y < 479 ? next(x, y - 239)
                                                       : old(x, y); }},
      {kMaskFade, faded([](int mask) { return mask < 128 ? 255 : 0; })},
      {kMosaicOut, [&](int x, int y) { return old(x / 40 * 40, y / 40 * 40 + 39); }},
      {kMosaicIn, [&](int x, int y) { return next(x / 20 * 20, y / 20 * 20 + 19); }},
      {kMaskCrossfade, faded([](int mask) { return std::min(256 - mask, 255); })},
  };
  for (const auto& [type, picture] : cases) {
    const EffectRecord effect{.effectType = type, .duration = 1000, .maskTag = "mask.bmp"};
    EXPECT_TRUE(shows(*pictureAt(500, effect), picture, kColorBits)) << static_cast<int>(type);
    // This goes on with the effect that pictureAt left halfway; the jump of the clock is longer
    // than the rest of the duration, so one step ends it.
    EXPECT_EQ(stepsOf(effect, 1000), 1);
    EXPECT_TRUE(sameColors(*screen.capture(), *after));
  }
}

TEST_F(Effects, QuakesShiftThePictureOverBlack) {
  // 2 * 12 * sin(0.4 pi) * 0.9 is 20.5.
  EXPECT_TRUE(shows(
      *pictureAt(100, {2, kQuakeVertical, 1000}), [&](int x, int y) { return next(x, y - 20); }, kColorBits));
  EXPECT_TRUE(shows(
      *pictureAt(100, {2, kQuakeHorizontal, 1000}), [&](int x, int y) { return next(x - 20, y); }, kColorBits));

  // A fixed seed makes the sixty offsets the same on each run, so it is certain that all nine turn
  // up.
  seedRandom(1);
  begin();
  std::set<std::pair<int, int>> offsets;
  for (int step = 0; step < 60; ++step) {
    transition.stepEffect({5, kQuakeRandom, 1000}, step);
    const Pixel centre = pixelAt(*screen.composedSurface, 50, 50);
    // Finds where in the new picture the centre pixel came from. The offset is -10, 0 or 10 in
    // either direction, so the source lies between 40 and 60, well inside the 99 by 99 cutout.
    const Rect from = boxAround(*makeSurface(99, 99, [&](int x, int y) { return next(x, y); }),
                                [&](Pixel pixel) { return pixel == centre; });
    EXPECT_TRUE(from.x % 10 == 0 && inRange(from.x, 40, 60) && from.y % 10 == 0 && inRange(from.y, 40, 60)) << from;
    offsets.emplace(from.x, from.y);
  }
  EXPECT_EQ(offsets.size(), 9);
}

TEST_F(Effects, AlwaysEndAndStayInsideTheDirtyArea) {
  struct Case {
    EffectRecord effect;
    uint32_t interval;
    int steps;
  };
  constexpr Rect kDirty{30, 20, 50, 40};
  // For 500 ms in steps of 100 the time runs 1, 101, 201, 301, 401, 501, which makes six steps. A
  // clock that stands still needs 20 steps for 20 ms, and a duration of zero or less ends at once.
  // Swinging quakes move on by at most a quarter of a swing: 1000 / 2 / 4 is 125, hence nine steps
  // despite a clock of 999. The sign of the count is of no account, and random quakes have no such
  // limit.
  for (const auto& [effect, interval, steps] : {Case{{0, kCrossfade, 500}, 100, 6},
                                                {{0, kCrossfade, 20}, 0, 20},
                                                {{0, kCurtainUp, INT_MAX}, INT_MAX / 2, 3},
                                                {{0, kInstant, 500}, 1, 1},
                                                {{0, kShutterUp, 0}, 1, 1},
                                                {{0, kShutterUp, INT_MIN}, 1, 1},
                                                {{0, kQuakeVertical, 500}, 1, 1},
                                                {{2, kQuakeVertical, 1000}, 999, 9},
                                                {{-2, kQuakeVertical, 1000}, 999, 9},
                                                {{INT_MIN, kQuakeHorizontal, 20}, 999, 20},
                                                {{INT_MAX, kQuakeRandom, 20}, 5, 5}}) {
    begin(kDirty);
    EXPECT_EQ(stepsOf(effect, interval), steps) << effect.no << ' ' << effect.duration;
    EXPECT_TRUE(shows(*screen.composedSurface, [&](int x, int y) {
      return kDirty.contains({x, y}) ? next(x, y) : old(x, y);
    }));
    // Ending an effect also empties the dirty area, so the next one starts with none left over.
    EXPECT_TRUE(screen.dirtyArea.boundingBox().empty());
  }
}

// Without a goal picture the effect leads to the layers as composed now. The instant change leaves
// the pixel just outside the dirty area black, while the scroll brings the new background there
// too.
TEST_F(Effects, LeadToTheLayersAsTheyAre) {
  for (const EffectType type : {kInstant, kScrollUp}) {
    builder.buildBackground(stage.backgroundLayer, type == kInstant ? "#ff0000" : "#0000ff");
    screen.dirtyArea.addArea({0, 0, 9, 9});
    transition.beginEffect();
    stepsOf({0, type, 10}, 5);
    EXPECT_EQ(colorAt(screen.videoSurface(), 8, 8), drawn(stage.backgroundLayer.fillColor));
    EXPECT_EQ(colorAt(screen.videoSurface(), 9, 9), type == kInstant ? kBlack : drawn(kBlue));
    // The instant change does not touch the time; the scroll counts 1, 6 and 11 and ends past its
    // 10 ms.
    EXPECT_EQ(transition.effectElapsed(), type == kInstant ? 0 : 11);
  }
}

TEST_F(Effects, EachUsesItsOwnMaskAndLoadsItOnce) {
  folder.write("dark.bmp", bmpFile(1, 1, kBlack));
  folder.write("light.bmp", bmpFile(1, 1, kWhite));
  // Halfway through, mask values below 128 show the new picture and the others the old one, so the
  // dark mask gives 255 and the light one 0.
  for (const auto& [tag, weight] : {std::pair{"dark.bmp", 255}, {"light.bmp", 0}, {"", 128}}) {
    EXPECT_EQ(colorAt(*pictureAt(50, {0, kMaskFade, 100, tag}), 3, 3), colorOf(mixed(old(3, 3), next(3, 3), weight)));
  }
  // Each picture takes several steps, yet each file is logged once.
  EXPECT_EQ(context.logged, (std::vector<std::string>{"dark.bmp", "light.bmp"}));
}

TEST_F(Effects, AnUnknownKindIsACrossfadeThatSaysSo) {
  begin();
  EXPECT_EQ(outputOf([&] {
              transition.stepEffect({0, EffectType{20}, 100}, 0);
            }),
            "effect No. 20 is not implemented. Crossfade is substituted for that.\n");
  // The first step draws time 0, where the new picture has no weight, so any value can stand in
  // for it and 0 is passed.
  EXPECT_EQ(pixelAt(*screen.composedSurface, 3, 3), mixed(old(3, 3), 0, 0));
}

}  // namespace
}  // namespace tarvelline
