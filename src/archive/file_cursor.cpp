/*
 * Reads at a given offset with pread, which leaves the file's own position alone, so cursors over
 * one file do not disturb each other.
 */
#include "archive/file_cursor.h"

#include <unistd.h>

namespace tarvelline {

size_t readAt(const FilePlace& place, std::span<uint8_t> buffer) {
  size_t done = 0;
  while (done < buffer.size()) {
    const auto offset = static_cast<off_t>(place.offset + done);
    const ssize_t count = pread(fileno(place.file), &buffer[done], buffer.size() - done, offset);
    // A failed read ends the loop just as the end of the file does; the bytes before it still
    // count.
    if (count <= 0) break;
    done += count;
  }
  if (place.keyTable) {
    for (uint8_t& byte : buffer.first(done)) byte = (*place.keyTable)[byte];
  }
  return done;
}

ByteView FileCursor::nextBlock() {
  const size_t count = readAt(place, readBuffer);
  place.offset += count;
  return {readBuffer.data(), count};
}

}  // namespace tarvelline
