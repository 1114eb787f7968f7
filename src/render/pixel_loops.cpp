#include "render/pixel_loops.h"

#include <algorithm>
#include <initializer_list>
#include <type_traits>

#include "render/row_loop.h"

#if HAS_AVX2_ROWS
#include <immintrin.h>
#endif

namespace tarvelline {
namespace {

// In 256ths.
constexpr uint32_t kLumaRed = 77;
constexpr uint32_t kLumaGreen = 151;
constexpr uint32_t kLumaBlue = 28;

// How far ahead of the blend the rows of a layer are asked for from memory, in pixels of blending.
constexpr int kPrefetchPixels = 640;

constexpr Pixel multiplyPixel(Pixel pixel, Color tint) {
  const uint32_t red = tint.r;
  const uint32_t green = tint.g;
  const uint32_t blue = tint.b;
  return (((pixel & 0xFF0000) * red & 0xFF000000) | ((pixel & 0xFF00) * green & 0xFF0000) | (pixel & 0xFF) * blue) >> 8;
}

// How far the second picture shows where the mask's blue is the given one.
constexpr uint32_t maskWeight(int level, uint8_t blue, MaskEdge edge) {
  const int lead = level - blue;
  return edge == MaskEdge::kHard ? (lead > 0 ? kSolid : 0) : std::clamp<int>(lead, 0, kSolid);
}

#if HAS_AVX2_ROWS
namespace avx2 {

// Eight pixels at a time, the same to the bit as blendPixels. A channel's blend, under x (255 - w) + over x w, is one
// multiply-add of a byte pair: with both channels moved down by 128 they count as signed, and the sum, smaller by
// 128 x 255, fits in 16 bits without saturating. A pixel's alpha is paired with the weights 0 and 0, and ends as 0.
// The pairs are made within each half of the block, so the first pairs hold pixels 0, 1, 4 and 5, the second 2, 3,
// 6 and 7. Multiplies of 32-bit lanes, which some processors do several times slower, are not needed.
using Block = __m256i;
constexpr int kBlockSize = sizeof(Block) / sizeof(Pixel);

// The weights of two pixels in each half of a block: (255 - w, w) for each colour channel, (0, 0) for alpha.
struct BlockWeights {
  Block first;
  Block second;
};

// Every pixel of a block the same.
AVX2_ROW inline Block allPixels(Pixel pixel) { return _mm256_set1_epi32(static_cast<int>(pixel)); }

// A value in each colour channel and 0 in alpha, for adding to or taking from every channel at once.
AVX2_ROW inline Block inEachColor(uint8_t value) { return allPixels(makePixel({value, value, value}, 0)); }

AVX2_ROW inline Block alphaBits() { return allPixels(makePixel(kBlack, kSolid)); }

AVX2_ROW inline Block loadBlock(const Pixel* pixels) {
  return _mm256_loadu_si256(reinterpret_cast<const Block*>(pixels));
}

AVX2_ROW inline void storeBlock(Pixel* pixels, Block block) {
  _mm256_storeu_si256(reinterpret_cast<Block*>(pixels), block);
}

// The bytes from here up count as negative where a multiply-add takes them as signed.
constexpr uint8_t kFirstNegativeByte = 128;

// Each byte moved down by 128, from 0..255 to the signed -128..127.
AVX2_ROW inline Block toSigned(Block pixels) {
  return _mm256_xor_si256(pixels, _mm256_set1_epi8(static_cast<char>(kFirstNegativeByte)));
}

// blendBlocks of two blocks already moved to signed.
AVX2_ROW inline Block blendSignedBlocks(Block under, Block over, const BlockWeights& weights) {
  const Block first = _mm256_maddubs_epi16(weights.first, _mm256_unpacklo_epi8(under, over));
  const Block second = _mm256_maddubs_epi16(weights.second, _mm256_unpackhi_epi8(under, over));
  // A sum s, 128 x 255 smaller than it was, gives (s + 128 x 255) >> 8 = ((s + 128) >> 8) + 127: the rounding
  // multiply by 128 takes the first part, which lies in -127..127, and the 127 is added to each colour byte.
  const Block by128 = _mm256_set1_epi16(128);
  const Block rounded = _mm256_packs_epi16(_mm256_mulhrs_epi16(first, by128), _mm256_mulhrs_epi16(second, by128));
  return _mm256_add_epi8(rounded, inEachColor(127));
}

AVX2_ROW inline Block blendBlocks(Block under, Block over, const BlockWeights& weights) {
  return blendSignedBlocks(toSigned(under), toSigned(over), weights);
}

// The weight of each pixel is byte weightByte of it, with the bits of `moved` flipped; the other bytes do not count.
// kPixelN is the byte that holds the weight of pixel N in each 128-bit half of the block.
template <int weightByte, uint8_t moved = 0>
AVX2_ROW inline BlockWeights spreadWeights(Block weights) {
  constexpr char kPixel0 = weightByte;
  constexpr char kPixel1 = weightByte + 4;
  constexpr char kPixel2 = weightByte + 8;
  constexpr char kPixel3 = weightByte + 12;
  const Block first = _mm256_setr_epi8(kPixel0, kPixel0, kPixel0, kPixel0, kPixel0, kPixel0, -1, -1,  //
                                       kPixel1, kPixel1, kPixel1, kPixel1, kPixel1, kPixel1, -1, -1,  //
                                       kPixel0, kPixel0, kPixel0, kPixel0, kPixel0, kPixel0, -1, -1,  //
                                       kPixel1, kPixel1, kPixel1, kPixel1, kPixel1, kPixel1, -1, -1);
  const Block second = _mm256_setr_epi8(kPixel2, kPixel2, kPixel2, kPixel2, kPixel2, kPixel2, -1, -1,  //
                                        kPixel3, kPixel3, kPixel3, kPixel3, kPixel3, kPixel3, -1, -1,  //
                                        kPixel2, kPixel2, kPixel2, kPixel2, kPixel2, kPixel2, -1, -1,  //
                                        kPixel3, kPixel3, kPixel3, kPixel3, kPixel3, kPixel3, -1, -1);
  // Flipping the bits again gives w in the second of each colour pair, and flipping all of them 255 - w in the first.
  // A pixel's pairs are the 16-bit lanes of 64 bits, blue, green and red from the bottom, and alpha's stays (0, 0).
  constexpr uint64_t kColorPair = uint64_t{moved} << 8 | (kSolid ^ moved);
  constexpr uint64_t kInEachColorLane = 0x0000'0001'0001'0001;
  const Block flips = _mm256_set1_epi64x(static_cast<int64_t>(kColorPair * kInEachColorLane));
  return {_mm256_xor_si256(_mm256_shuffle_epi8(weights, first), flips),
          _mm256_xor_si256(_mm256_shuffle_epi8(weights, second), flips)};
}

// Stores blockAt(x) at each block of a row of at least one block, from start on. blockAt works each pixel from the
// pixels at its own x alone. The last block may overlap the block before it: it is worked first, from pixels that no
// block has written yet, so that a target row that is also a source comes out right. Its pixels are read only near
// the end of the row, since read at the start they would hold the row up while they came from memory. The row loops
// below take only rows of a block or more; the plain loops do shorter ones.
AVX2_ROW inline void workBlocks(Pixel* row, int start, int count, auto&& blockAt) {
  const int last = count - kBlockSize;
  int x = start;
  for (; x + kBlockSize <= last; x += kBlockSize) storeBlock(row + x, blockAt(x));
  const Block lastBlock = blockAt(last);
  if (x < last) storeBlock(row + x, blockAt(x));
  storeBlock(row + last, lastBlock);
}

// Under a wholly transparent pixel, each colour channel c becomes (c x 255) >> 8: c - 1, or 0.
AVX2_ROW inline Block underTransparent(Block under) {
  return _mm256_subs_epu8(_mm256_and_si256(under, allPixels(kColorBits)), inEachColor(1));
}

AVX2_ROW void underTransparentRow(Pixel* row, int count) {
  workBlocks(row, 0, count, [&](int x) AVX2_ROW { return underTransparent(loadBlock(row + x)); });
}

// Rows of a layer often begin with transparent pixels, and those of the text layer are mostly transparent all
// through: such blocks are passed over quickly, up to the first one that shows something or the one that overlaps
// the last block. Returns where it stopped.
AVX2_ROW inline int passTransparentBlocks(Pixel* row, const Pixel* source, int last) {
  int x = 0;
  for (; x + kBlockSize <= last && _mm256_testz_si256(loadBlock(source + x), alphaBits()); x += kBlockSize) {
    storeBlock(row + x, underTransparent(loadBlock(row + x)));
  }
  return x;
}

// The byte of a pixel that holds its alpha, and the one where the alpha, times the opacity, is left by the multiply
// of its 16-bit lane.
constexpr int kAlphaByte = 3;
constexpr int kScaledAlphaByte = kAlphaByte - 1;

template <bool scaled>
AVX2_ROW inline Block blendByAlphaBlocks(Block under, Block over, Block opacity) {
  if constexpr (!scaled) {
    // Taking the weights from the upper pixels as moved to signed, the processor reads those pixels as a part of the
    // move and needs no load of their own: a block costs two micro-operations fewer.
    const Block signedOver = toSigned(over);
    return blendSignedBlocks(toSigned(under), signedOver, spreadWeights<kAlphaByte, kFirstNegativeByte>(signedOver));
  }
  // The alpha in the top byte of a 16-bit lane, times the opacity, over 65536: (alpha x opacity) >> 8 in the lane's
  // lower byte.
  const Block alphas = _mm256_and_si256(over, alphaBits());
  return blendBlocks(under, over, spreadWeights<kScaledAlphaByte>(_mm256_mulhi_epu16(alphas, opacity)));
}

template <bool scaled>
AVX2_ROW void blendBlockRow(Pixel* row, const Pixel* source, const Pixel* sourceAhead, int count, uint32_t opacity) {
  const Block opacities = _mm256_set1_epi16(static_cast<int16_t>(opacity));
  workBlocks(row, passTransparentBlocks(row, source, count - kBlockSize), count, [&](int x) AVX2_ROW {
    __builtin_prefetch(sourceAhead + x);
    return blendByAlphaBlocks<scaled>(loadBlock(row + x), loadBlock(source + x), opacities);
  });
}

AVX2_ROW void blendRow(Pixel* row, const Pixel* source, const Pixel* sourceAhead, int count, uint32_t opacity) {
  if (opacity == kOpaque) {
    blendBlockRow<false>(row, source, sourceAhead, count, opacity);
  } else {
    blendBlockRow<true>(row, source, sourceAhead, count, opacity);
  }
}

// A weight that is the same for every pixel allows a blend with half the multiplies. The pixels are the unsigned
// bytes of the multiply-add and the weights (255 - w, w) the signed ones, where they read as (-(w + 1), w) for a
// small w and as (255 - w, w - 256) for a large one. So the sum comes out 256 times a channel of one picture
// smaller: of the first picture for a small weight, of the second for a large one. That picture, less its alpha,
// and the top byte of the sum add up to the blend. The top byte lies in -128..126, so packing it loses nothing.
AVX2_ROW inline Block crossfadeBlocks(Block from, Block to, Block leaning, const BlockWeights& weights) {
  const Block first = _mm256_srai_epi16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(from, to), weights.first), 8);
  const Block second = _mm256_srai_epi16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(from, to), weights.second), 8);
  return _mm256_add_epi8(_mm256_and_si256(leaning, allPixels(kColorBits)), _mm256_packs_epi16(first, second));
}

