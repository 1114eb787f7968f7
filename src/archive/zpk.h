// ZPK: the unpacked length, then a bzip2 stream. The key table applies to the length only.
#pragma once

#include "archive/file_cursor.h"

namespace tarvelline {

// According to the header; 0 when the header is cut short.
uint64_t zpkUnpackedLength(const FilePlace& place);

// Whether the stream really unpacks to that many bytes. It takes the time of unpacking, but not the memory.
bool zpkStreamHolds(const FilePlace& place, uint64_t length);

// Goes on until the buffer is full, the header's length is reached or the stream ends or fails. Returns the number of
// bytes written.
size_t unpackZpk(const FilePlace& place, std::span<uint8_t> buffer);

}  // namespace tarvelline
