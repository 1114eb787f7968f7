// The loops that blend and filter rectangles of pixels. Each clips to its surfaces, and leaves no meaningful alpha.
#pragma once

#include <array>

#include "render/surface.h"

namespace tarvelline {

// Red and blue share one product. The division is by 256, so even a full weight turns 255 into 254.
constexpr Pixel blendPixels(Pixel under, Pixel over, uint32_t weight) {
  constexpr Pixel kRedBlueBits = 0x00FF00FF;
  constexpr Pixel kGreenBits = 0x0000FF00;
  const uint32_t rest = kSolid - weight;
  const Pixel redBlue = ((under & kRedBlueBits) * rest + (over & kRedBlueBits) * weight) >> 8;
  const Pixel green = ((under & kGreenBits) * rest + (over & kGreenBits) * weight) >> 8;
  return (redBlue & kRedBlueBits) | (green & kGreenBits);
}

// By the upper pixel's own alpha and an opacity of 0 to 256.
constexpr Pixel blendByAlpha(Pixel under, Pixel over, uint32_t opacity) {
  return blendPixels(under, over, alphaOf(over) * opacity >> 8);
}

// By the source's alpha and an opacity of 0 to 256. The source's rows outside the visible ones must be wholly
// transparent: they are not read.
void blendRect(SDL_Surface& target, const Rect& clip, Point to, const SDL_Surface& source, const Rect& from,
               int opacity, Rows visible = kEveryRow);

// Two pictures of the size of the surface that their blend is written to.
struct Fade {
  const SDL_Surface& from;
  const SDL_Surface& to;
};
enum class MaskEdge { kHard, kSoft };

void crossfade(SDL_Surface& target, const Rect& rect, const Fade& fade, uint8_t weight);
// The second picture shows where the blue of the tiled mask, which must not be empty, is below the level.
void fadeThroughMask(SDL_Surface& target, const Rect& rect, const Fade& fade, const SDL_Surface& mask, int level,
                     MaskEdge edge);

// The colour for each brightness.
using TintTable = std::array<Pixel, 256>;

void multiplyColors(SDL_Surface& target, const Rect& rect, Color tint);
void invertColors(SDL_Surface& target, const Rect& rect);
void toMonochrome(SDL_Surface& target, const Rect& rect, const TintTable& tintTable);

}  // namespace tarvelline