AVX2_ROW void crossfadeRow(Pixel* row, const Pixel* from, const Pixel* to, int count, uint8_t weight) {
  const BlockWeights weights = spreadWeights<0>(allPixels(weight));
  const auto fade = [&](auto leansToSecond) AVX2_ROW {
    workBlocks(row, 0, count, [&](int x) AVX2_ROW {
      const Block first = loadBlock(from + x);
      const Block second = loadBlock(to + x);
      return crossfadeBlocks(first, second, leansToSecond ? second : first, weights);
    });
  };
  if (weight < kFirstNegativeByte) {
    fade(std::false_type{});
  } else {
    fade(std::true_type{});
  }
}

AVX2_ROW inline Block blendThroughMask(Block under, Block over, Block mask, int level, MaskEdge edge) {
  const Block leads =
      _mm256_sub_epi32(_mm256_set1_epi32(level), _mm256_and_si256(mask, allPixels(makePixel({.b = kSolid}, 0))));
  const Block solid = allPixels(kSolid);
  const Block none = _mm256_setzero_si256();
  const Block weights = edge == MaskEdge::kHard ? _mm256_and_si256(_mm256_cmpgt_epi32(leads, none), solid)
                                                : _mm256_min_epi32(_mm256_max_epi32(leads, none), solid);
  return blendBlocks(under, over, spreadWeights<0>(weights));
}

