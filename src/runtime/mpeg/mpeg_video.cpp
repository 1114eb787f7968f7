#include "runtime/mpeg/mpeg_video.h"

#include <algorithm>
#include <utility>

#include "base/numbers.h"
#include "runtime/mpeg/mpeg_slice.h"

namespace tarvelline {
namespace {

enum PartId : uint8_t {
  kPicture = 0x00,
  kFirstSlice = 0x01,
  kLastSlice = 0xAF,
  kSequence = 0xB3,
  kExtension = 0xB5,
  kGroup = 0xB8,
};
constexpr size_t kPartHeaderBytes = 4;
constexpr int kMacroblockPixels = 16;

// The library reads some hundred bytes ahead, and stops as soon as that meets the end.
constexpr size_t kEndPadding = 2048;

using Part = std::span<uint8_t>;

void blank(Part part) { std::fill(part.begin(), part.end(), 0); }

class VideoTidier {
 public:
  void tidyPart(Part part) {
    const uint8_t id = part[kStartCode.size()];
    const bool slice = inRange(id, kFirstSlice, kLastSlice);
    if (id == kPicture || id == kGroup || id == kSequence) endPicture();
    // Only MPEG-2 extends the sequence header.
    if (id == kExtension && previousId == kSequence && pictureCount == 0) mpeg2 = true;
    previousId = id;

    MpegBits bits(part.subspan(kPartHeaderBytes));
    const bool valid = slice ? inPicture && takeSlice(bits, picture, id - kFirstSlice) : takeHeader(id, bits);
    const size_t length = kPartHeaderBytes + bits.bytesTaken();
    if (!valid || length > part.size()) return blank(part);
    blank(part.subspan(length));
    if (id == kPicture) beginPicture(part);
    if (slice && !headerWithoutSlice.empty()) keepPicture();
  }

  void endPicture() {
    blank(std::exchange(headerWithoutSlice, {}));
    inPicture = false;
  }

  bool playable() const { return pictureCount > 0 && !mpeg2; }

 private:
  void beginPicture(Part header) {
    headerWithoutSlice = header;
    inPicture = true;
  }

  void keepPicture() {
    headerWithoutSlice = {};
    ++pictureCount;
    if (picture.type != PictureType::kB) ++referenceCount;
  }

  bool takeHeader(uint8_t id, MpegBits& bits) {
    constexpr int kGroupBits = 27;
    if (id == kSequence) return takeSequenceHeader(bits);
    if (id == kPicture) return takePictureHeader(bits);
    bits.skip(kGroupBits);
    return id == kGroup;
  }

  // The library sizes its buffers once, so a later header has to agree with the first.
  bool takeSequenceHeader(MpegBits& bits) {
    constexpr int kSizeBits = 12;
    constexpr int kCodeBits = 4;
    constexpr int kFrameRateCodes = 8;
    constexpr int kBufferingBits = 30;
    constexpr int kMatrixBits = 64 * CHAR_BIT;
    const int newWidth = bits.take(kSizeBits);
    const int newHeight = bits.take(kSizeBits);
    bits.skip(kCodeBits);  // the shape of a pixel
    if (newWidth == 0 || newHeight == 0 || !inRange(bits.take(kCodeBits), 1, kFrameRateCodes)) return false;
    bits.skip(kBufferingBits);
    for (int matrix = 0; matrix < 2; ++matrix)
      if (bits.takeFlag()) bits.skip(kMatrixBits);

    if (width != 0) return newWidth == width && newHeight == height;
    width = newWidth;
    height = newHeight;
    picture.columns = (width + kMacroblockPixels - 1) / kMacroblockPixels;
    picture.rows = (height + kMacroblockPixels - 1) / kMacroblockPixels;
    return true;
  }

  bool takePictureHeader(MpegBits& bits) {
    constexpr int kNumberBits = 10;
    constexpr int kCodeBits = 3;
    constexpr int kDelayBits = 16;
    bits.skip(kNumberBits);
    const int type = bits.take(kCodeBits);
    bits.skip(kDelayBits);

    // An I picture builds on no other, a P picture on one and a B picture on two, each with motion of its own.
    const int references = type - 1;
    if (!inRange(references, 0, std::min(referenceCount, 2))) return false;
    picture.type = static_cast<PictureType>(type);
    for (MotionCoding& coding : std::span(picture.motion).first(references)) {
      coding.wholePixels = bits.takeFlag();
      coding.extraBits = bits.take(kCodeBits) - 1;
      if (coding.extraBits < 0) return false;
    }
    skipExtraInformation(bits);
    return true;
  }

  int width = 0;
  int height = 0;
  PictureLayout picture;
  bool inPicture = false;
  Part headerWithoutSlice;
  int pictureCount = 0;
  int referenceCount = 0;
  uint8_t previousId = kPicture;
  bool mpeg2 = false;
};

// Drops what comes before the first sequence header.
void dropLead(Bytes& stream) {
  const size_t lead = std::min(asText(stream).find(kSequenceStart), stream.size());
  stream.erase(stream.begin(), stream.begin() + static_cast<ptrdiff_t>(lead));
}

}  // namespace

Bytes tidyMpegVideo(Bytes stream) {
  dropLead(stream);
  VideoTidier tidier;
  Part rest = stream;
  while (rest.size() >= kPartHeaderBytes) {
    const size_t length = std::min(asText(rest).find(kStartCode, kPartHeaderBytes), rest.size());
    tidier.tidyPart(rest.first(length));
    // Nothing can be checked against a first header that is itself damaged.
    if (stream[kStartCode.size()] != kSequence) return {};
    rest = rest.subspan(length);
  }
  blank(rest);
  tidier.endPicture();
  if (!tidier.playable()) return {};
  stream.resize(stream.size() + kEndPadding);
  return stream;
}

}  // namespace tarvelline
