/*
 * Tests PackedFile, which reports the unpacked length of data lying in a file and unpacks it into
 * a buffer. Streams spelled out bit by bit fix the VTB and LZSS formats, and varied pictures are
 * packed and unpacked again in each format. The fixture writes the data to a temporary file and
 * keeps that file open for the PackedFile it returns. The last tests bound the lengths: one that
 * the data could not produce is reported as 0, one that it could is believed.
 */
#include <gmock/gmock.h>

#include <random>

#include "archive/packed_file.h"
#include "support/archive_packers.h"
#include "support/temp_folder.h"

namespace tarvelline {
namespace {

using enum CompressionType;
using testing::ElementsAre;

constexpr size_t kBmpHeaderSize = 54;

// Spaces only set the fields apart. The last byte is filled up with zeros.
Bytes fromBits(Bytes bytes, std::string_view bits) {
  int count = 0;
  for (const char bit : bits) {
    if (bit == ' ') continue;
    if (count % 8 == 0) bytes.push_back(0);
    // The highest bit of a byte is filled first: "101" gives A0.
    bytes.back() |= (bit - '0') << (7 - count++ % 8);
  }
  return bytes;
}

Bytes withHeader(uint32_t header, Bytes data) {
  // The header replaces the first four bytes instead of going before them, high byte first;
  // shorter data is first filled up with zeros.
  data.resize(std::max(data.size(), sizeof header));
  for (size_t i = 0; i < sizeof header; ++i) data[i] = header >> (24 - 8 * i);
  return data;
}

// Stretches of every roughness, from flat to pure noise.
Bytes variedBytes(size_t count) {
  std::minstd_rand random(1);
  Bytes bytes(count);
  for (size_t i = 1; i < count; ++i) {
    // The spread doubles every 50 bytes from 1 to 256 and then starts over. A spread of 1 adds 0,
    // so that stretch is flat.
    const unsigned spread = 1 << (i / 50 % 9);
    bytes[i] = bytes[i - 1] + random() % spread - spread / 2;
  }
  return bytes;
}

Bytes variedBmp(int width, int height) {
  // Each pixel takes three values from its place on, so the last one needs two beyond the picture.
  const Bytes values = variedBytes(width * height + 2);
  return plainBmp(width, height, [&](int x, int y) {
    const uint8_t* value = &values[y * width + x];
    return value[0] << 16 | (255 - value[1]) << 8 | value[2];
  });
}

class Unpacking : public testing::Test {
 protected:
  PackedFile onDisk(CompressionType type, ByteView data, uint64_t listedLength = 0) {
    folder.write("data", data);
    // The fixture owns the file and replaces it here, so a PackedFile is usable only until the
    // next onDisk().
    file = folder.openUnderRoot("data");
    return {{file.get()}, type, data.size(), listedLength};
  }

  Bytes unpacked(CompressionType type, ByteView data, uint64_t listedLength = 0) {
    const PackedFile packed = onDisk(type, data, listedLength);
    Bytes buffer(packed.unpackedLength() + 100);
    buffer.resize(packed.unpack(buffer));
    return buffer;
  }

