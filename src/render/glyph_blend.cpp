/*
 * Both public functions walk the visible part of the glyph's box through mixGlyph and differ only
 * in how they mix a pixel with the ink: one blends colours, the other also works out a new alpha.
 */
#include "render/glyph_blend.h"

#include "render/pixel_loops.h"

namespace tarvelline {
namespace {

// Here x and y count from the corner of the placed box. For a rotated glyph 20 high, x = 0 reads
// row 19 and x = 19 reads row 0.
uint8_t coverageAt(const PlacedGlyph& glyph, int x, int y) {
  const SDL_Surface& coverage = glyph.coverage;
  const int row = glyph.rotated ? coverage.h - 1 - x : y;
  const int column = glyph.rotated ? y : x;
  return static_cast<const uint8_t*>(coverage.pixels)[row * coverage.pitch + column];
}

void mixGlyph(SDL_Surface& target, const Rect& clip, const PlacedGlyph& glyph, auto&& mix) {
  const Rect area = clipRect(glyph.box(), clipRect(clip, boundsOf(target)));
  for (int y = area.y; y < area.bottom(); ++y) {
    Pixel* row = rowOf(target, y);
    for (int x = area.x; x < area.right(); ++x) {
      row[x] = mix(row[x], coverageAt(glyph, x - glyph.position.x, y - glyph.position.y));
    }
  }
}

// The "over" operator for colours that are not premultiplied. The resulting alpha is never 0.
Pixel inkOver(Pixel pixel, Color ink, int coverage) {
  const int uncovered = kSolid - coverage;
  const int kept = uncovered * alphaOf(pixel) >> 8;
  // The shift rounds down, so less than kSolid is taken away: coverage 0 on a transparent pixel
  // gives 255 - (255 * 255 >> 8) = 1. That keeps mix from dividing by zero.
  const int alpha = kSolid - (uncovered * (kSolid - alphaOf(pixel)) >> 8);
  const auto mix = [&](int under, int over) { return static_cast<uint8_t>((under * kept + over * coverage) / alpha); };
  const Color under = colorOf(pixel);
  return makePixel({mix(under.r, ink.r), mix(under.g, ink.g), mix(under.b, ink.b)}, alpha);
}

}  // namespace

void blendGlyph(SDL_Surface& target, const PlacedGlyph& glyph, Color color) {
  const Pixel ink = makePixel(color, kSolid);
  mixGlyph(target, boundsOf(target), glyph,
           [ink](Pixel pixel, int coverage) { return blendPixels(pixel, ink, coverage); });
}

void compositeGlyphOver(SDL_Surface& target, const Rect& clip, const PlacedGlyph& glyph, Color color) {
  mixGlyph(target, clip, glyph, [color](Pixel pixel, int coverage) { return inkOver(pixel, color, coverage); });
}

}  // namespace tarvelline
