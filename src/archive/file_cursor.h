// Reads an open file from some offset on, through the key table. Each cursor has its own position.
#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

#include "archive/base_reader.h"

namespace tarvelline {

// Where some data begins, and how its bytes are mapped.
struct FilePlace {
  std::FILE* file = nullptr;
  uint64_t offset = 0;
  const KeyTable* keyTable = nullptr;  // none leaves the bytes as they are
};

inline std::span<uint8_t> clipped(std::span<uint8_t> buffer, uint64_t limit) {
  return buffer.first(std::min<uint64_t>(buffer.size(), limit));
}

// Returns the number of bytes read: fewer than the buffer holds when the file ends.
size_t readAt(const FilePlace& place, std::span<uint8_t> buffer);

class FileCursor {
 public:
  explicit FileCursor(const FilePlace& start) : place(start) {}

  // Valid until the next call; empty at the end of the file.
  ByteView nextBlock();

 private:
  static constexpr size_t kBlockSize = 4096;

  FilePlace place;
  std::array<uint8_t, kBlockSize> readBuffer;
};

}  // namespace tarvelline
