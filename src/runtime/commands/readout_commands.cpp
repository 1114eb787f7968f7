// Layers that are drawn from values, not loaded from files: text sprites, bars and numbers.
#include <utility>

#include "runtime/tarvelline_label.h"
#include "script/wide_number.h"

namespace tarvelline {
namespace {

// Turns script values into layers: text goes into sprites through buildTextSprite, while bars and
// numbers get a fresh layer in a slot of the stage through replaceReadout. The handlers read all
// their arguments before they test any of them, so a refused call still leaves the script after
// the command. Bars and numbers add their old and new areas to screen.dirtyArea and do not redraw
// by themselves.
constexpr int kNumberColumns = 3;

void setTextSize(AnimationInfo& layer, Point fontSize, int pitch) {
  layer.textWidth = fontSize.x;
  layer.textHeight = fontSize.y;
  layer.textPitch = pitch;
}

}  // namespace

std::span<const TarvellineLabel::Command> TarvellineLabel::readoutCommandRows() {
  static constexpr Command kRows[] = {
      {"bar", &TarvellineLabel::barCommand},     {"barclear", &TarvellineLabel::barclearCommand},
      {"logsp", &TarvellineLabel::logspCommand}, {"logsp2", &TarvellineLabel::logsp2Command},
      {"prnum", &TarvellineLabel::prnumCommand}, {"prnumclear", &TarvellineLabel::prnumclearCommand},
      {"strsp", &TarvellineLabel::strspCommand},
  };
  return kRows;
}

// strsp sprite, text, x, y, columns, rows, font width, font height, gap x, gap y, style, shadow [, colour ...]
Result TarvellineLabel::strspCommand() {
  AnimationInfo* sprite = readSpriteArg();
  std::string text = scriptHandler.readStr();
  const Point position = wrappedPosition(readPair());
  TextLayout layout;
  // The verdict is kept until the style and colours have been read too.
  const bool sane = readTextArea(layout);
  readTextStyle(layout);
  std::vector<Color> colors = readCellColors();
  if (!sprite || !sane) return kGoOn;

  sprite->clearTagData();
  sprite->rect.moveTo(position);
  sprite->alpha = kOpaque;
  // The sizes come from the layout read by this command, whereas a logsp sprite carries its own.
  setTextSize(*sprite, {AnimationInfo::kFromLayout, AnimationInfo::kFromLayout}, AnimationInfo::kFromLayout);
  buildTextSprite(*sprite, std::move(text), std::move(colors), layout);
  return kGoOn;
}

// logsp sprite, text, x, y [, colour ...]
Result TarvellineLabel::logspCommand() { return buildLogSprite(/*ownFont=*/false); }

// logsp2 sprite, text, x, y, font width, font height, gap x, gap y [, colour ...]
Result TarvellineLabel::logsp2Command() { return buildLogSprite(/*ownFont=*/true); }

Result TarvellineLabel::buildLogSprite(bool ownFont) {
  AnimationInfo* sprite = readSpriteArg();
  std::string text = scriptHandler.readStr();
  const Point position = wrappedPosition(readPair());
  const Point fontSize = ownFont ? readPair() : Point{sentenceLayout.fontWidth, sentenceLayout.fontHeight};
  // The pitch is the font width plus the gap: width 24 and gap 2 give 26. The sum is made in 64
  // bits and then limited to int.
  const int pitch = ownFont ? saturated(int64_t{fontSize.x} + readPair().x) : sentenceLayout.stepX;
  std::vector<Color> colors = readCellColors();
  if (!sprite || !isWithin(fontSize, 0, kMaxFontSize)) return kGoOn;

  // Marked while the sprite still has its old place, and again once the new text is built, so that
  // both areas are redrawn when it moves or changes size.
  markIfShown(*sprite);
  sprite->clearLayer();
  sprite->rect.moveTo(position);
  setTextSize(*sprite, fontSize, pitch);
  buildTextSprite(*sprite, std::move(text), std::move(colors), sentenceLayout);
  markIfShown(*sprite);
  return kGoOn;
}

// One cell for each colour; white when none is given.
std::vector<Color> TarvellineLabel::readCellColors() {
  std::vector<Color> colors;
  while (scriptHandler.commaFollows()) colors.push_back(readColorArg());
  // The white fallback also keeps the number of cells from being 0.
  return colors.empty() ? std::vector{kWhite} : colors;
}

void TarvellineLabel::buildTextSprite(AnimationInfo& sprite, std::string text, std::vector<Color> colors,
                                      TextLayout layout) {
  sprite.transparencyMode = TransparencyMode::kText;
  sprite.sourceName = std::move(text);
  // The count has to be taken before the next line moves the colours away.
  sprite.cellCount = static_cast<int>(colors.size());
  sprite.cellColors = std::move(colors);
  sprite.oneLineText = false;
  sprite.fitToText = false;
  sprite.shown = true;
  // The layout is this method's own copy, so the setting does not reach the text window's
  // sentenceLayout.
  layout.backslashBreaks = true;
  builder.buildLayer(sprite, &layout);
}

// bar index, value, x, y, full width, height, maximum, colour
Result TarvellineLabel::barCommand() {
  const std::optional<int> index = readIndexArg(Stage::kBarCount);
  const int value = scriptHandler.readIntArg();
  const Point position = readPair();
  const Point size = readPair();
  // Values in braces are read from left to right, which keeps the maximum before the colour as in
  // the script.
  const SavedBar bar{value, {position.x, position.y, size.x, size.y}, scriptHandler.readIntArg(), readColorArg()};
  if (index && checkSize(size)) showBar(*index, bar);
  return kGoOn;
}

// Takes the bar in script coordinates and scales it to the screen here, so callers must not scale
// it first.
void TarvellineLabel::showBar(int index, const SavedBar& bar) {
  AnimationInfo& layer = replaceReadout(stage.barLayers[index], bar.value, bar.fullRect.topLeft());
  layer.transparencyMode = TransparencyMode::kCopy;
  layer.maxValue = bar.maxValue;
  layer.fullWidth = display.scale.toScreen(bar.fullRect.w);
  layer.rect.h = display.scale.toScreen(bar.fullRect.h);
  layer.fillColor = bar.color;

  // The width is the value's share of the full width: 30 of 120 at full width 200 gives 50. A
  // maximum of 0 gives width 0 instead of a division by zero. A value above the maximum is not cut
  // off: 150 of 100 gives 300.
  const int width = bar.maxValue == 0 ? 0 : saturated(int64_t{layer.fullWidth} * bar.value / bar.maxValue);
  // A bar with nothing to show stays in its slot with its value and maximum but gets no image. The
  // area of the bar before it is already marked by replaceReadout.
  if (layer.fullWidth <= 0 || width <= 0 || !isSaneImageSize(width, layer.rect.h)) return;
  layer.prepareImage(width, layer.rect.h);
  layer.fillImage(bar.color, kSolid);
  screen.dirtyArea.addArea(layer.rect);
}

// prnum index, value, x, y, font width, font height, colour
Result TarvellineLabel::prnumCommand() {
  const std::optional<int> index = readIndexArg(Stage::kNumberCount);
  // The two pairs are the position and then the font size; braces guarantee that order.
  const SavedNumber number{scriptHandler.readIntArg(), readPair(), readPair(), readColorArg()};
  if (index && isWithin(number.fontSize, 0, kMaxFontSize)) showNumber(*index, number);
  return kGoOn;
}

void TarvellineLabel::showNumber(int index, const SavedNumber& number) {
  AnimationInfo& layer = replaceReadout(stage.numberLayers[index], number.value, number.position);
  layer.transparencyMode = TransparencyMode::kText;
  layer.sourceName = formatWideNumber(number.value, kNumberColumns);
  layer.cellColors = {number.color};
  // The digits keep the text window's pitch, whatever their size.
  setTextSize(layer, number.fontSize, sentenceLayout.stepX);
  builder.buildLayer(layer);
  // The new layer has only a position until buildLayer gives it a size, so its area is added last.
  screen.dirtyArea.addArea(layer.rect);
}

Result TarvellineLabel::barclearCommand() {
  for (auto& slot : stage.barLayers) removeReadout(slot);
  return kGoOn;
}

Result TarvellineLabel::prnumclearCommand() {
  for (auto& slot : stage.numberLayers) removeReadout(slot);
  return kGoOn;
}

// Puts a new layer in the slot, so nothing set on the earlier one carries over. The slot owns the
// layer, and the returned reference ends with the next replacement or removal.
AnimationInfo& TarvellineLabel::replaceReadout(std::unique_ptr<AnimationInfo>& slot, int value, Point position) {
  removeReadout(slot);
  slot = std::make_unique<AnimationInfo>();
  slot->cellCount = 1;
  slot->value = value;
  slot->rect.moveTo(wrappedPosition(display.scale.toScreen(position)));
  return *slot;
}

void TarvellineLabel::removeReadout(std::unique_ptr<AnimationInfo>& slot) {
  // The area is noted before the layer goes, since its rect goes with it. An empty slot is
  // allowed, so the clear commands can run over all slots.
  if (slot) screen.dirtyArea.addArea(slot->rect);
  slot.reset();
}

}  // namespace tarvelline
