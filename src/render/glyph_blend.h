// Puts a glyph, an 8-bit picture of coverage, on a surface. A rotated glyph is turned a quarter turn clockwise.
#pragma once

#include "render/surface.h"

namespace tarvelline {

struct PlacedGlyph {
  const SDL_Surface& coverage;
  Point position;
  bool rotated = false;

  Rect box() const {
    return {position.x, position.y, rotated ? coverage.h : coverage.w, rotated ? coverage.w : coverage.h};
  }
};

// For a composed picture, whose alpha means nothing.
void blendGlyph(SDL_Surface& target, const PlacedGlyph& glyph, Color color);

// For a layer's image: the soft edges keep their colour and get their softness from the alpha.
void compositeGlyphOver(SDL_Surface& target, const Rect& clip, const PlacedGlyph& glyph, Color color);

}  // namespace tarvelline