AVX2_ROW void maskedRow(Pixel* row, const Pixel* from, const Pixel* to, const Pixel* mask, int count, int level,
                        MaskEdge edge) {
  workBlocks(row, 0, count, [&](int x) AVX2_ROW {
    return blendThroughMask(loadBlock(from + x), loadBlock(to + x), loadBlock(mask + x), level, edge);
  });
}

// Each channel c of a pixel, times its tint t, over 256: c moved up by 8 bits within a 16-bit lane, times t, over
// 65536.
AVX2_ROW inline Block multiplyBlock(Block pixels, Color tint) {
  // In the lanes of 16 bits: blue and green in the first of a pixel, red and alpha in the second.
  const Block blueAndRed = allPixels(makePixel({.r = tint.r, .b = tint.b}, 0));
  const Block greenAndNoAlpha = allPixels(tint.g);
  const Block greenAndAlphaBits = allPixels(makePixel({.g = kSolid}, kSolid));
  const Block lows = _mm256_mulhi_epu16(_mm256_slli_epi16(pixels, 8), blueAndRed);
  const Block highs = _mm256_mulhi_epu16(_mm256_and_si256(pixels, greenAndAlphaBits), greenAndNoAlpha);
  return _mm256_or_si256(lows, _mm256_slli_epi16(highs, 8));
}

