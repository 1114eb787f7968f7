// Takes bits and big-endian numbers from a file, most significant bit first.
#pragma once

#include <climits>
#include <cstdint>

#include "archive/file_cursor.h"

namespace tarvelline {

// All inline and apart from the cursor's buffer, so that an unpacker's loop keeps it in registers.
class BitReader {
 public:
  explicit BitReader(FileCursor& source) : cursor(&source) {}

  // From 1 to 32 bits. Those beyond the end of the file are 0.
  uint32_t readBits(int count) {
    if (held < count) refill();
    const auto value = static_cast<uint32_t>(window >> (kWindowBits - count));
    window <<= count;
    held -= count;
    return value;
  }

  uint8_t readByte() { return readBits(CHAR_BIT); }
  uint16_t readBE16() { return readBits(2 * CHAR_BIT); }
  uint32_t readBE32() { return readBits(4 * CHAR_BIT); }

  // More bits have been taken than the file has.
  bool ranOut() const { return held < 0; }

 private:
  static constexpr int kWindowBits = 64;

  [[gnu::always_inline]] void refill() {
    if (ranOut()) return;
    for (; held <= kWindowBits - CHAR_BIT; held += CHAR_BIT) {
      if (block.empty()) block = cursor->nextBlock();
      if (block.empty()) return;
      window |= uint64_t{block.front()} << (kWindowBits - CHAR_BIT - held);
      block = block.subspan(1);
    }
  }

  FileCursor* cursor;
  ByteView block;
  uint64_t window = 0;  // the next bit is the highest
  int64_t held = 0;
};

}  // namespace tarvelline
