/*
 * Reads the length through a cursor and the key table, but lets libbz2 read the stream straight
 * from the file, without the table. Checking and unpacking share one loop, inflate(), and differ
 * only in where the pieces go: over one another in a scratch array, or one after another in the
 * caller's buffer.
 */
#include "archive/zpk.h"

#include <bzlib.h>

#include <algorithm>

#include "archive/bit_reader.h"
#include "base/console.h"
#include "base/handle.h"

namespace tarvelline {
namespace {

constexpr size_t kHeaderSize = 4;
constexpr size_t kPieceSize = 4096;

void closeStream(BZFILE* stream) { BZ2_bzReadClose(nullptr, stream); }

// Unpacks up to `length` bytes, each piece to where `pieceAt` says for its offset. A piece that fails does not count.
size_t inflate(const FilePlace& place, size_t length, auto pieceAt) {
  // An error left on the file by an earlier read would make BZ2_bzReadOpen refuse it.
  std::clearerr(place.file);
  if (fseeko(place.file, static_cast<off_t>(place.offset + kHeaderSize), SEEK_SET) != 0) return 0;

  int status = BZ_OK;
  const Handle<BZFILE, closeStream> stream(
      BZ2_bzReadOpen(&status, place.file, /*verbosity=*/0, /*small=*/0, nullptr, 0));
  size_t done = 0;
  // The last piece of a stream arrives together with BZ_STREAM_END, so it is added before the loop
  // stops. A length of 5000 takes pieces of 4096 and 904 bytes.
  while (status == BZ_OK && done < length) {
    done += BZ2_bzRead(&status, stream.get(), pieceAt(done), static_cast<int>(std::min(length - done, kPieceSize)));
  }
  return done;
}

}  // namespace

uint64_t zpkUnpackedLength(const FilePlace& place) {
  FileCursor cursor(place);
  BitReader bits(cursor);
  const uint32_t length = bits.readBE32();
  return bits.ranOut() ? 0 : length;
}

bool zpkStreamHolds(const FilePlace& place, uint64_t length) {
  std::array<uint8_t, kPieceSize> scratch;
  return inflate(place, length, [&](size_t) { return scratch.data(); }) == length;
}

size_t unpackZpk(const FilePlace& place, std::span<uint8_t> buffer) {
  if (place.keyTable) printError("may not decode ZPK with key_table enabled.\n");
  const size_t length = clipped(buffer, zpkUnpackedLength(place)).size();
  return inflate(place, length, [&](size_t offset) { return &buffer[offset]; });
}

}  // namespace tarvelline
