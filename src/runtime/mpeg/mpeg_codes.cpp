/*
 * Spells out the variable-length codes as rows of equal length, and expands each table into an
 * array indexed with the next bits of the stream. One lookup then gives both the meaning of a code
 * and its true length. The tables are built together on the first call of mpegCodes and shared
 * from then on.
 */
#include "runtime/mpeg/mpeg_codes.h"

#include <algorithm>

namespace tarvelline {
namespace {

CodeTable addressIncrements() {
  return {
      {1, 0b1, {1}},
      {3, 0b11, {2, 3}},
      {4, 0b11, {4, 5}},
      {5, 0b11, {6, 7}},
      {7, 0b111, {8, 9}},
      {8, 0b1011, {10, 11, 12, 13, 14, 15}},
      {10, 0b10111, {16, 17, 18, 19, 20, 21}},
      {11, 0b100011, {22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}},
      {11, 0b1111, {CodeTable::kStuffing}},
      {11, 0b1000, {CodeTable::kEscape}},
  };
}

CodeTable intraTypes() { return {{1, 0b1, {kIntra}}, {2, 0b1, {kQuantiser | kIntra}}}; }

// Within a row the codes count down: the five-bit row gives 00011 to a plain intra macroblock,
// 00010 to the meaning after it and 00001 to the last.
CodeTable predictedTypes() {
  return {
      {1, 0b1, {kForward | kPattern}},
      {2, 0b1, {kPattern}},
      {3, 0b1, {kForward}},
      {5, 0b11, {kIntra, kQuantiser | kForward | kPattern, kQuantiser | kPattern}},
      {6, 0b1, {kQuantiser | kIntra}},
  };
}

CodeTable bidirectionalTypes() {
  return {
      {2, 0b11, {kForward | kBackward | kPattern, kForward | kBackward}},
      {3, 0b11, {kBackward | kPattern, kBackward}},
      {4, 0b11, {kForward | kPattern, kForward}},
      {5, 0b11, {kIntra, kQuantiser | kForward | kBackward | kPattern}},
      {6, 0b11, {kQuantiser | kForward | kPattern, kQuantiser | kBackward | kPattern, kQuantiser | kIntra}},
  };
}

// Tells how many blocks follow, not which ones, so many codes share a number. That is enough
// because blocks outside intra macroblocks are all read alike.
CodeTable codedBlockCounts() {
  return {
      {3, 0b111, {4}},
      {4, 0b1101, {1, 1, 1, 1}},
      {5, 0b10011, {2, 2, 2, 2, 3, 3, 3, 3, 1, 5, 1, 5}},
      {6, 0b1111, {2, 2, 2, 6}},
      {7, 0b10111, {2, 2, 2, 2, 2, 2, 2, 2}},
      {8, 0b11111, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4}},
      {9, 0b111, {5, 5, 5, 5, 4, 4}},
  };
}

CodeTable lumaDcSizes() {
  return {{2, 0b1, {2, 1}},  {3, 0b110, {4, 3, 0}}, {4, 0b1110, {5}},
          {5, 0b11110, {6}}, {6, 0b111110, {7}},    {7, 0b1111110, {8}}};
}

CodeTable chromaDcSizes() {
  return {{2, 0b10, {2, 1, 0}}, {3, 0b110, {3}},     {4, 0b1110, {4}},    {5, 0b11110, {5}},
          {6, 0b111110, {6}},   {7, 0b1111110, {7}}, {8, 0b11111110, {8}}};
}

// Codes that differ just in the size of the coefficient repeat the same run.
CodeTable zeroRuns() {
  return {
      {2, 0b11, {0, CodeTable::kEndOfBlock}},
      {3, 0b11, {1}},
      {4, 0b101, {2, 0}},
      {5, 0b111, {3, 4, 0}},
      {6, 0b111, {5, 1, 6, 7}},
      {6, 0b1, {CodeTable::kEscape}},
      {7, 0b111, {8, 0, 9, 2}},
      {8, 0b100111, {10, 0, 1, 3, 11, 12, 0, 13}},
      {10, 0b1111, {4, 14, 15, 1, 2, 0, 5, 16}},
      {12, 0b11111, {17, 6, 0, 3, 1, 18, 19, 0, 20, 21, 7, 2, 0, 4, 8, 0}},
      {13, 0b11111, {22, 23, 24, 25, 26, 0, 0, 0, 0, 1, 1, 2, 3, 5, 9, 10}},
      {14, 0b11111, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {15, 0b11111, {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {16, 0b11111, {27, 28, 29, 30, 31, 11, 12, 13, 14, 15, 16, 6, 1, 1, 1, 1}},
  };
}

}  // namespace

// Gives the same entry to every index that begins with the code. In an 11-bit table the 3-bit code
// 011 leaves 8 spare bits, so it fills entries 768 to 1023. Indices that no code reaches keep
// kInvalid and length 0. The last row sets the table's size, so a longer row before it would make
// the shift negative.
CodeTable::CodeTable(std::initializer_list<Row> rows)
    : longest(std::rbegin(rows)->length), entries(size_t{1} << longest) {
  for (const Row& row : rows) {
    const int spareBits = longest - row.length;
    int code = row.highestCode;
    for (const int meaning : row.meanings) {
      const Entry entry{static_cast<int8_t>(meaning), static_cast<uint8_t>(row.length)};
      std::fill_n(&entries[code-- << spareBits], 1 << spareBits, entry);
    }
  }
}

const MpegCodes& mpegCodes() {
  static const MpegCodes codes{addressIncrements(), {intraTypes(), predictedTypes(), bidirectionalTypes()},
                               codedBlockCounts(),  lumaDcSizes(),
                               chromaDcSizes(),     zeroRuns()};
  return codes;
}

}  // namespace tarvelline
