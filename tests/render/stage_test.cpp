/*
 * Checks how dirty areas are gathered, how the stage's layers are composed into one picture, and
 * when sprites and animations ask to be redrawn. The composition tests fill layers with plain
 * colours, let the screen draw a small spot and read back one pixel, so that the colour tells
 * which layer or filter produced it. Settings and layers carry over from one expectation to the
 * next within a test, so the order of the statements matters. Several expected numbers rest on
 * composition lowering a colour value by one, as when 201 comes back as 200.
 */
#include <gmock/gmock.h>

#include "formulas.h"
#include "support/render_rig.h"

namespace tarvelline {
namespace {

using testing::ElementsAre;

std::vector<Rect> areasOf(const DirtyRect& dirty) {
  return {dirty.areasToRedraw().begin(), dirty.areasToRedraw().end()};
}

// Two areas become their bounding box if that has no more pixels than the two have together.
// Squares of 10 by 10 offset by 2 need 144 pixels instead of 200 and merge; offset by 5 the box
// would need 225, so they stay apart; side by side it is 200 against 200, which still merges.
TEST(DirtyRect, MergesOnlyWhereThatRedrawsLess) {
  struct Case {
    std::vector<Rect> added;
    std::vector<Rect> redrawn;
  };
  // In the fourth case the last area joins the first, 135 pixels against 162, and the result is
  // not tried again on the second area, though 189 would be less than 216. The last two cases show
  // the clipping: areas that are empty or off the screen leave nothing, and {-5, -1, 10, 4} loses
  // five columns and one row.
  for (const auto& [added, redrawn] : {
           Case{{{0, 0, 10, 10}, {2, 2, 10, 10}}, {{0, 0, 12, 12}}},
           {{{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 10, 10}, {5, 5, 10, 10}}},
           {{{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
           {{{0, 0, 9, 9}, {12, 0, 9, 9}, {50, 50, 1, 1}, {6, 0, 9, 9}},
            {{0, 0, 15, 9}, {12, 0, 9, 9}, {50, 50, 1, 1}}},
           {{{-5, 0, 4, 4}, {3, 3, 0, 9}, {INT_MAX, INT_MIN, INT_MAX, INT_MAX}}, {}},
           {{{-5, -1, 10, 4}}, {{0, 0, 5, 3}}},
       }) {
    DirtyRect dirty;
    for (const Rect& rect : added) dirty.addArea(rect);
    EXPECT_EQ(areasOf(dirty), redrawn);
  }
}

struct Composition : testing::Test, RenderRig {
  Color composed(RefreshFlags flags) {
    screen.updateScreenRect(kSpot, flags);
    return colorAt(screen.videoSurface(), 1, 1);
  }

  // Stacks the layers in one spot, and names the ones that show, from the top, as they are taken away one by one.
  std::string orderOf(RefreshFlags flags) {
    // These two layers are held by pointer, so they must exist before the table below takes their
    // addresses.
    stage.barLayers[0] = std::make_unique<AnimationInfo>();
    stage.numberLayers[0] = std::make_unique<AnimationInfo>();
    stage.cursorShown = &stage.cursorLayers[1];
    layout.boxWindow = false;
    const std::pair<const char*, AnimationInfo*> layers[] = {
        {"bg", &stage.backgroundLayer},      {"999", &stage.spriteLayers[999]}, {"10", &stage.spriteLayers[10]},
        {"9", &stage.spriteLayers[9]},       {"0", &stage.spriteLayers[0]},     {"left", &stage.standingLayers[0]},
        {"right", &stage.standingLayers[2]}, {"bar", stage.barLayers[0].get()}, {"number", stage.numberLayers[0].get()},
        {"window", &stage.windowLayer},      {"text", &stage.textSurfaceLayer}, {"cursor", stage.cursorShown}};
    uint8_t blue = 1;
    // The blue value identifies the layer: "bg" gets 2, comes back from the composition as 1, and
    // is found at index 0. The fill is repeated on each call, because the previous one has emptied
    // the layers that showed.
    for (const auto& [name, layer] : layers) makeSolid(*layer, kSpot, {.b = ++blue});
    std::string order;
    // Removing the topmost image uncovers the next layer. Blue 0 means that nothing is left, while
    // layers that the flags leave out never reach the string.
    while (const int top = composed(flags).b) {
      order += std::string(order.empty() ? "" : " ") + layers[top - 1].first;
      layers[top - 1].second->image.reset();
    }
    return order;
  }

  static constexpr Rect kSpot{0, 0, 4, 4};
};

// Lower sprite numbers lie nearer the viewer. Leaving out the front drops the number, the bar and
// sprites 0 and 9, but keeps sprite 10.
TEST_F(Composition, LayersLieInTheirOrder) {
  constexpr RefreshFlags kAll = Screen::kWindowWithText | kRefreshCursor;
  EXPECT_EQ(orderOf(kAll), "cursor text window number bar 0 9 10 right left 999 bg");
  EXPECT_EQ(orderOf(Screen::kWindowWithoutText | kRefreshWithoutFront), "window 10 right left 999 bg");
  // The window and its text now lie beneath the sprites in front of the standing layers, while the
  // cursor stays on top.
  settings.windowBack = true;
  EXPECT_EQ(orderOf(kAll), "cursor number bar 0 9 10 text window right left 999 bg");
  // The standing layers go between sprites 0 and 9. What counts as front does not move with them:
  // without it sprite 9 is gone as well, though it now lies behind them.
  settings.humanZ = 5;
  EXPECT_EQ(orderOf(kRefreshPicture), "number bar 0 right left 9 10 999 bg");
  EXPECT_EQ(orderOf(kRefreshPicture | kRefreshWithoutFront), "right left 10 999 bg");
  settings.humanZ = INT_MAX;
  EXPECT_EQ(orderOf(kRefreshPicture), "number bar 0 9 10 999 right left bg");
  settings.humanZ = INT_MIN;
  // The first entry of the order lies on top, and an empty place in it is skipped.
  stage.standingOrder = {0, Stage::kNobody, 2};
  EXPECT_EQ(orderOf(kRefreshPicture), "number bar left right 0 9 10 999 bg");
  stage.spritesHidden = true;
  EXPECT_EQ(orderOf(kRefreshPicture), "number bar left right bg");
}

// The sprite composes as {200, 100, 50}, a grey of about 124, which the tint turns into {123, 62,
// 0}. Inverting first gives {55, 155, 205}, a lighter grey of about 130; inverting last gives 255
// - 123, 255 - 62 and 255 - 0. With the window at the back the sprite lies over it and keeps its
// colours.
TEST_F(Composition, FiltersApplyInOrderAndSpareWhatIsOverTheWindow) {
  makeSolid(stage.spriteLayers[0], kSpot, {201, 101, 51});
  stage.setMonochromeColor({255, 128, 0});
  stage.monochromeOn = true;
  EXPECT_EQ(composed(kRefreshPicture), (Color{123, 62, 0}));
  stage.negativeMode = NegativeMode::kBeforeMonochrome;
  EXPECT_EQ(composed(kRefreshPicture), (Color{129, 65, 0}));
  stage.negativeMode = NegativeMode::kAfterMonochrome;
  EXPECT_EQ(composed(kRefreshPicture), (Color{132, 193, 255}));
  settings.windowBack = true;
  EXPECT_EQ(composed(kRefreshPicture), (Color{200, 100, 50}));
}

// The alternate surface holds the same picture with the window if the screen shows none, and
// without it if the screen does. White composes as 254, and 254 * 0x99 / 256 gives the tinted 151.
TEST_F(Composition, TheOtherPictureHasTheWindowInItsOtherState) {
  builder.buildBackground(stage.backgroundLayer, "white");
  stage.windowLayer.rect = kSpot;
  layout.boxTint = {0x99, 0x99, 0x99};
  screen.hideTextInWindow();
  constexpr Color kTinted{151, 151, 151};
  EXPECT_EQ(composed(kRefreshPicture), drawn(kWhite));
  EXPECT_EQ(colorAt(*screen.altComposedSurface, 1, 1), kTinted);
  EXPECT_EQ(composed(Screen::kWindowWithoutText), kTinted);
  EXPECT_EQ(colorAt(*screen.altComposedSurface, 1, 1), drawn(kWhite));

  // Another current layout brings its own tint, which here reaches the last pixel of the screen,
  // far outside kSpot.
  const TextLayout menu{.boxTint = kRed};
  stage.currentLayout = &menu;
  screen.showWindow();
  screen.repaint();
  EXPECT_EQ(colorAt(screen.videoSurface(), 639, 479), (Color{253, 0, 0}));
}

TEST_F(Composition, AFlushRedrawsTheDirtyAreaAndNoMore) {
  builder.buildBackground(stage.backgroundLayer, "white");
  // The background has been built but not drawn, so whatever differs from opaque black was painted
  // by the flush.
  const auto lit = [&] { return boxAround(*screen.capture(), [](Pixel pixel) { return pixel != 0xFF000000; }); };
  screen.dirtyArea.addArea({600, 400, 200, 200});
  screen.updateScreen();
  EXPECT_EQ(lit(), (Rect{600, 400, 40, 80}));
  EXPECT_TRUE(screen.dirtyArea.areasToRedraw().empty());

  // After this call the next update presents the whole screen, although the dirty area is as small
  // as before.
  screen.coverScreen();
  screen.dirtyArea.addArea({600, 400, 200, 200});
  screen.updateScreen();
  EXPECT_EQ(lit(), settings.screenRect());
}

TEST_F(Composition, ThePictureSurvivesAChangeOfVideoMode) {
  builder.buildBackground(stage.backgroundLayer, "#ff0000");
  screen.repaint();
  screen.setFullscreen(true);
  EXPECT_TRUE(screen.fullscreenMode());
  EXPECT_EQ(colorAt(screen.videoSurface(), 5, 5), drawn(kRed));
}

TEST_F(Composition, ASpriteBecomesDirtyWhenItChangesOrIsUncovered) {
  AnimationInfo& sprite = stage.spriteLayers[3];
  sprite = {.tagString = "x", .rect = kSpot, .shown = true, .cellCount = 2};
  const auto dirties = [&](bool visible, int cell, Rect redrawn) {
    DirtyRect dirty;
    stage.updateSprite(3, visible, cell, {&redrawn, 1}, dirty);
    return dirty.boundingBox() == kSpot;
  };
  // The redrawn area begins at x 4, where the sprite ends, so the two only touch. At x 3 they
  // share a column, which is enough to make an unchanged sprite dirty.
  EXPECT_FALSE(dirties(true, 0, {4, 0, 9, 9}));
  EXPECT_TRUE(dirties(true, Stage::kSameCell, {3, 0, 9, 9}));
  // Cell 7 does not exist in a sprite of two cells; the index ends up at 1.
  EXPECT_TRUE(dirties(true, 7, {}));
  EXPECT_EQ(sprite.cellIndex, 1);
  EXPECT_TRUE(dirties(false, Stage::kSameCell, {}));
  sprite.tagString.clear();
  EXPECT_FALSE(dirties(true, 0, {}));
}

// Both visible layers are due at once and are drawn, and the wait is the shorter 40. After 80 ms
// the sprite has 20 left, so the third wait is 20; then the sprite is drawn while the cursor still
// has 20 to go. The cursor with 7 ms is not the one shown and shortens no wait.
TEST_F(Composition, AnimationWakesForTheLayerThatIsDueNext) {
  const auto ticking = [](int x, int ms) {
    return AnimationInfo{.rect = {.x = x}, .shown = true, .cellCount = 2, .durations = {ms, ms}, .animated = true};
  };
  EXPECT_EQ(stage.animateLayers({}), 0);
  stage.spriteLayers[5] = ticking(5, 100);
  stage.cursorLayers[0] = ticking(1, 40);
  stage.cursorLayers[1] = ticking(2, 7);
  stage.cursorShown = &stage.cursorLayers[0];
  std::vector<int> redrawn;
  std::vector<int> waits;
  for (int step = 0; step < 4; ++step) {
    waits.push_back(stage.animateLayers([&](const Rect& area) { redrawn.push_back(area.x); }));
    stage.consumeAnimationTime(waits.back());
  }
  EXPECT_THAT(waits, ElementsAre(40, 40, 20, 20));
  EXPECT_THAT(redrawn, ElementsAre(5, 1, 1, 1, 5));
}

}  // namespace
}  // namespace tarvelline
