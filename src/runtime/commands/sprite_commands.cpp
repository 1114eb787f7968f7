// Commands for the sprites. What they change is shown by the next redraw.
#include <algorithm>

#include "render/gradient.h"
#include "runtime/tarvelline_label.h"

namespace tarvelline {
namespace {

constexpr int kAllSprites = -1;
// This is in the script's coordinates and must go through display.scale before it is put into a
// layer.
constexpr Point kOffScreen{-1000, -1000};

}  // namespace

std::span<const TarvellineLabel::Command> TarvellineLabel::spriteCommandRows() {
  static constexpr Command kRows[] = {
      {"allsphide", &TarvellineLabel::allsphideCommand},
      {"allspresume", &TarvellineLabel::allspresumeCommand},
      {"amsp", &TarvellineLabel::amspCommand},
      {"cell", &TarvellineLabel::cellCommand},
      {"csp", &TarvellineLabel::cspCommand},
      {"getspmode", &TarvellineLabel::getspmodeCommand},
      {"getspsize", &TarvellineLabel::getspsizeCommand},
      {"lsp", &TarvellineLabel::lspCommand},
      {"lsph", &TarvellineLabel::lsphCommand},
      {"msp", &TarvellineLabel::mspCommand},
      {"sp_rgb_gradation", &TarvellineLabel::sp_rgb_gradationCommand},
      {"spreload", &TarvellineLabel::spreloadCommand},
      {"spstr", &TarvellineLabel::spstrCommand},
      {"vsp", &TarvellineLabel::vspCommand},
  };
  return kRows;
}

// Adds the layer's present rectangle to the area to redraw. Code that moves or replaces a picture
// calls it before the change, to clear the old place, and again afterwards, to draw the new one.
void TarvellineLabel::markIfShown(const AnimationInfo& layer) {
  if (layer.shown) screen.dirtyArea.addArea(layer.rect);
}

// lsp sprite, tag, x, y [, alpha]
Result TarvellineLabel::lspCommand() { return loadSprite(/*shown=*/true); }

Result TarvellineLabel::lsphCommand() { return loadSprite(/*shown=*/false); }

// Serves lsp and lsph, which differ only in whether the sprite is shown. All arguments are read
// before the sprite is tested, so a bad sprite number still leaves the script at the next command.
Result TarvellineLabel::loadSprite(bool shown) {
  AnimationInfo* sprite = readSpriteArg();
  std::string tag = scriptHandler.readStr();
  const Point position = readPosition();
  const int alpha = readOptionalInt().value_or(kOpaque);
  if (!sprite) return kGoOn;

  // The old rectangle must be marked before the fields below are overwritten, or the former
  // picture would stay on the screen.
  markIfShown(*sprite);
  sprite->shown = shown;
  sprite->alpha = alpha;
  sprite->rect.moveTo(position);
  builder.load(*sprite, std::move(tag));
  // This comes after the load so that the rectangle and the flag are those of the new picture.
  markIfShown(*sprite);
  return kGoOn;
}

// csp sprite | -1
Result TarvellineLabel::cspCommand() {
  const int number = scriptHandler.readIntArg();
  if (number != kAllSprites) {
    // Numbers out of range are ignored, apart from -1, which has been sorted out above.
    if (isWithin(number, 0, Stage::kSpriteCount - 1)) clearSprite(number);
    return kGoOn;
  }
  for (int i = 0; i < Stage::kSpriteCount; ++i) {
    // The tag has to be looked at before clearSprite clears the layer. Sprites that had none keep
    // their position.
    const bool hadTag = !stage.spriteLayers[i].tagString.empty();
    clearSprite(i);
    // The move comes after the clearing, since clearSprite marks the place where the sprite was
    // last seen.
    if (hadTag) stage.spriteLayers[i].rect.moveTo(display.scale.toScreen(kOffScreen));
  }
  return kGoOn;
}

// Marks the rectangle first, while the layer still says whether and where it was shown. The
// buttons are removed by the sprite's number, so none is left for a cleared sprite. The number
// must be a valid index.
void TarvellineLabel::clearSprite(int number) {
  markIfShown(stage.spriteLayers[number]);
  buttons.removeSpriteButtons(number);
  stage.spriteLayers[number].clearLayer();
}

// msp sprite, dx, dy [, change of alpha]
Result TarvellineLabel::mspCommand() {
  AnimationInfo* sprite = readSpriteArg();
  const Point offset = readPosition();
  // The change is held in 64 bits so that adding it to the alpha can't overflow, however large the
  // script's number is.
  const int64_t alphaChange = readOptionalInt().value_or(0);
  if (sprite) moveSprite(*sprite, {sprite->rect.x + offset.x, sprite->rect.y + offset.y}, sprite->alpha + alphaChange);
  return kGoOn;
}

// amsp sprite, x, y [, alpha]
Result TarvellineLabel::amspCommand() {
  AnimationInfo* sprite = readSpriteArg();
  const Point position = readPosition();
  const std::optional<int> alpha = readOptionalInt();
  // Without an alpha argument the sprite keeps the one it has.
  if (sprite) moveSprite(*sprite, position, alpha.value_or(sprite->alpha));
  return kGoOn;
}

// Marks the old and the new place around the move. The alpha is brought into the range of int and
// then between 0 and kOpaque: an alpha of 200 changed by -300 arrives as -100 and becomes 0.
void TarvellineLabel::moveSprite(AnimationInfo& sprite, Point position, int64_t alpha) {
  screen.dirtyArea.addArea(sprite.rect);
  sprite.rect.moveTo(wrappedPosition(position));
  sprite.alpha = std::clamp(saturated(alpha), 0, kOpaque);
  screen.dirtyArea.addArea(sprite.rect);
}

// vsp sprite, flag: only a flag of exactly 1 shows the sprite.
Result TarvellineLabel::vspCommand() {
  AnimationInfo* sprite = readSpriteArg();
  const bool shown = scriptHandler.readIntArg() == 1;
  if (sprite) {
    sprite->shown = shown;
    // The area is marked whatever the flag is. With markIfShown a sprite that has just been hidden
    // would not be marked, and its picture would remain.
    screen.dirtyArea.addArea(sprite->rect);
  }
  return kGoOn;
}

// cell sprite, cell
Result TarvellineLabel::cellCommand() {
  AnimationInfo* sprite = readSpriteArg();
  const int cell = scriptHandler.readIntArg();
  if (sprite) {
    sprite->selectCell(cell);
    screen.dirtyArea.addArea(sprite->rect);
  }
  return kGoOn;
}

Result TarvellineLabel::allsphideCommand() { return setSpritesHidden(true); }

Result TarvellineLabel::allspresumeCommand() { return setSpritesHidden(false); }

// Only the stage's flag changes, and each sprite keeps its own shown flag. So allspresume brings
// back just those that are shown themselves, and only their areas need a redraw.
Result TarvellineLabel::setSpritesHidden(bool hidden) {
  stage.spritesHidden = hidden;
  for (const AnimationInfo& sprite : stage.spriteLayers) markIfShown(sprite);
  return kGoOn;
}

Result TarvellineLabel::spreloadCommand() {
  if (AnimationInfo* layer = readSpriteOrWindowArg()) {
    // The tag is parsed again before the layer is built, because the build depends on what the tag
    // says.
    builder.parseTaggedString(*layer);
    builder.buildLayer(*layer);
    markIfShown(*layer);
  }
  return kGoOn;
}

Result TarvellineLabel::spstrCommand() {
  buttons.runButtonControl(scriptHandler.readStr());
  return kGoOn;
}

// getspsize sprite, %width, %height [, %cells]
Result TarvellineLabel::getspsizeCommand() {
  const AnimationInfo* sprite = readSpriteArg();
  // Without a sprite there is nothing to store, and the variables are left to dropTargets.
  // Otherwise the sizes are converted from screen pixels to the script's units.
  if (!sprite) return dropTargets();
  storeInTarget(display.scale.toScript(sprite->rect.w));
  storeInTarget(display.scale.toScript(sprite->rect.h));
  return scriptHandler.commaFollows() ? storeInTarget(sprite->cellCount) : kGoOn;
}

// getspmode %shown, sprite
Result TarvellineLabel::getspmodeCommand() {
  const VariableRef target = scriptHandler.readVariableRef();
  // If the sprite can't be used, the variable keeps its old value.
  if (const AnimationInfo* sprite = readSpriteArg()) scriptHandler.setInt(target, sprite->shown);
  return kGoOn;
}

// sp_rgb_gradation sprite, top r, g, b, bottom r, g, b, key r, g, b, alpha
Result TarvellineLabel::sp_rgb_gradationCommand() {
  AnimationInfo* layer = readSpriteOrWindowArg();
  // Braces guarantee that the top colour is read before the bottom one. With a call in parentheses
  // the order would be open.
  const Gradient gradient{readRgb(), readRgb()};
  const Color key = readRgb();
  const auto alpha = static_cast<uint8_t>(scriptHandler.readIntArg());
  // All numbers have been read by now, so a layer without a picture is skipped and the script
  // still stands at the next command.
  if (layer && layer->image) {
    layer->paintGradient(key, gradient, alpha);
    markIfShown(*layer);
  }
  return kGoOn;
}

}  // namespace tarvelline