AVX2_ROW void multiplyRow(Pixel* row, int count, Color tint) {
  workBlocks(row, 0, count, [&](int x) AVX2_ROW { return multiplyBlock(loadBlock(row + x), tint); });
}

}  // namespace avx2

const bool hasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif

void maskedRow(Pixel* row, const Pixel* from, const Pixel* to, const Pixel* mask, int count, int level, MaskEdge edge) {
#if HAS_AVX2_ROWS
  if (hasAvx2 && count >= avx2::kBlockSize) return avx2::maskedRow(row, from, to, mask, count, level, edge);
#endif
  for (int x = 0; x < count; ++x) row[x] = blendPixels(from[x], to[x], maskWeight(level, colorOf(mask[x]).b, edge));
}

void multiplyRow(Pixel* row, int count, Color tint) {
#if HAS_AVX2_ROWS
  if (hasAvx2 && count >= avx2::kBlockSize) return avx2::multiplyRow(row, count, tint);
#endif
  for (int x = 0; x < count; ++x) row[x] = multiplyPixel(row[x], tint);
}

void underTransparentRow(Pixel* row, int count) {
#if HAS_AVX2_ROWS
  if (hasAvx2 && count >= avx2::kBlockSize) return avx2::underTransparentRow(row, count);
#endif
  for (int x = 0; x < count; ++x) row[x] = blendPixels(row[x], 0, 0);
}

void blendRow(Pixel* row, const Pixel* source, const Pixel* sourceAhead, int count, uint32_t opacity) {
#if HAS_AVX2_ROWS
  if (hasAvx2 && count >= avx2::kBlockSize) return avx2::blendRow(row, source, sourceAhead, count, opacity);
#endif
  for (int x = 0; x < count; ++x) row[x] = blendByAlpha(row[x], source[x], opacity);
}

void crossfadeRow(Pixel* row, const Pixel* from, const Pixel* to, int count, uint8_t weight) {
#if HAS_AVX2_ROWS
  if (hasAvx2 && count >= avx2::kBlockSize) return avx2::crossfadeRow(row, from, to, count, weight);
#endif
  for (int x = 0; x < count; ++x) row[x] = blendPixels(from[x], to[x], weight);
}

// How many rows of an area are worked as one run of pixels: all of them where they follow each other in memory in
// every surface, as they do where the area is as wide as each. The end of a row costs a call and a mispredicted
// branch, which is about a twentieth of the blend of a row of the screen.
int rowsPerRun(const Rect& area, std::initializer_list<const SDL_Surface*> surfaces) {
  const bool follow =
      std::ranges::all_of(surfaces, [&area](const SDL_Surface* surface) { return surface->w == area.w; });
  return follow ? std::max(area.h, 1) : 1;
}

void forEachRun(SDL_Surface& target, const Rect& rect, auto&& process) {
  const Rect area = clipRect(rect, boundsOf(target));
  const int rows = rowsPerRun(area, {&target});
  for (int y = area.y; y < area.bottom(); y += rows) process(rowOf(target, y) + area.x, area.w * rows);
}

}  // namespace

