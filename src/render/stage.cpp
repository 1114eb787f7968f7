/*
 * Composes the picture from back to front and moves its animations on. composeLayers redraws one
 * clipped area: background, sprites and standing pictures, then the colour filters, then the text
 * window and what lies over it. Drawing changes no layer; updateSprite and animateLayers change
 * layers and only report the areas concerned, which the caller must then have composed. The
 * settings and the text window's layout are held by reference and read anew at each drawing, so
 * both must outlive the stage.
 */
#include "render/stage.h"

namespace tarvelline {
namespace {

// The sprites that kRefreshWithoutFront leaves out.
constexpr int kFrontSprites = 10;

}  // namespace

Stage::Stage(const DisplaySettings& displaySettings, const TextLayout& textWindowLayout)
    : spriteLayers(kSpriteCount),
      currentLayout(&textWindowLayout),
      settings(displaySettings),
      sentenceLayout(textWindowLayout) {
  // The text surface is made once, at the screen size of this moment, and clearLayers leaves it
  // alone.
  textSurfaceLayer.cellCount = 1;
  textSurfaceLayer.prepareImage(settings.screenWidth, settings.screenHeight);
}

void Stage::clearLayers() {
  backgroundLayer = {};
  standingLayers = {};
  standingOrder = kFirstOrder;
  for (AnimationInfo& sprite : spriteLayers) sprite = {};
  spritesHidden = false;
  barLayers = {};
  numberLayers = {};
  windowLayer = {};
  cursorLayers = {};
  // This points into cursorLayers, so it must not go on naming a layer that was just emptied.
  cursorShown = nullptr;
  negativeMode = NegativeMode::kOff;
  monochromeOn = false;
}

void Stage::composeLayers(SDL_Surface& target, const Rect& area, RefreshFlags flags, SDL_Surface& underWindow) const {
  const Rect clip = clipRect(area, boundsOf(target));
  if (flags == kRefreshNothing || clip.empty()) return;

  const bool withFront = !hasAny(flags, kRefreshWithoutFront);
  const int lowestSprite = withFront ? 0 : kFrontSprites;
  // The clamp keeps both sprite ranges inside the vector. With 499, sprites 999 to 500 go behind
  // the standing pictures and 499 to 0 in front; with -1 the front range is empty.
  const int humanZ = std::clamp(settings.humanZ, -1, kSpriteCount - 1);

  if (!hasAny(flags, kRefreshOverWindowOnly)) {
    fillRect(target, clip, makePixel(kBlack, 0));
    drawLayer(target, backgroundLayer, clip);
    // With the front left out and a humanZ of 4, this pass ends at sprite 10, and the later one,
    // from 4 down to 10, draws nothing.
    drawSprites(target, clip, kSpriteCount - 1, std::max(humanZ + 1, lowestSprite));
    drawStanding(target, clip);
    if (!settings.windowBack) drawSprites(target, clip, humanZ, lowestSprite);
    // Whatever is drawn after this keeps its own colours: bars, numbers, window, text and cursor,
    // and with windowBack the nearer sprites too.
    applyFilters(target, clip);
    if (!settings.windowBack && withFront) drawBarsAndNumbers(target, clip);
    // Taken before the window is drawn, and at the same coordinates as in the target.
    copyRect(underWindow, clip.topLeft(), target, clip);
  }

  drawWindow(target, clip, flags);
  if (settings.windowBack) drawSprites(target, clip, humanZ, lowestSprite);
  if (settings.windowBack && withFront) drawBarsAndNumbers(target, clip);
  if (cursorShown && hasAny(flags, kRefreshCursor)) drawLayer(target, *cursorShown, clip);
  if (overlay) overlay->draw(target, clip);
}

void Stage::drawLayer(SDL_Surface& target, const AnimationInfo& layer, const Rect& clip) const {
  layer.drawBlended(target, screenRectOf(layer).topLeft(), clip, layer.alpha);
}

Rect Stage::screenRectOf(const AnimationInfo& layer) const {
  Rect rect = layer.rect;
  if (!layer.absolute) {
    // A layer that is not absolute follows the text window's cursor, even while currentLayout is
    // another layout.
    const Point cursor = settings.scale.toScreen(Point{sentenceLayout.cursorPixelX(), sentenceLayout.cursorPixelY()});
    rect.moveTo(offsetBy(rect.topLeft(), cursor));
  }
  return rect;
}

void Stage::drawSprites(SDL_Surface& target, const Rect& clip, int highest, int lowest) const {
  if (spritesHidden) return;
  for (int number = highest; number >= lowest; --number) {
    if (spriteLayers[number].shown) drawLayer(target, spriteLayers[number], clip);
  }
}

void Stage::drawStanding(SDL_Surface& target, const Rect& clip) const {
  // The frontmost stands first in the order, so it is drawn last. A place that holds kNobody is
  // skipped.
  for (int place = kStandingCount - 1; place >= 0; --place) {
    const int index = standingOrder[place];
    if (inRange(index, 0, kStandingCount - 1)) drawLayer(target, standingLayers[index], clip);
  }
}

void Stage::drawBarsAndNumbers(SDL_Surface& target, const Rect& clip) const {
  for (const auto& bar : barLayers) {
    if (bar) drawLayer(target, *bar, clip);
  }
  for (const auto& number : numberLayers) {
    if (number) drawLayer(target, *number, clip);
  }
}

void Stage::drawWindow(SDL_Surface& target, const Rect& clip, RefreshFlags flags) const {
  if (hasAny(flags, kRefreshWindow)) drawWindowBackground(target, clip);
  if (hasAny(flags, kRefreshText)) textSurfaceLayer.drawBlended(target, {}, clip, kOpaque);
}

void Stage::drawWindowBackground(SDL_Surface& target, const Rect& clip) const {
  if (!currentLayout->boxWindow) return drawLayer(target, windowLayer, clip);
  const Rect box = currentLayout == &sentenceLayout ? windowLayer.rect : settings.screenRect();
  multiplyColors(target, clipRect(box, clip), currentLayout->boxTint);
}

void Stage::applyFilters(SDL_Surface& target, const Rect& clip) const {
  // The order shows only with a tint: black inverted first takes the full tint, while black
  // inverted last turns white. Without monochrome both modes give the same picture.
  if (negativeMode == NegativeMode::kBeforeMonochrome) invertColors(target, clip);
  if (monochromeOn) toMonochrome(target, clip, tintTable);
  if (negativeMode == NegativeMode::kAfterMonochrome) invertColors(target, clip);
}

void Stage::setMonochromeColor(Color color) {
  tintColor = color;
  for (size_t luma = 0; luma < tintTable.size(); ++luma) {
    // A channel of 255 at luma 128 gives 128 * 255 >> 8 = 127.
    const auto dimmed = [luma](uint8_t channel) { return static_cast<uint8_t>(luma * channel >> 8); };
    tintTable[luma] = makePixel({dimmed(color.r), dimmed(color.g), dimmed(color.b)}, 0);
  }
}

void Stage::updateSprite(int number, bool visible, int cell, std::span<const Rect> redrawn, DirtyRect& dirtyArea) {
  if (!inRange(number, 0, kSpriteCount - 1)) return;
  AnimationInfo& sprite = spriteLayers[number];
  if (sprite.tagString.empty()) return;

  const bool changes = sprite.shown != visible || (cell >= 0 && cell != sprite.cellIndex);
  const auto overlaps = [&sprite](const Rect& area) { return !clipRect(area, sprite.rect).empty(); };
  // An unchanged sprite still has to be reported when it touches a redrawn area. A negative cell,
  // such as kSameCell, never counts as a change.
  if (!changes && std::ranges::none_of(redrawn, overlaps)) return;

  if (cell >= 0) sprite.selectCell(cell);
  sprite.shown = visible;
  dirtyArea.addArea(sprite.rect);
}

void Stage::forEachAnimated(const std::function<void(AnimationInfo&)>& visit) {
  const auto consider = [&visit](AnimationInfo& layer) {
    if (layer.shown && layer.animated) visit(layer);
  };
  std::ranges::for_each(standingLayers, consider);
  std::for_each(spriteLayers.rbegin(), spriteLayers.rend(), consider);
  if (cursorShown) consider(*cursorShown);
}

int Stage::animateLayers(const std::function<void(const Rect&)>& redraw) {
  // Empty until a layer is visited: starting from 0 would hold the minimum at 0. With 30 and 50 ms
  // left the result is 30; once consumeAnimationTime has taken those off, the next call steps the
  // first layer.
  std::optional<int> next;
  forEachAnimated([&](AnimationInfo& layer) {
    if (layer.timeLeft <= 0 && layer.stepCell()) redraw(screenRectOf(layer));
    next = std::min(next.value_or(layer.timeLeft), layer.timeLeft);
  });
  return next.value_or(0);
}

void Stage::consumeAnimationTime(int ms) {
  forEachAnimated([ms](AnimationInfo& layer) { layer.timeLeft = saturated(int64_t{layer.timeLeft} - ms); });
}

}  // namespace tarvelline
