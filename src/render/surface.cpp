#include "render/surface.h"

#include <climits>
#include <cstring>

namespace tarvelline {
namespace {

// SDL turns its blending on for every new surface that has an alpha channel.
SurfacePtr withoutBlending(SDL_Surface* surface) {
  if (surface) SDL_SetAlpha(surface, 0, SDL_ALPHA_OPAQUE);
  return SurfacePtr(surface);
}

}  // namespace

SurfacePtr createArgbSurface(int width, int height) {
  if (!isSaneImageSize(width, height)) return nullptr;
  return withoutBlending(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, sizeof(Pixel) * CHAR_BIT,
                                              makePixel({.r = 0xFF}, 0), makePixel({.g = 0xFF}, 0),
                                              makePixel({.b = 0xFF}, 0), makePixel(kBlack, kSolid)));
}

SurfacePtr convertToArgb(SDL_Surface& source) {
  const SurfacePtr pixelFormatSurface = createArgbSurface(1, 1);
  if (!pixelFormatSurface || !isSaneImageSize(source.w, source.h)) return nullptr;
  return withoutBlending(SDL_ConvertSurface(&source, pixelFormatSurface->format, SDL_SWSURFACE));
}

Transfer clipTransfer(const Rect& clip, Point to, const SDL_Surface& source, const Rect& from) {
  const Rect present = clipRect(from, boundsOf(source));
  const Rect placed{saturated(int64_t{to.x} + present.x - from.x), saturated(int64_t{to.y} + present.y - from.y),
                    present.w, present.h};
  const Rect area = clipRect(placed, clip);
  if (area.empty()) return {};
  return {area, {present.x + (area.x - placed.x), present.y + (area.y - placed.y)}};
}

void fillRect(SDL_Surface& target, const Rect& rect, Pixel pixel) {
  const Rect area = clipRect(rect, boundsOf(target));
  if (area.empty()) return;
  // The library's copy moves more bytes at a time than a fill that has to run on any processor.
  Pixel* firstRow = rowOf(target, area.y) + area.x;
  std::fill_n(firstRow, area.w, pixel);
  for (int y = area.y + 1; y < area.bottom(); ++y) std::copy_n(firstRow, area.w, rowOf(target, y) + area.x);
}

void copyRect(SDL_Surface& target, Point to, const SDL_Surface& source, const Rect& from) {
  const auto [area, start] = clipTransfer(boundsOf(target), to, source, from);
  for (int y = 0; y < area.h; ++y) {
    std::memmove(rowOf(target, area.y + y) + area.x, rowOf(source, start.y + y) + start.x, area.w * sizeof(Pixel));
  }
}

}  // namespace tarvelline
