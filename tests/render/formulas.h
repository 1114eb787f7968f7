// What the pixel loops must compute, in the plainest form, and a comparison of whole pictures with it.
#pragma once

#include <gtest/gtest.h>

#include <climits>

#include "support/pictures.h"

namespace tarvelline {

inline constexpr int kExtremes[] = {INT_MIN, -1, 0, 7, INT_MAX};

inline Pixel pixelAt(const SDL_Surface& surface, int x, int y) { return rowOf(surface, y)[x]; }

// Hands valueFor a reader that takes the same channel from whichever pixel it is given. The result
// must lie in 0 to 255, as it is not masked and would spill into the channels above.
inline Pixel byChannel(auto&& valueFor) {
  Pixel pixel = 0;
  for (const int shift : {0, 8, 16, 24}) {
    pixel |= static_cast<Pixel>(valueFor([shift](Pixel of) { return static_cast<int>(of >> shift & 0xFF); })) << shift;
  }
  return pixel;
}

// The weights add up to 255 but the division is by 256, so 255 mixed at weight 0 gives 254. The
// alpha byte of the result is 0.
inline Pixel mixed(Pixel a, Pixel b, int weight) {
  return byChannel([&](auto of) { return (of(a) * (255 - weight) + of(b) * weight) / 256; }) & kColorBits;
}

// Stops at the first pixel that differs. Unless told otherwise it compares alpha too.
inline testing::AssertionResult shows(const SDL_Surface& surface, const std::function<Pixel(int, int)>& expected,
                                      Pixel comparedBits = ~Pixel{0}) {
  for (int y = 0; y < surface.h; ++y) {
    for (int x = 0; x < surface.w; ++x) {
      if (((pixelAt(surface, x, y) ^ expected(x, y)) & comparedBits) == 0) continue;
      return testing::AssertionFailure() << (testing::Message()
                                             << "at " << Point{x, y} << ": " << std::hex << pixelAt(surface, x, y)
                                             << ", not " << expected(x, y));
    }
  }
  return testing::AssertionSuccess();
}

inline testing::AssertionResult sameColors(const SDL_Surface& a, const SDL_Surface& b) {
  return shows(
      a, [&b](int x, int y) { return pixelAt(b, x, y); }, kColorBits);
}

}  // namespace tarvelline
