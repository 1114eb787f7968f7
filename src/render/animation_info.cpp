/*
 * Keeps a layer's cells side by side in one image, builds that image from a picture or from
 * drawing, and puts one cell of it on a target. cellCount has to be set before prepareImage or
 * buildImage runs, since without cells there is no image. The functions that change pixels also
 * update visibleRows, which drawBlended hands on so that transparent rows are not read. The
 * drawing functions do nothing when there is no image, so a layer that failed to load can still be
 * drawn.
 */
#include "render/animation_info.h"

#include "render/glyph_blend.h"
#include "render/pixel_loops.h"

namespace tarvelline {
namespace {

// Where the present cell begins in the image.
int cellStart(const AnimationInfo& layer) {
  // Multiplying before dividing keeps the fraction: with 3 cells in 101 pixels, cell 2 begins at
  // 202 / 3 = 67. The callers have checked that there is an image.
  return layer.cellCount > 0 ? saturated(int64_t{layer.image->w} * layer.cellIndex / layer.cellCount) : 0;
}

// In a mask, black is solid.
uint8_t alphaFromMask(Pixel mask) { return kSolid - colorOf(mask).b; }

// The image has to be at least as large as the picture, because only the picture's size bounds the
// loops.
void copyWithAlpha(SDL_Surface& image, const SDL_Surface& picture, auto&& alphaFor) {
  for (int y = 0; y < picture.h; ++y) {
    std::transform(rowOf(picture, y), rowOf(picture, y) + picture.w, rowOf(image, y),
                   [&](Pixel pixel) { return withAlpha(pixel, alphaFor(pixel)); });
  }
}

void copyWithKey(SDL_Surface& image, const SDL_Surface& picture, Pixel key) {
  // The exclusive or leaves just the bits that differ, and kColorBits drops those of the alpha, so
  // the alpha of the key does not matter.
  copyWithAlpha(image, picture, [key](Pixel pixel) { return (pixel ^ key) & kColorBits ? kSolid : 0; });
}

void copyLeftHalves(SDL_Surface& image, const SDL_Surface& picture, int cellCount) {
  // Each cell holds its colours on the left and their mask on the right. With 2 cells in 200
  // pixels, half is 50: pixel 10 of cell 1 is read at 110, its mask at 160, and it lands at 60.
  const int cellWidth = picture.w / cellCount;
  const int half = cellWidth / 2;
  for (int y = 0; y < picture.h; ++y) {
    for (int cell = 0; cell < cellCount; ++cell) {
      const Pixel* from = rowOf(picture, y) + cell * cellWidth;
      Pixel* to = rowOf(image, y) + cell * half;
      for (int x = 0; x < half; ++x) to[x] = withAlpha(from[x], alphaFromMask(from[x + half]));
    }
  }
}

// The mask is tiled, and starts anew in each cell.
void copyThroughMask(SDL_Surface& image, const SDL_Surface& picture, const SDL_Surface& mask, int cellCount) {
  const int cellWidth = picture.w / cellCount;
  for (int y = 0; y < picture.h; ++y) {
    const Pixel* from = rowOf(picture, y);
    const Pixel* maskRow = rowOf(mask, y % mask.h);
    Pixel* to = rowOf(image, y);
    // With cells 100 wide and a mask 30 wide, x = 135 is pixel 35 of its cell and reads mask
    // column 5. If there are more cells than pixels, cellWidth is 0 and the loop does not run, so
    // nothing is divided by it.
    for (int x = 0; x < cellWidth * cellCount; ++x) {
      to[x] = withAlpha(from[x], alphaFromMask(maskRow[x % cellWidth % mask.w]));
    }
  }
}

}  // namespace

// The transparency, the key colour, the repeat mode and the text sizes stay as they were. The cell
// count of 0 means that no image can be made until a new one is set.
void AnimationInfo::clearTagData() {
  sourceName.clear();
  maskName.clear();
  durations.clear();
  cellColors.clear();
  fillColor = kBlack;
  cellCount = 0;
  cellIndex = 0;
  stepSign = 1;
  animated = false;
  timeLeft = 0;
  oneLineText = true;
  fitToText = true;
}

void AnimationInfo::clearLayer() {
  clearTagData();
  tagString.clear();
  image.reset();
}

void AnimationInfo::restoreDefaults() {
  clearLayer();
  // Only the position goes back to 0,0. The cell size in rect stays until prepareImage sets it.
  rect.moveTo({});
  absolute = true;
  shown = false;
  alpha = kOpaque;
  textWidth = textHeight = textPitch = kFromLayout;
}

bool AnimationInfo::stepCell() {
  // The modes below can rely on at least two cells, so the turning points 1 and cellCount - 2 are
  // both valid. With 3 cells, back and forth shows 0, 1, 2, 1, 0, 1.
  bool changed = repeatMode != RepeatMode::kStill && cellCount > 1;
  if (changed) {
    cellIndex += stepSign;
    if (cellIndex < 0) {
      stepSign = 1;
      cellIndex = 1;
    } else if (cellIndex >= cellCount && repeatMode == RepeatMode::kWrap) {
      cellIndex = 0;
    } else if (cellIndex >= cellCount && repeatMode == RepeatMode::kStopOnLast) {
      cellIndex = cellCount - 1;
      // The step was taken back, so the same cell is still shown and the caller is told that
      // nothing changed.
      changed = false;
    } else if (cellIndex >= cellCount) {
      stepSign = -1;
      cellIndex = cellCount - 2;
    }
  }
  // Read after the step, so it is the time of the new cell. It is set anew even when the cell did
  // not change, and is 0 for a cell without a duration.
  timeLeft = inRange(cellIndex, 0, std::ssize(durations) - 1) ? durations[cellIndex] : 0;
  return changed;
}

// The inner maximum keeps the upper bound at 0 or more, as std::clamp requires: without cells the
// result is 0.
void AnimationInfo::selectCell(int cell) { cellIndex = std::clamp(cell, 0, std::max(cellCount, 1) - 1); }

// An image that already has the right size is kept along with its pixels and visibleRows. Whoever
// needs an empty one must reset the image first.
void AnimationInfo::prepareImage(int width, int height) {
  if (cellCount <= 0) {
    image.reset();
  } else if (!image || image->w != width || image->h != height) {
    image = createArgbSurface(width, height);
    visibleRows = {};
  }
  absolute = true;
  // An image exists here only when cellCount is above 0, so the division is never by zero.
  rect.w = image ? width / cellCount : 0;
  rect.h = image ? height : 0;
}

// NOLINTNEXTLINE(readability-make-member-function-const): it changes the image
void AnimationInfo::fillImage(Color color, uint8_t pixelAlpha) {
  if (!image) return;
  fillRect(*image, boundsOf(*image), makePixel(color, pixelAlpha));
  visibleRows = pixelAlpha == 0 ? Rows{} : kEveryRow;
}

// NOLINTNEXTLINE(readability-make-member-function-const): it changes the image
void AnimationInfo::copyFromSurface(const SDL_Surface& source, const Rect& area) {
  if (!image) return;
  copyRect(*image, {}, source, area);
  visibleRows = kEveryRow;
}

void AnimationInfo::buildImage(const SDL_Surface& picture, const SDL_Surface* mask) {
  const bool halved = transparencyMode == TransparencyMode::kAlphaHalf && cellCount > 0;
  // Divides in the same order as copyLeftHalves, so that both agree on the width: 205 pixels with
  // 2 cells give 102 per cell, 51 per half and an image of 102.
  prepareImage(halved ? picture.w / cellCount / 2 * cellCount : picture.w, picture.h);
  // Past this point there is at least one pixel, which the corner keys below need.
  if (!image || boundsOf(*image).empty()) return;

  visibleRows = kEveryRow;
  switch (transparencyMode) {
    case TransparencyMode::kAlphaHalf:
      return copyLeftHalves(*image, picture, cellCount);
    case TransparencyMode::kTopLeftKey:
      return copyWithKey(*image, picture, rowOf(picture, 0)[0]);
    case TransparencyMode::kTopRightKey:
      return copyWithKey(*image, picture, rowOf(picture, 0)[picture.w - 1]);
    case TransparencyMode::kColorKey:
      return copyWithKey(*image, picture, makePixel(keyColor, 0));
    case TransparencyMode::kText:
      return copySurface(*image, picture);
    case TransparencyMode::kMask:
      // The size test also keeps copyThroughMask from taking a remainder by 0.
      if (mask && !boundsOf(*mask).empty()) copyThroughMask(*image, picture, *mask, cellCount);
      return;
    default:
      return copyWithAlpha(*image, picture, [](Pixel) { return kSolid; });
  }
}

void AnimationInfo::drawBlended(SDL_Surface& target, Point position, const Rect& clip, int opacity) const {
  if (!image) return;
  blendRect(target, clip, position, *image, {cellStart(*this), 0, rect.w, rect.h}, std::clamp(opacity, 0, kOpaque),
            visibleRows);
}

void AnimationInfo::drawTransformed(SDL_Surface& target, Point centre, int opacity, const Matrix& matrix) const {
  if (!image) return;
  // Cut to the image, so that the rectangle handed on does not reach outside it whatever cellIndex
  // is.
  const Rect cell = clipRect({saturated(int64_t{rect.w} * cellIndex), 0, rect.w, rect.h}, boundsOf(*image));
  blendTransformed(target, centre, matrix, *image, cell, std::clamp(opacity, 0, kOpaque));
}

// NOLINTNEXTLINE(readability-make-member-function-const): it changes the image
void AnimationInfo::compositeGlyph(const SDL_Surface& glyph, Point position, Color color, bool rotate) {
  if (!image) return;
  const int start = cellStart(*this);
  const PlacedGlyph placed{glyph, offsetBy(position, {start, 0}), rotate};
  // The clip starts at the cell's left edge but is as wide as the whole image, so on the right a
  // glyph is cut only where the image ends.
  compositeGlyphOver(*image, {start, 0, image->w, image->h}, placed, color);
  // Clipped first, because a glyph may stick out: one that is 20 high at y = -5 adds rows 0 to 14.
  visibleRows.add(clipRect(placed.box(), boundsOf(*image)));
}

// NOLINTNEXTLINE(readability-make-member-function-const): it changes the image
void AnimationInfo::paintGradient(Color key, const Gradient& gradient, uint8_t pixelAlpha) {
  if (!image) return;
  // Qualified, because the member of the same name hides the free function here.
  tarvelline::paintGradient(*image, key, gradient, pixelAlpha);
  visibleRows = kEveryRow;
}

}  // namespace tarvelline