  TempFolder folder;
  FilePtr file;
};

TEST_F(Unpacking, VtbOfOnePixelGivesAWholeBmpFile) {
  Bytes expected{'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0,  54, 0, 0, 0, 40, 0, 0, 0, 1,
                 0,   0,   0,  1, 0, 0, 0, 1, 0, 24, 0,  0, 0, 0, 0,  4, 0, 0, 0};
  expected.resize(kBmpHeaderSize);
  for (const uint8_t byte : {0x10, 0x20, 0x30, 0}) expected.push_back(byte);
  EXPECT_EQ(unpacked(kVtb, Bytes{0, 1, 0, 1, 0x10, 0x20, 0x30}), expected);
}

TEST_F(Unpacking, VtbDecodesEveryKindOfGroupAlongTheSnake) {
  const Bytes bmp = unpacked(kVtb, fromBits({0, 3, 0, 2},
                                            // 10; +1 0 +1 +1; -1 and three to drop
                                            "00001010  111 0 1 0 1 1  111 1 10 11 11 11"
                                            // 1; -3 +4 0 +2, wrapping both ways; repeated
                                            "00000001  001 110 111 000 011  000"
                                            // 0; four absolute values; +64 and three to drop
                                            "00000000  110 11111111 00000001 10000000 00000111"
                                            "          101 1111111 0000000 0000000 0000000"));
  // Two rows of 9 bytes are filled up to 12, and 54 + 24 = 78. The second plane decodes to 1 254 2
  // 2 4 4 and runs right along the top row, then back along the bottom one. A BMP begins with the
  // bottom row, so that plane reads 4 4 2 there.
  ASSERT_EQ(bmp.size(), 78);
  EXPECT_THAT(Bytes(bmp.begin() + kBmpHeaderSize, bmp.end()), ElementsAre(12, 4, 71, 13, 4, 7, 12, 2, 128, 0, 0, 0,  //
                                                                          10, 1, 0, 11, 254, 255, 11, 2, 1, 0, 0, 0));
}

TEST_F(Unpacking, LzssCopiesFromItsRing) {
  // A 1 is followed by a literal byte, a 0 by eight bits of position and four of length less 2.
  // Writing starts at 239, so this copy of 4 bytes from 239 goes on into bytes it has just written
  // itself.
  EXPECT_EQ(asText(unpacked(kLzss, fromBits({}, "1 01000001  0 11101111 0010"), 5)), "AAAAA");
  // The ring starts as zeros, also at the place about to be written.
  EXPECT_THAT(unpacked(kLzss, fromBits({}, "1 00000111  0 11110000 0000  0 11101110 0001"), 6),
              ElementsAre(7, 0, 0, 0, 7, 0));
  // "AB" and 17 more pass the ring's end, so the last copy reads positions 255, 0 and 1.
  EXPECT_EQ(asText(unpacked(kLzss, fromBits({}, "1 01000001  1 01000010  0 11101111 1111  0 11111111 0001"), 22)),
            "ABABABABABABABABABAABA");
}

TEST_F(Unpacking, ZpkStopsAtTheShorterOfHeaderAndStream) {
  const Bytes hello{0,    0,    0,    5,    0x42, 0x5A, 0x68, 0x39, 0x31, 0x41, 0x59, 0x26, 0x53, 0x59, 0x19,
                    0x31, 0x65, 0x3D, 0x00, 0x00, 0x00, 0x81, 0x00, 0x02, 0x44, 0xA0, 0x00, 0x21, 0x9A, 0x68,
                    0x33, 0x4D, 0x07, 0x33, 0x8B, 0xB9, 0x22, 0x9C, 0x28, 0x48, 0x0C, 0x98, 0xB2, 0x9E, 0x80};
  EXPECT_EQ(asText(unpacked(kZpk, hello)), "hello");
  EXPECT_EQ(asText(unpacked(kZpk, withHeader(100, hello))), "hello");
  EXPECT_EQ(asText(unpacked(kZpk, withHeader(2, hello))), "he");

  Bytes badChecksum = hello;
  badChecksum[14] ^= 1;
  EXPECT_EQ(asText(unpacked(kZpk, badChecksum)), "");
}

TEST_F(Unpacking, UndoesThePackers) {
  // Widths 1 to 4 need 1, 2, 3 and 0 bytes of row padding.
  for (const int width : {1, 2, 3, 4, 5, 322}) {
    for (const int height : {1, 2, 131}) {
      const Bytes bmp = variedBmp(width, height);
      for (const CompressionType type : {kStored, kVtb, kLzss, kZpk}) {
        EXPECT_TRUE(unpacked(type, pack(type, bmp), bmp.size()) == bmp)
            << width << 'x' << height << " as type " << static_cast<int>(type);
      }
    }
  }
}

TEST_F(Unpacking, FillsAShortBufferAndNoMore) {
  const Bytes bmp = variedBmp(9, 9);
  for (const CompressionType type : {kStored, kVtb, kLzss, kZpk}) {
    const PackedFile packed = onDisk(type, pack(type, bmp), bmp.size());
    for (size_t size = 0; size < bmp.size(); ++size) {
      Bytes buffer(bmp.size());
      ASSERT_EQ(packed.unpack(std::span(buffer).first(size)), size);
      Bytes expected(bmp.begin(), bmp.begin() + size);
      expected.resize(bmp.size());
      ASSERT_EQ(buffer, expected) << "type " << static_cast<int>(type);
    }
  }
}

TEST_F(Unpacking, GivesWhatDataCutShortHolds) {
  EXPECT_EQ(asText(unpacked(kStored, asBytes("abc"), 9)), "abc");
  EXPECT_EQ(asText(unpacked(kLzss, fromBits({}, "1 01000001  0 111011"), 9)), "A");
  // Missing bits read as zeros, which repeat the value before: the first plane stays at 255, the
  // other two at 0.
  EXPECT_EQ(unpacked(kVtb, Bytes{0, 4, 0, 2, 0xFF}), plainBmp(4, 2, [](int, int) { return 0x0000FF; }));
  EXPECT_EQ(onDisk(kVtb, Bytes{0, 4, 1}).unpackedLength(), 0);
  EXPECT_EQ(onDisk(kZpk, Bytes{0, 0, 1}).unpackedLength(), 0);
}

TEST_F(Unpacking, RefusesAbsurdLengths) {
  const Bytes stream = pack(kZpk, asBytes("tiny"));
  // 21846 rows of 196608 bytes are 131072 more than 2^32, so a 32-bit product would pass for a
  // small picture.
  EXPECT_EQ(onDisk(kVtb, withHeader(65535u << 16 | 21846, stream)).unpackedLength(), 0);  // wraps 32 bits
  EXPECT_EQ(onDisk(kZpk, withHeader(UINT32_MAX, stream)).unpackedLength(), 0);

  // Within the limit, but far more than the data can give.
  EXPECT_EQ(onDisk(kVtb, withHeader(10000 << 16 | 10000, stream)).unpackedLength(), 0);
  for (const CompressionType type : {kStored, kLzss, kZpk}) {
    PackedFile packed = onDisk(type, withHeader(kMaxFileSize, stream), kMaxFileSize);
    packed.length = kMaxFileSize;
    Bytes buffer(4);
    EXPECT_EQ(packed.unpackedLength(), 0);
    EXPECT_EQ(packed.unpack(buffer), 0);
  }
}

TEST_F(Unpacking, BelievesAGreatLengthThatTheDataCanGive) {
  constexpr size_t kLength = 17'000'000;
  EXPECT_EQ(onDisk(kZpk, pack(kZpk, Bytes(kLength))).unpackedLength(), kLength);

  // At their densest, LZSS has 13 bits for 17 bytes and VTB has 3 bits for 4.
  EXPECT_EQ(onDisk(kLzss, Bytes(kLength / 17 * 13 / 8), kLength).unpackedLength(), kLength);
  // Eight million pixels in three planes make 6 million groups of 3 bits, or 2,250,000 bytes. The
  // other 7 are the four of the header and one first value for each plane.
  EXPECT_EQ(onDisk(kVtb, withHeader(4000 << 16 | 2000, Bytes(2'250'007))).unpackedLength(), 24'000'054);
}

}  // namespace
}  // namespace tarvelline
