#include "render/pixel_loops.h"

#include <bit>
#include <cstring>

#include "render/row_loop.h"

namespace tarvelline {
namespace {

// In 256ths.
constexpr uint32_t kLumaRed = 77;
constexpr uint32_t kLumaGreen = 151;
constexpr uint32_t kLumaBlue = 28;

// Eight pixels, seen as sixteen lanes of 16 bits: green and blue in the low lane of a pixel, alpha and red in the
// high one. Blocks go by pointer or reference only, since a vector of 32 bytes passed by value is not the same thing
// to the loops built for AVX2 and to those built without it.
using Lanes = uint16_t __attribute__((vector_size(32)));
using PixelBlock = Pixel __attribute__((vector_size(32)));
constexpr int kBlockSize = sizeof(PixelBlock) / sizeof(Pixel);
static_assert(std::endian::native == std::endian::little);

// blendPixels for eight pixels, each with its weight of 0 to 255 in both of its lanes. Every product fits in 16
// bits, a channel of at most 255 times a weight of at most 256, so blue and red share one multiply of 16-bit lanes
// and green and alpha another. The plain loop multiplies 32-bit lanes, which some processors do several times
// slower. The result is the same to the bit.
[[gnu::always_inline]] inline void blendBlock(Pixel* target, const Pixel* under, const Pixel* over,
                                              const Lanes& weight) {
  Lanes a;
  Lanes b;
  std::memcpy(&a, under, sizeof(a));
  std::memcpy(&b, over, sizeof(b));
  const Lanes rest = kSolid - weight;
  const Lanes blueRed = ((a & 0xFF) * rest + (b & 0xFF) * weight) >> 8;
  // The top byte of a green sum is already where green sits in a pixel.
  const Lanes greenAlpha = (a >> 8) * rest + (b >> 8) * weight;
  const PixelBlock blend =
      __builtin_bit_cast(PixelBlock, blueRed) | (__builtin_bit_cast(PixelBlock, greenAlpha) & 0xFF00);
  std::memcpy(target, &blend, sizeof(blend));
}

ROW_LOOP void blendRow(Pixel* row, const Pixel* source, int count, uint32_t opacity) {
  int x = 0;
  for (; x + kBlockSize <= count; x += kBlockSize) {
    PixelBlock over;
    std::memcpy(&over, source + x, sizeof(over));
    const PixelBlock alpha = over >> 24;
    const Lanes weight = __builtin_bit_cast(Lanes, alpha | alpha << 16) * static_cast<uint16_t>(opacity) >> 8;
    blendBlock(row + x, row + x, source + x, weight);
  }
  for (; x < count; ++x) row[x] = blendByAlpha(row[x], source[x], opacity);
}

ROW_LOOP void crossfadeRow(Pixel* row, const Pixel* from, const Pixel* to, int count, uint8_t weight) {
  const Lanes weights = Lanes{} + weight;
  int x = 0;
  for (; x + kBlockSize <= count; x += kBlockSize) blendBlock(row + x, from + x, to + x, weights);
  for (; x < count; ++x) row[x] = blendPixels(from[x], to[x], weight);
}

ROW_LOOP void maskedRow(Pixel* row, const Pixel* from, const Pixel* to, const Pixel* mask, int count, int level,
                        int steepness) {
  for (int x = 0; x < count; ++x) {
    const int weight = (level - colorOf(mask[x]).b) * steepness;
    row[x] = blendPixels(from[x], to[x], std::clamp<int>(weight, 0, kSolid));
  }
}

ROW_LOOP void multiplyRow(Pixel* row, int count, uint32_t red, uint32_t green, uint32_t blue) {
  for (int x = 0; x < count; ++x) {
    const Pixel pixel = row[x];
    row[x] =
        (((pixel & 0xFF0000) * red & 0xFF000000) | ((pixel & 0xFF00) * green & 0xFF0000) | (pixel & 0xFF) * blue) >> 8;
  }
}

void forEachRow(SDL_Surface& target, const Rect& rect, auto&& process) {
  const Rect area = clipRect(rect, boundsOf(target));
  for (int y = area.y; y < area.bottom(); ++y) process(rowOf(target, y) + area.x, area.w);
}

}  // namespace

void blendRect(SDL_Surface& target, const Rect& clip, Point to, const SDL_Surface& source, const Rect& from,
               int opacity) {
  const auto [area, start] = clipTransfer(clipRect(clip, boundsOf(target)), to, source, from);
  for (int y = 0; y < area.h; ++y) {
    blendRow(rowOf(target, area.y + y) + area.x, rowOf(source, start.y + y) + start.x, area.w, opacity);
  }
}

void crossfade(SDL_Surface& target, const Rect& rect, const Fade& fade, uint8_t weight) {
  const Rect area = clipRect(rect, boundsOf(target));
  for (int y = area.y; y < area.bottom(); ++y) {
    crossfadeRow(rowOf(target, y) + area.x, rowOf(fade.from, y) + area.x, rowOf(fade.to, y) + area.x, area.w, weight);
  }
}

void fadeThroughMask(SDL_Surface& target, const Rect& rect, const Fade& fade, const SDL_Surface& mask, int level,
                     MaskEdge edge) {
  const Rect area = clipRect(rect, boundsOf(target));
  const int steepness = edge == MaskEdge::kHard ? kSolid : 1;
  for (int y = area.y; y < area.bottom(); ++y) {
    for (int x = area.x; x < area.right();) {
      const int maskX = x % mask.w;
      const int count = std::min(mask.w - maskX, area.right() - x);
      maskedRow(rowOf(target, y) + x, rowOf(fade.from, y) + x, rowOf(fade.to, y) + x, rowOf(mask, y % mask.h) + maskX,
                count, level, steepness);
      x += count;
    }
  }
}

void multiplyColors(SDL_Surface& target, const Rect& rect, Color tint) {
  forEachRow(target, rect, [tint](Pixel* row, int count) { multiplyRow(row, count, tint.r, tint.g, tint.b); });
}

void invertColors(SDL_Surface& target, const Rect& rect) {
  forEachRow(target, rect, [](Pixel* row, int count) {
    for (int x = 0; x < count; ++x) row[x] ^= kColorBits;
  });
}

void toMonochrome(SDL_Surface& target, const Rect& rect, const TintTable& tintTable) {
  forEachRow(target, rect, [&tintTable](Pixel* row, int count) {
    for (int x = 0; x < count; ++x) {
      const Color color = colorOf(row[x]);
      row[x] = tintTable[(color.r * kLumaRed + color.g * kLumaGreen + color.b * kLumaBlue) >> 8];
    }
  });
}

}  // namespace tarvelline
