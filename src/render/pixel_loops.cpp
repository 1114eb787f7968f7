#include "render/pixel_loops.h"

#include "render/row_loop.h"

namespace tarvelline {
namespace {

// In 256ths.
constexpr uint32_t kLumaRed = 77;
constexpr uint32_t kLumaGreen = 151;
constexpr uint32_t kLumaBlue = 28;

ROW_LOOP void blendRow(Pixel* row, const Pixel* source, int count, uint32_t opacity) {
  for (int x = 0; x < count; ++x) row[x] = blendByAlpha(row[x], source[x], opacity);
}

ROW_LOOP void crossfadeRow(Pixel* row, const Pixel* from, const Pixel* to, int count, uint32_t weight) {
  for (int x = 0; x < count; ++x) row[x] = blendPixels(from[x], to[x], weight);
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
