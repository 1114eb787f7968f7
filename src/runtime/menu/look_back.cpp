/*
 * Steps through earlier pages of text, drawing each in the look-back's colour and setting up a
 * button for each way that can still be taken. Button results come in through turnPages(), which
 * moves stepsBack by way of show(). A false result tells the caller to close the look-back and
 * redraw the game's page.
 */
#include "runtime/menu/look_back.h"

namespace tarvelline {

void LookBack::loadArrows(const ArrowTags& tags, LayerBuilder& builder) {
  for (size_t i = 0; i < tags.size(); ++i) builder.load(*lookbackLayers[i], tags[i]);
}

LookBack::ArrowTags LookBack::completeArrows(LayerBuilder& builder) {
  ArrowTags tags;
  for (size_t i = 0; i < tags.size(); ++i) {
    AnimationInfo& layer = *lookbackLayers[i];
    if (!layer.image) builder.load(layer, kLookbackArrowFiles[i]);
    tags[i] = layer.tagString;
  }
  return tags;
}

// Puts new layers in place instead of emptying the old ones, so whoever still shares an old layer
// keeps its picture.
void LookBack::forgetArrows() {
  for (auto& layer : lookbackLayers) layer = std::make_shared<AnimationInfo>();
}

bool LookBack::open() { return show(1); }

bool LookBack::turnPages(int result) {
  switch (result) {
    case kNoButton:
      return true;
    case kOlder:
    case kWheelUp:
      // At the oldest page a further step back keeps the look-back open and redraws nothing.
      return stepsBack == windowText.pages.historyLength() || show(stepsBack + 1);
    case kNewer:
    case kWheelDown:
      return show(stepsBack - 1);
    default:
      return show(0);
  }
}

// The page being written is no part of the look-back: to reach it is to leave.
bool LookBack::show(int steps) {
  stepsBack = steps;
  const TextBuffer* page = steps > 0 ? windowText.pages.pageBack(steps) : nullptr;
  buttons.clearButtons();
  // With three pages of history, step 1 offers the older arrow, step 2 both, and step 3 the newer
  // one. Without a page both calls still run, since they hide the arrow sprites.
  placeArrow(kOlder, page && steps < windowText.pages.historyLength());
  placeArrow(kNewer, page && steps > 1);
  if (!page) return false;

  // A copy, so the look-back's colour does not reach the game's own layout.
  TextLayout layout = windowText.layout;
  layout.inkColor = settings.lookbackColor;
  painter.replayTextPage(page->bytes, layout, windowText.ruby, stage.textSurfaceLayer);
  screen.repaint();
  buttons.retrackPointer();
  return true;
}

void LookBack::placeArrow(Arrow arrow, bool wanted) {
  const int side = arrow == kOlder ? 0 : 1;
  const int sprite = settings.lookbackSprite[side];
  if (sprite != GameSettings::kNoSprite) stage.spriteLayers[sprite].shown = wanted;
  if (!wanted) return;

  const Rect& window = stage.windowLayer.rect;
  ButtonRecord button{.resultNumber = arrow, .hitRect = {window.x, window.y, window.w, window.h / 3}};
  // The buttons cover the top and bottom thirds of the window. With a height of 300, the lower one
  // starts 200 below the window's top.
  if (arrow == kNewer) button.hitRect.y = saturated(window.y + int64_t{window.h} * 2 / 3);

  if (sprite != GameSettings::kNoSprite) {
    button.kind = ButtonRecord::Kind::kSprite;
    button.spriteIndex = sprite;
    button.drawRect = stage.spriteLayers[sprite].rect;
  } else {
    // The layers lie in pairs, 0 and 1 for the older arrow, 2 and 3 for the newer.
    button.layer = lookbackLayers[2 * side];
    button.altLayer = lookbackLayers[2 * side + 1];
    button.showState = ButtonRecord::ShowState::kAltLayer;
    const Rect& picture = button.layer->rect;
    const Point corner{wrappedCoordinate(int64_t{window.right()} - picture.w),
                       arrow == kOlder ? window.y : wrappedCoordinate(int64_t{window.bottom()} - picture.h)};
    button.layer->rect.moveTo(corner);
    button.altLayer->rect.moveTo(corner);
    button.drawRect = DirtyRect::unionRect(button.layer->rect, button.altLayer->rect);
  }
  buttons.add(std::move(button));
}

}  // namespace tarvelline
