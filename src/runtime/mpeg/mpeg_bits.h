// Walks the bits of MPEG data in memory, most significant first.
#pragma once

#include <climits>

#include "base/bytes.h"

namespace tarvelline {

class MpegBits {
 public:
  explicit MpegBits(ByteView bytes) : data(bytes) {}

  // From 0 to 24 bits. Those beyond the end are 0.
  int peek(int count) const {
    const size_t at = position / CHAR_BIT;
    const uint32_t word = at + sizeof word <= data.size() ? wordAt(data.data() + at) : lastWord(at);
    return static_cast<int>(uint64_t{word << position % CHAR_BIT} << count >> 32);
  }

  void skip(int count) { position += count; }

  int take(int count) {
    const int value = peek(count);
    skip(count);
    return value;
  }

  bool takeFlag() { return take(1) != 0; }

  // May be more than there are.
  size_t bytesTaken() const { return (position + CHAR_BIT - 1) / CHAR_BIT; }

 private:
  static uint32_t wordAt(const uint8_t* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
  }

  uint32_t lastWord(size_t at) const {
    uint8_t padded[sizeof(uint32_t)] = {};
    for (size_t i = 0; i < sizeof padded && at + i < data.size(); ++i) padded[i] = data[at + i];
    return wordAt(padded);
  }

  ByteView data;
  size_t position = 0;
};

}  // namespace tarvelline
