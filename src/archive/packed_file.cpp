#include "archive/packed_file.h"

#include <algorithm>

#include "archive/lzss.h"
#include "archive/vtb.h"
#include "archive/zpk.h"
#include "base/game_folder.h"

namespace tarvelline {
namespace {

// A claim up to this length is cheap to believe, and lets a file that is cut short give what it has.
constexpr uint64_t kTrustedLength = uint64_t{16} << 20;

// Neither VTB nor LZSS can pack this well; bzip2 can.
constexpr uint64_t kSuspectRatio = 16;

uint64_t probeUnpackedLength(const PackedFile& file) {
  if (file.type == CompressionType::kVtb) return vtbUnpackedLength(file.place);
  if (file.type == CompressionType::kZpk) return zpkUnpackedLength(file.place);
  return file.listedLength;
}

bool isBelievable(const PackedFile& file, uint64_t claim) {
  if (claim <= kTrustedLength) return true;
  if (claim > kMaxFileSize) return false;

  const uint64_t end = fileLength(file.place.file);
  const uint64_t present = std::min(file.length, end - std::min(end, file.place.offset));
  if (claim <= present * kSuspectRatio) return true;
  return file.type == CompressionType::kZpk && zpkStreamHolds(file.place, claim);
}

}  // namespace

size_t PackedFile::unpackedLength() const {
  const uint64_t claim = probeUnpackedLength(*this);
  return isBelievable(*this, claim) ? claim : 0;
}

size_t PackedFile::unpack(std::span<uint8_t> buffer) const {
  buffer = clipped(buffer, unpackedLength());
  if (buffer.empty()) return 0;

  switch (type) {
    case CompressionType::kVtb:
      return unpackVtb(place, buffer);
    case CompressionType::kLzss:
      return unpackLzss(place, buffer);
    case CompressionType::kZpk:
      return unpackZpk(place, buffer);
    default:
      return readAt(place, clipped(buffer, length));
  }
}

}  // namespace tarvelline