void blendRect(SDL_Surface& target, const Rect& clip, Point to, const SDL_Surface& source, const Rect& from,
               int opacity, Rows visible) {
  const Transfer transfer = clipTransfer(clipRect(clip, boundsOf(target)), to, source, from);
  const Rect area = transfer.area;
  const Point start = transfer.start;
  const int rows = rowsPerRun(area, {&target, &source});
  // Works the runs of the area's rows from top to bottom, which are counted from the area's top.
  const auto forEachRunOf = [&](int top, int bottom, auto&& process) {
    for (int y = top; y < bottom; y += rows) {
      process(rowOf(target, area.y + y) + area.x, y, area.w * std::min(rows, bottom - y));
    }
  };
  const int top = std::clamp(visible.top - start.y, 0, area.h);
  const int bottom = std::clamp(visible.bottom - start.y, top, area.h);
  const auto underTransparentRun = [](Pixel* run, int, int count) { underTransparentRow(run, count); };
  forEachRunOf(0, top, underTransparentRun);
  // A layer is read once for each composition, mostly from memory, and the processor's own prefetching starts too
  // late for it: while a row is blended, a row further down the layer is asked for, about a screen's width of pixels
  // ahead, or the last row. In a run of rows, the pixels that many rows on are asked for, and the run's last rows
  // ask for their own.
  const int rowsAhead = std::max(1, kPrefetchPixels / std::max(area.w, 1));
  forEachRunOf(top, bottom, [&](Pixel* run, int y, int count) {
    const Pixel* sourceRun = rowOf(source, start.y + y) + start.x;
    if (count == area.w) {
      const Pixel* sourceRowAhead = rowOf(source, start.y + std::min(y + rowsAhead, area.h - 1)) + start.x;
      return blendRow(run, sourceRun, sourceRowAhead, count, opacity);
    }
    const int ahead = std::min(count, rowsAhead * area.w);
    const int early = count - ahead;
    blendRow(run, sourceRun, sourceRun + ahead, early, opacity);
    blendRow(run + early, sourceRun + early, sourceRun + early, ahead, opacity);
  });
  forEachRunOf(bottom, area.h, underTransparentRun);
}

void crossfade(SDL_Surface& target, const Rect& rect, const Fade& fade, uint8_t weight) {
  const Rect area = clipRect(rect, boundsOf(target));
  const int rows = rowsPerRun(area, {&target, &fade.from, &fade.to});
  for (int y = area.y; y < area.bottom(); y += rows) {
    crossfadeRow(rowOf(target, y) + area.x, rowOf(fade.from, y) + area.x, rowOf(fade.to, y) + area.x, area.w * rows,
                 weight);
  }
}

void fadeThroughMask(SDL_Surface& target, const Rect& rect, const Fade& fade, const SDL_Surface& mask, int level,
                     MaskEdge edge) {
  const Rect area = clipRect(rect, boundsOf(target));
  for (int y = area.y; y < area.bottom(); ++y) {
    for (int x = area.x; x < area.right();) {
      const int maskX = x % mask.w;
      const int count = std::min(mask.w - maskX, area.right() - x);
      maskedRow(rowOf(target, y) + x, rowOf(fade.from, y) + x, rowOf(fade.to, y) + x, rowOf(mask, y % mask.h) + maskX,
                count, level, edge);
      x += count;
    }
  }
}

void multiplyColors(SDL_Surface& target, const Rect& rect, Color tint) {
  forEachRun(target, rect, [tint](Pixel* row, int count) { multiplyRow(row, count, tint); });
}

void invertColors(SDL_Surface& target, const Rect& rect) {
  forEachRun(target, rect, [](Pixel* row, int count) {
    for (int x = 0; x < count; ++x) row[x] ^= kColorBits;
  });
}

void toMonochrome(SDL_Surface& target, const Rect& rect, const TintTable& tintTable) {
  forEachRun(target, rect, [&tintTable](Pixel* row, int count) {
    for (int x = 0; x < count; ++x) {
      const Color color = colorOf(row[x]);
      row[x] = tintTable[(color.r * kLumaRed + color.g * kLumaGreen + color.b * kLumaBlue) >> 8];
    }
  });
}

}  // namespace tarvelline
