/*
 * Finds the first and last rows that hold the key colour, then replaces the key pixels between
 * them row by row. Without such a pixel, first passes last and nothing is painted.
 */
#include "render/gradient.h"

#include <algorithm>
#include <span>

namespace tarvelline {
namespace {

Color colorAlong(const Gradient& gradient, int position, int length) {
  const auto mix = [&](int top, int bottom) {
    // A single row has length 0 and takes the top colour. From 0 to 100 over five rows the length
    // is 4, so row 2 gets 50.
    return static_cast<uint8_t>(length == 0 ? top : top + (bottom - top) * position / length);
  };
  return {mix(gradient.top.r, gradient.bottom.r), mix(gradient.top.g, gradient.bottom.g),
          mix(gradient.top.b, gradient.bottom.b)};
}

}  // namespace

void paintGradient(SDL_Surface& picture, Color key, const Gradient& gradient, uint8_t alpha) {
  const auto row = [&](int y) { return std::span(rowOf(picture, y), picture.w); };
  const auto isKey = [&](Pixel pixel) { return colorOf(pixel) == key; };

  int first = 0;
  int last = picture.h - 1;
  while (first <= last && std::ranges::none_of(row(first), isKey)) ++first;
  while (first <= last && std::ranges::none_of(row(last), isKey)) --last;
  for (int y = first; y <= last; ++y) {
    std::ranges::replace_if(row(y), isKey, makePixel(colorAlong(gradient, y - first, last - first), alpha));
  }
}

}  // namespace tarvelline
