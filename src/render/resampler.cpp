/*
 * Resizes pictures in two ways. Smooth scaling averages a box of source pixels around each one
 * where a side shrinks to half or less, then interpolates between the four pixels around each
 * sampled position, and last sets the corners from the unfiltered source. Stretching instead picks
 * one source pixel for each target pixel, which lets it clip and mirror.
 */
#include "render/resampler.h"

#include <array>
#include <vector>

namespace tarvelline {
namespace {

// Positions are sampled in eighths of a pixel.
constexpr int kEighths = 8;
constexpr int kChannels = 4;

// The sums of a number of pixels, channel by channel.
struct PixelSum {
  std::array<int64_t, kChannels> channels{};
  int64_t count = 0;

  static PixelSum of(Pixel pixel) { return {{pixel & 0xFF, pixel >> 8 & 0xFF, pixel >> 16 & 0xFF, pixel >> 24}, 1}; }

  // The count moves with the channel sums, so an average near an edge divides by the pixels really
  // in the window and not by the size of the box.
  void add(const PixelSum& other, int sign) {
    for (int i = 0; i < kChannels; ++i) channels[i] += sign * other.channels[i];
    count += sign * other.count;
  }

  // The count must not be 0. Fractions are dropped: 10 and 13 sum to 23 and give 11.
  Pixel average() const {
    Pixel pixel = 0;
    for (int i = 0; i < kChannels; ++i) pixel |= static_cast<Pixel>(channels[i] / count) << (8 * i);
    return pixel;
  }
};

// Slides a window over the positions 0 to length - 1. Each one enters it (+1) and leaves it (-1) once, so the cost does
// not depend on the window's size. Each position is visited with the window around it.
void slideWindow(int length, int size, auto&& change, auto&& visit) {
  // The window reaches size / 2 positions back and this many on: 2 back and 1 on for a size of 4,
  // one each way for 3. With a size of at least 1 it holds the visited position itself, so it is
  // never empty at a visit.
  const int ahead = size - size / 2 - 1;
  // Starting before 0 fills the window before the first visit.
  for (int position = -ahead; position < length; ++position) {
    const int entering = position + ahead;
    if (entering < length) change(entering, +1);
    if (entering >= size) change(entering - size, -1);
    if (position >= 0) visit(position);
  }
}

// Every pixel becomes the average of the box around it.
std::vector<Pixel> boxFiltered(const SDL_Surface& source, Point box) {
  std::vector<Pixel> filtered;
  filtered.reserve(boundsOf(source).area());
  // One sum for each column, over the rows now in the vertical window. The inner slide adds up
  // these sums instead of single pixels.
  std::vector<PixelSum> columns(source.w);
  const auto changeRow = [&](int y, int sign) {
    for (int x = 0; x < source.w; ++x) columns[x].add(PixelSum::of(rowOf(source, y)[x]), sign);
  };
  slideWindow(source.h, box.y, changeRow, [&](int) {
    PixelSum sum;
    const auto changeColumn = [&](int x, int sign) { sum.add(columns[x], sign); };
    slideWindow(source.w, box.x, changeColumn, [&](int) { filtered.push_back(sum.average()); });
  });
  return filtered;
}

// The two source positions between which a destination position falls. Past the edge, both are the edge.
struct Sample {
  int before;
  int after;
  uint32_t fraction;
};

std::vector<Sample> samplesFor(int sourceLength, int length) {
  std::vector<Sample> samples;
  samples.reserve(length);
  for (int64_t i = 0; i < length; ++i) {
    // Scaling 4 pixels to 8, i = 3 gives 3 x 4 x 8 / 8 = 12 eighths: before is 1 and the fraction
    // 4, half way to pixel 2. The 64-bit i keeps the product from overflowing, and since i stays
    // below length, before stays inside the source.
    const auto position = static_cast<int>(i * sourceLength * kEighths / length);
    const int before = position / kEighths;
    samples.push_back({before, std::min(before + 1, sourceLength - 1), static_cast<uint32_t>(position % kEighths)});
  }
  return samples;
}

// Two channels at a time.
Pixel interpolate(const Pixel* upper, const Pixel* lower, const Sample& column, uint32_t down) {
  constexpr Pixel kPair = 0x00FF00FF;
  const auto pairAt = [&](int shift) {
    const auto across = [&](const Pixel* row) {
      return (row[column.before] >> shift & kPair) * (kEighths - column.fraction) +
             (row[column.after] >> shift & kPair) * column.fraction;
    };
    // The four weights add up to 64, so a channel reaches at most 255 x 64 = 16320 and stays
    // within its 16 bits. The division moves low bits of the upper channel into the lower one's
    // half, and the mask removes them.
    return ((across(upper) * (kEighths - down) + across(lower) * down) / (kEighths * kEighths) & kPair) << shift;
  };
  return pairAt(0) | pairAt(8);
}

// The last sample falls short of the last source pixel when enlarging by less than what the edge
// clamp covers, and filtering mixes in neighbours, so the corners are set outright. On a side of
// one pixel, the later right or bottom corner wins.
void copyCorners(const SDL_Surface& source, SDL_Surface& destination) {
  for (const int bottom : {0, 1}) {
    for (const int right : {0, 1}) {
      rowOf(destination, bottom * (destination.h - 1))[right * (destination.w - 1)] =
          rowOf(source, bottom * (source.h - 1))[right * (source.w - 1)];
    }
  }
}

}  // namespace

void scaleSurface(const SDL_Surface& source, SDL_Surface& destination) {
  if (boundsOf(source).empty() || boundsOf(destination).empty()) return;

  const Point box{std::max(source.w / destination.w, 1), std::max(source.h / destination.h, 1)};
  const std::vector<Pixel> filtered = box == Point{1, 1} ? std::vector<Pixel>() : boxFiltered(source, box);
  // Both pictures have the source's size and are indexed by its width alone, so the source's rows
  // must follow each other without padding, as must the destination's for out.
  const Pixel* pixels = filtered.empty() ? rowOf(source, 0) : filtered.data();

  const std::vector<Sample> columns = samplesFor(source.w, destination.w);
  Pixel* out = rowOf(destination, 0);
  for (const Sample& row : samplesFor(source.h, destination.h)) {
    const Pixel* upper = pixels + row.before * source.w;
    const Pixel* lower = pixels + row.after * source.w;
    for (const Sample& column : columns) *out++ = interpolate(upper, lower, column, row.fraction);
  }
  copyCorners(source, destination);
}

Rect stretchRect(SDL_Surface& target, const Rect& to, const SDL_Surface& source, const Rect& from) {
  const auto onTarget = [](int a, int b, int limit) {
    // The braces matter: minmax of a list returns values, while minmax of two arguments would
    // return references to temporaries. Sorting the ends lets a negative size still give left <=
    // right.
    return std::minmax({std::clamp(a, 0, limit), std::clamp(b, 0, limit)});
  };
  const auto [left, right] = onTarget(to.x, to.right(), target.w);
  const auto [top, bottom] = onTarget(to.y, to.bottom(), target.h);

  for (int y = top; y < bottom; ++y) {
    // With from.h = 4 and to.h = 8, the fifth row after to.y reads from.y + 20 / 8, which is
    // from.y + 2.
    const int sourceY = saturated(from.y + from.h * (int64_t{y} - to.y) / to.h);
    for (int x = left; x < right; ++x) {
      const int sourceX = saturated(from.x + from.w * (int64_t{x} - to.x) / to.w);
      rowOf(target, y)[x] = boundsOf(source).contains({sourceX, sourceY}) ? rowOf(source, sourceY)[sourceX] : 0;
    }
  }
  return {left, top, right - left, bottom - top};
}

}  // namespace tarvelline
