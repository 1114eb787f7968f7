#include "render/surface.h"

#include <sys/mman.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <unordered_set>

#include "render/row_loop.h"

namespace tarvelline {
namespace {

// Not the library's copy: the string instruction that it moves rows with is ten times slower on some processors when
// the two rows lie a few bytes apart within their pages, as pictures from the heap often do. The target is mostly not
// in the cache, and a store would wait for it: the row below is asked for while this one is copied.
ROW_LOOP void copyRow(Pixel* to, Pixel* rowBelow, const Pixel* from, int count) {
  constexpr int kLinePixels = 64 / sizeof(Pixel);
  int x = 0;
  for (; x + kLinePixels <= count; x += kLinePixels) {
    __builtin_prefetch(rowBelow + x, 1);
    std::memcpy(to + x, from + x, kLinePixels * sizeof(Pixel));
  }
  for (; x < count; ++x) to[x] = from[x];
}

ROW_LOOP void fillRow(Pixel* row, int count, Pixel pixel) {
  for (int x = 0; x < count; ++x) row[x] = pixel;
}

// SDL turns its blending on for every new surface that has an alpha channel.
SurfacePtr withoutBlending(SDL_Surface* surface) {
  if (surface) SDL_SetAlpha(surface, 0, SDL_ALPHA_OPAQUE);
  return SurfacePtr(surface);
}

constexpr Uint32 kRedMask = makePixel({.r = kSolid}, 0);
constexpr Uint32 kGreenMask = makePixel({.g = kSolid}, 0);
constexpr Uint32 kBlueMask = makePixel({.b = kSolid}, 0);
constexpr Uint32 kAlphaMask = makePixel(kBlack, kSolid);

// Pictures of 1 MB or more, such as a screen of 640x480, are gone through whole many times a second. They lie in
// pages of 2 MB where the system has them, so that the processor seldom walks its page tables for them, which a
// virtual machine makes slow. Each takes a whole number of such pages: a screen of 640x480 takes 2 MB.
constexpr size_t kLargePage = size_t{2} << 20;
constexpr size_t kLargePicture = kLargePage / 2;

// SDL keeps the length of a row in 16 bits, and makes no wider surface itself.
constexpr int kWidestSurface = std::numeric_limits<Uint16>::max() / sizeof(Pixel);

// The pixels that createOnLargePages allocated. SDL leaves the pixels that it was given to their owner: freeSurface
// frees them. Never destroyed, so that surfaces may be freed at any time.
struct LargePixels {
  std::mutex mutex;
  std::unordered_set<const void*> addresses;
};
LargePixels& largePixels() {
  static auto* const pixels = new LargePixels;
  return *pixels;
}

SDL_Surface* createOnLargePages(int width, int height, size_t bytes) {
  const size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
  void* pixels = std::aligned_alloc(kLargePage, rounded);
  if (!pixels) return nullptr;
#ifdef MADV_HUGEPAGE
  madvise(pixels, rounded, MADV_HUGEPAGE);
#endif
  std::memset(pixels, 0, bytes);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceFrom(pixels, width, height, sizeof(Pixel) * CHAR_BIT, static_cast<int>(width * sizeof(Pixel)),
                               kRedMask, kGreenMask, kBlueMask, kAlphaMask);
  if (!surface) {
    std::free(pixels);
    return nullptr;
  }
  const std::scoped_lock lock(largePixels().mutex);
  largePixels().addresses.insert(pixels);
  return surface;
}

bool forgetLargePixels(const void* pixels) {
  const std::scoped_lock lock(largePixels().mutex);
  return largePixels().addresses.erase(pixels) > 0;
}

}  // namespace

void freeSurface(SDL_Surface* surface) {
  if (!surface) return;
  void* const pixels = surface->pixels;
  SDL_FreeSurface(surface);
  if (forgetLargePixels(pixels)) std::free(pixels);
}

SurfacePtr createArgbSurface(int width, int height) {
  if (!isSaneImageSize(width, height)) return nullptr;
  const size_t bytes = static_cast<size_t>(width) * height * sizeof(Pixel);
  return withoutBlending(bytes >= kLargePicture && width <= kWidestSurface
                             ? createOnLargePages(width, height, bytes)
                             : SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, sizeof(Pixel) * CHAR_BIT, kRedMask,
                                                    kGreenMask, kBlueMask, kAlphaMask));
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
  for (int y = area.y; y < area.bottom(); ++y) fillRow(rowOf(target, y) + area.x, area.w, pixel);
}

void copyRect(SDL_Surface& target, Point to, const SDL_Surface& source, const Rect& from) {
  const auto [area, start] = clipTransfer(boundsOf(target), to, source, from);
  // Within one picture, each row is taken before it is overwritten.
  const bool within = &target == &source;
  const bool upwards = within && area.y > start.y;
  for (int i = 0; i < area.h; ++i) {
    const int y = upwards ? area.h - 1 - i : i;
    Pixel* row = rowOf(target, area.y + y) + area.x;
    const Pixel* sourceRow = rowOf(source, start.y + y) + start.x;
    if (within) {
      std::memmove(row, sourceRow, area.w * sizeof(Pixel));
    } else {
      copyRow(row, i + 1 < area.h ? row + target.w : row, sourceRow, area.w);
    }
  }
}

}  // namespace tarvelline
