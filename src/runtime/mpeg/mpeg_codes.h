// The variable-length codes of MPEG-1 video, with as much of their meaning as it takes to step over them.
#pragma once

#include <initializer_list>
#include <vector>

#include "runtime/mpeg/mpeg_bits.h"

namespace tarvelline {

class CodeTable {
 public:
  // Meanings other than a plain number.
  enum : int8_t { kInvalid = -1, kEscape = -2, kStuffing = -3, kEndOfBlock = -4 };

  // The meanings of codes of one length, from the highest code down without a gap.
  struct Row {
    int length;
    int highestCode;
    std::initializer_list<int> meanings;
  };

  // The longest codes come last.
  CodeTable(std::initializer_list<Row> rows);

  int take(MpegBits& bits) const {
    const Entry entry = entries[bits.peek(longest)];
    bits.skip(entry.length);
    return entry.meaning;
  }

 private:
  struct Entry {
    int8_t meaning = kInvalid;
    uint8_t length = 0;
  };

  int longest;
  std::vector<Entry> entries;
};

// What follows a macroblock's type.
enum MacroblockPart : int { kQuantiser = 1, kForward = 2, kBackward = 4, kPattern = 8, kIntra = 16 };

struct MpegCodes {
  // Also the codes of motion: 1 stands for 0, then 2 for -1, 3 for 1, 4 for -2 and so on.
  CodeTable addressIncrement;
  CodeTable macroblockType[3];  // in I, P and B pictures
  CodeTable codedBlockCount;
  CodeTable lumaDcBits;
  CodeTable chromaDcBits;
  // The zeros before a coefficient, whose sign follows.
  CodeTable zeroRun;
};

const MpegCodes& mpegCodes();

}  // namespace tarvelline
