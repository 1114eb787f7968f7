// The 32-bit ARGB pictures that everything is drawn in.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "base/handle.h"
#include "render/geometry.h"

namespace tarvelline {

// Frees a surface, and its pixels where createArgbSurface allocated them itself.
void freeSurface(SDL_Surface* surface);

using SurfacePtr = Handle<SDL_Surface, freeSurface>;
using Pixel = uint32_t;

inline constexpr Pixel kColorBits = 0x00FFFFFF;
inline constexpr uint8_t kSolid = 0xFF;
// The opacity at which a picture is drawn as its pixels say.
inline constexpr int kOpaque = 256;

constexpr Pixel makePixel(Color color, uint8_t alpha) {
  return Pixel{alpha} << 24 | Pixel{color.r} << 16 | Pixel{color.g} << 8 | color.b;
}
constexpr Color colorOf(Pixel pixel) {
  return {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8), static_cast<uint8_t>(pixel)};
}
constexpr uint8_t alphaOf(Pixel pixel) { return pixel >> 24; }
constexpr Pixel withAlpha(Pixel pixel, uint8_t alpha) { return (pixel & kColorBits) | Pixel{alpha} << 24; }

// Transparent black, with SDL's own blending off so that a blit is a copy. Null for an absurd size.
SurfacePtr createArgbSurface(int width, int height);
SurfacePtr convertToArgb(SDL_Surface& source);

inline Rect boundsOf(const SDL_Surface& surface) { return {0, 0, surface.w, surface.h}; }

inline Pixel* rowOf(SDL_Surface& surface, int y) {
  return static_cast<Pixel*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.w;
}
inline const Pixel* rowOf(const SDL_Surface& surface, int y) {
  return static_cast<const Pixel*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.w;
}

// What remains of a rectangle that is taken from a source and put at a point, inside the source and inside a clip.
struct Transfer {
  Rect area;    // where it lands
  Point start;  // the source's pixel for the area's top-left corner
};
Transfer clipTransfer(const Rect& clip, Point to, const SDL_Surface& source, const Rect& from);

// These clip to both surfaces.
void fillRect(SDL_Surface& target, const Rect& rect, Pixel pixel);
void copyRect(SDL_Surface& target, Point to, const SDL_Surface& source, const Rect& from);
inline void copySurface(SDL_Surface& target, const SDL_Surface& source) {
  copyRect(target, {}, source, boundsOf(source));
}

}  // namespace tarvelline
