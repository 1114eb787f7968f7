// VTB: a picture packed as three planes of differences between neighbouring pixels. It unpacks to a 24-bit BMP file.
#pragma once

#include "archive/file_cursor.h"

namespace tarvelline {

// The length of the BMP file according to the header; 0 when the header is cut short.
uint64_t vtbUnpackedLength(const FilePlace& place);

// Writes as much of the BMP file as the buffer holds and returns that length. Where the data ends early, the last
// value fills the rest of the plane. The caller has checked that the unpacked length is a reasonable one.
size_t unpackVtb(const FilePlace& place, std::span<uint8_t> buffer);

}  // namespace tarvelline
