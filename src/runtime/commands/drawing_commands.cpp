// Commands that paint the composed picture by hand. The next redraw of an area paints the layers over it again.
#include <cmath>
#include <numbers>
#include <utility>

#include "render/resampler.h"
#include "runtime/tarvelline_label.h"

namespace tarvelline {
namespace {

constexpr int kMatrixOne = 1000;

int percentOf(int value, int percent) { return saturated(int64_t{value} * percent / 100); }

}  // namespace

std::span<const TarvellineLabel::Command> TarvellineLabel::drawingCommandRows() {
  static constexpr Command kRows[] = {
      {"bgcopy", &TarvellineLabel::bgcpyCommand},
      {"bgcpy", &TarvellineLabel::bgcpyCommand},
      {"blt", &TarvellineLabel::bltCommand},
      {"draw", &TarvellineLabel::drawCommand},
      {"drawbg", &TarvellineLabel::drawbgCommand},
      {"drawbg2", &TarvellineLabel::drawbg2Command},
      {"drawclear", &TarvellineLabel::drawclearCommand},
      {"drawfill", &TarvellineLabel::drawfillCommand},
      {"drawsp", &TarvellineLabel::drawspCommand},
      {"drawsp2", &TarvellineLabel::drawsp2Command},
      {"drawsp3", &TarvellineLabel::drawsp3Command},
      {"drawtext", &TarvellineLabel::drawtextCommand},
      {"ofscopy", &TarvellineLabel::ofscpyCommand},
      {"ofscpy", &TarvellineLabel::ofscpyCommand},
  };
  return kRows;
}

Result TarvellineLabel::drawCommand() {
  screen.updateScreenRect(display.screenRect(), kRefreshNothing);
  screen.dirtyArea.makeEmpty();
  return kGoOn;
}

Result TarvellineLabel::drawclearCommand() {
  fillRect(*screen.composedSurface, display.screenRect(), makePixel(kBlack, kSolid));
  return kGoOn;
}

// drawfill r, g, b
Result TarvellineLabel::drawfillCommand() {
  fillRect(*screen.composedSurface, display.screenRect(), makePixel(readRgb(), kSolid));
  return kGoOn;
}

Result TarvellineLabel::drawtextCommand() {
  stage.textSurfaceLayer.drawBlended(*screen.composedSurface, {}, display.screenRect(), kOpaque);
  return kGoOn;
}

Result TarvellineLabel::drawbgCommand() {
  const AnimationInfo& background = stage.backgroundLayer;
  background.drawBlended(*screen.composedSurface, background.rect.topLeft(), display.screenRect(), kOpaque);
  return kGoOn;
}

// drawbg2 centre x, y, scale x, y, angle
Result TarvellineLabel::drawbg2Command() {
  const Point centre = readScaledPair();
  stage.backgroundLayer.drawTransformed(*screen.composedSurface, centre, kOpaque, readScaleAndAngle());
  return kGoOn;
}

// drawsp sprite, cell, alpha, x, y
Result TarvellineLabel::drawspCommand() { return drawSprite(nullptr); }

// drawsp2 sprite, cell, alpha, centre x, y, scale x, y, angle
Result TarvellineLabel::drawsp2Command() { return drawSprite(&TarvellineLabel::readScaleAndAngle); }

// drawsp3 sprite, cell, alpha, centre x, y, m00, m01, m10, m11
Result TarvellineLabel::drawsp3Command() { return drawSprite(&TarvellineLabel::readMatrix); }

Result TarvellineLabel::drawSprite(Matrix (TarvellineLabel::*readTransform)()) {
  AnimationInfo* sprite = readSpriteArg();
  const int cell = scriptHandler.readIntArg();
  const int alpha = scriptHandler.readIntArg();
  const Point position = readScaledPair();
  const Matrix matrix = readTransform ? (this->*readTransform)() : Matrix();
  if (!sprite) return kGoOn;

  const int ownCell = sprite->cellIndex;
  sprite->selectCell(cell);
  if (readTransform) {
    sprite->drawTransformed(*screen.composedSurface, position, alpha, matrix);
  } else {
    sprite->drawBlended(*screen.composedSurface, position, display.screenRect(), alpha);
  }
  sprite->cellIndex = ownCell;
  return kGoOn;
}

// Two percentages, and degrees anticlockwise.
Matrix TarvellineLabel::readScaleAndAngle() {
  const Point scale = readPair();
  const double angle = -std::numbers::pi * scriptHandler.readIntArg() / 180;
  const int cosine = truncated(kMatrixOne * std::cos(angle));
  const int sine = truncated(kMatrixOne * std::sin(angle));
  return {percentOf(cosine, scale.x), percentOf(-sine, scale.y), percentOf(sine, scale.x), percentOf(cosine, scale.y)};
}

Matrix TarvellineLabel::readMatrix() {
  const Point top = readPair();
  const Point bottom = readPair();
  return {top.x, top.y, bottom.x, bottom.y};
}

// blt x, y, width, height, and the same four on the button sheet: shows a part of the sheet at once.
Result TarvellineLabel::bltCommand() {
  const Rect to = readScaledRect();
  const Rect from = readScaledRect();
  if (!buttonSheet.image || to.w == 0 || to.h == 0 || from.w == 0 || from.h == 0) return kGoOn;

  if (to.w == from.w && to.h == from.h && !to.empty()) {
    screen.show(*buttonSheet.image, from, to.topLeft());
    screen.dirtyArea.makeEmpty();
  } else {
    screen.updateScreenRect(stretchRect(*screen.composedSurface, to, *buttonSheet.image, from), kRefreshNothing);
  }
  return kGoOn;
}

Result TarvellineLabel::ofscpyCommand() {
  copySurface(*screen.composedSurface, *screen.capture());
  return kGoOn;
}

// bgcpy: what the screen shows becomes the background.
Result TarvellineLabel::bgcpyCommand() {
  ofscpyCommand();
  AnimationInfo& background = stage.backgroundLayer;
  background.transparencyMode = TransparencyMode::kCopy;
  background.cellCount = 1;
  background.cellIndex = 0;
  background.rect.moveTo({});
  background.prepareImage(display.screenWidth, display.screenHeight);
  background.copyFromSurface(*screen.composedSurface, display.screenRect());
  return kGoOn;
}

}  // namespace tarvelline
