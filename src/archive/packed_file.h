// One file of a game as it lies on the disk, loose or inside an archive. Every claimed length is checked here.
#pragma once

#include "archive/file_cursor.h"

namespace tarvelline {

struct PackedFile {
  FilePlace place;
  CompressionType type = CompressionType::kStored;  // an unknown one reads as stored
  uint64_t length = 0;
  uint64_t listedLength = 0;  // unpacked, for the types that have no header of their own

  // 0 when the file is unreadable: it claims more than kMaxFileSize, or a great length that its data cannot give.
  size_t unpackedLength() const;

  // Returns the number of bytes written, never more than unpackedLength().
  size_t unpack(std::span<uint8_t> buffer) const;
};

}  // namespace tarvelline
