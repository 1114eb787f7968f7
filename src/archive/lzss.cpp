#include "archive/lzss.h"

#include <algorithm>

#include "archive/bit_reader.h"

namespace tarvelline {
namespace {

constexpr size_t kRingSize = 256;
constexpr size_t kRingStart = 239;
constexpr int kCountBits = 4;
constexpr size_t kShortestCopy = 2;

}  // namespace

// The output serves as the ring: a position in the ring is a distance back, and all before the start is 0.
size_t unpackLzss(const FilePlace& place, std::span<uint8_t> buffer) {
  FileCursor cursor(place);
  BitReader bits(cursor);
  size_t done = 0;
  while (done < buffer.size()) {
    const bool isLiteral = bits.readBits(1);
    const uint8_t byte = bits.readByte();
    const size_t count = isLiteral ? 1 : bits.readBits(kCountBits) + kShortestCopy;
    if (bits.ranOut()) break;

    if (isLiteral) {
      buffer[done++] = byte;
      continue;
    }
    const size_t distance = (kRingStart + done - byte - 1) % kRingSize + 1;
    for (const size_t end = std::min(done + count, buffer.size()); done < end; ++done) {
      buffer[done] = done < distance ? 0 : buffer[done - distance];
    }
  }
  return done;
}

}  // namespace tarvelline
