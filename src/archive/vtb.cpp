#include "archive/vtb.h"

#include <algorithm>

#include "archive/bit_reader.h"

namespace tarvelline {
namespace {

constexpr size_t kPlanes = 3;
constexpr size_t kGroupSize = 4;

// Each group opens with a code for the width of its four fields.
constexpr int kCodeBits = 3;
constexpr int kRepeatCode = 0;
constexpr int kAbsoluteCode = 6;
constexpr int kNarrowCode = 7;
constexpr int kWidthOverCode = 2;

constexpr size_t kBmpHeaderSize = 54;
constexpr size_t kBmpInfoSize = 40;
constexpr size_t kBmpRowAlignment = 4;

struct Picture {
  uint64_t width;
  uint64_t height;

  uint64_t rowSize() const { return width * kPlanes + width % kBmpRowAlignment; }
  uint64_t fileSize() const { return kBmpHeaderSize + height * rowSize(); }
};

Picture readHeader(BitReader& bits) { return {.width = bits.readBE16(), .height = bits.readBE16()}; }

void writeBmpHeader(const Picture& picture, uint8_t* out) {
  std::fill_n(out, kBmpHeaderSize, 0);
  const auto put = [&out](size_t size, uint64_t value) {
    for (; size > 0; --size, value >>= CHAR_BIT) *out++ = static_cast<uint8_t>(value);
  };
  put(1, 'B');
  put(1, 'M');
  put(4, picture.fileSize());
  put(4, 0);  // reserved
  put(4, kBmpHeaderSize);
  put(4, kBmpInfoSize);
  put(4, picture.width);
  put(4, picture.height);
  put(2, 1);  // the colours are interleaved in one plane
  put(2, kPlanes * CHAR_BIT);
  put(4, 0);  // no compression
  put(4, picture.fileSize() - kBmpHeaderSize);
}

// The fields 0, 1, 2, 3, 4... stand for 0, +1, -1, +2, -2...
constexpr uint32_t differenceOf(uint32_t field) { return ((field >> 1) ^ ((field & 1) - 1)) + 1; }

// The last group may write up to three values beyond the count.
void decodePlane(BitReader& source, uint8_t* values, size_t count) {
  BitReader bits = source;  // a local copy cannot be aliased by the bytes written
  uint8_t value = values[0] = bits.readByte();
  for (size_t done = 1; done < count; done += kGroupSize) {
    const std::span<uint8_t, kGroupSize> group(values + done, kGroupSize);
    const uint32_t code = bits.readBits(kCodeBits);
    if (code == kRepeatCode) {
      std::ranges::fill(group, value);
    } else if (code == kAbsoluteCode) {
      for (uint8_t& out : group) out = value = bits.readByte();
    } else {
      const int width = code == kNarrowCode ? 1 + bits.readBits(1) : code + kWidthOverCode;
      for (uint8_t& out : group) out = value += differenceOf(bits.readBits(width));
    }
  }
  source = bits;
}

// A plane snakes down from the top left; a BMP file has its bottom row first.
void placePlane(Picture picture, const uint8_t* values, uint8_t* pixels) {
  for (size_t y = 0; y < picture.height; ++y, values += picture.width) {
    uint8_t* row = pixels + (picture.height - 1 - y) * picture.rowSize();
    if (y % 2 == 0) {
      for (size_t x = 0; x < picture.width; ++x) row[x * kPlanes] = values[x];
    } else {
      for (size_t x = 0; x < picture.width; ++x) row[x * kPlanes] = values[picture.width - 1 - x];
    }
  }
}

void writeBmp(const Picture& picture, BitReader& bits, uint8_t* out) {
  writeBmpHeader(picture, out);
  const size_t count = picture.width * picture.height;
  if (count == 0) return;

  // Kept for the next picture, which is most often of the same size.
  thread_local Bytes values;
  if (values.size() < count + kGroupSize) values.resize(count + kGroupSize);
  for (size_t plane = 0; plane < kPlanes; ++plane) {
    decodePlane(bits, values.data(), count);
    placePlane(picture, values.data(), out + kBmpHeaderSize + plane);
  }
}

}  // namespace

uint64_t vtbUnpackedLength(const FilePlace& place) {
  FileCursor cursor(place);
  BitReader bits(cursor);
  const Picture picture = readHeader(bits);
  return bits.ranOut() ? 0 : picture.fileSize();
}

size_t unpackVtb(const FilePlace& place, std::span<uint8_t> buffer) {
  FileCursor cursor(place);
  BitReader bits(cursor);
  const Picture picture = readHeader(bits);
  if (buffer.size() >= picture.fileSize()) {
    writeBmp(picture, bits, buffer.data());
    return picture.fileSize();
  }
  Bytes whole(picture.fileSize());
  writeBmp(picture, bits, whole.data());
  std::copy_n(whole.begin(), buffer.size(), buffer.begin());
  return buffer.size();
}

}  // namespace tarvelline
