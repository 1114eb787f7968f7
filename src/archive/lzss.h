// LZSS: a bit stream of literal bytes and of copies from a ring of the last 256 bytes.
#pragma once

#include "archive/file_cursor.h"

namespace tarvelline {

// Goes on until the buffer is full or the file ends, and returns the number of bytes written.
size_t unpackLzss(const FilePlace& place, std::span<uint8_t> buffer);

}  // namespace tarvelline
