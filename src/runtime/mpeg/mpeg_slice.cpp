/*
 * Walks the codes of one slice to learn whether they can be followed without leaving the picture.
 * For each macroblock the checker takes an address, a type, motion and then blocks, in the order
 * of the stream, and the first bad code ends the walk. The address, the parts and the vectors
 * carry over from one macroblock to the next.
 */
#include "runtime/mpeg/mpeg_slice.h"

#include <algorithm>
#include <array>

#include "base/numbers.h"
#include "runtime/mpeg/mpeg_codes.h"

namespace tarvelline {
namespace {

constexpr int kQuantiserBits = 5;
constexpr int kStartCodeZeros = 23;
constexpr int kEscapeIncrement = 33;
constexpr int kMacroblockHalfPixels = 32;
constexpr int kLumaBlocks = 4;
constexpr int kBlocks = 6;
constexpr int kCoefficients = 64;
constexpr MacroblockPart kDirections[] = {kForward, kBackward};

struct MotionVector {
  int x = 0;
  int y = 0;
};

class SliceChecker {
 public:
  // Starts one macroblock before the row, because addresses are coded as increments: row 2 of a
  // picture 20 wide starts at 39, and an increment of 1 leads to 40.
  SliceChecker(MpegBits& source, const PictureLayout& layout, int row)
      : bits(source), picture(layout), address(row * layout.columns - 1) {}

  bool takeMacroblocks() {
    do {
      if (!takeAddress() || !takeMacroblock()) return false;
    } while (bits.peek(kStartCodeZeros) != 0);
    return true;
  }

 private:
  // Escapes add up, so an escape and then 2 move on by 35, while stuffing adds nothing. The
  // macroblocks passed over count as skipped.
  bool takeAddress() {
    const int macroblocks = picture.columns * picture.rows;
    int next = address;
    int code = 0;
    do {
      code = codes.addressIncrement.take(bits);
      next += code == CodeTable::kEscape ? kEscapeIncrement : std::max(code, 0);
      if (code == CodeTable::kInvalid || next >= macroblocks) return false;
    } while (code < 0);

    while (++address < next)
      if (!skipMacroblock()) return false;
    return true;
  }

  // In a P picture it stands still. In a B picture it moves like the one before it.
  bool skipMacroblock() {
    if (picture.type == PictureType::kP) vectors = {};
    return motionStaysInside();
  }

  bool takeMacroblock() {
    parts = codes.macroblockType[static_cast<int>(picture.type) - 1].take(bits);
    if (parts == CodeTable::kInvalid) return false;
    if (parts & kQuantiser) bits.skip(kQuantiserBits);
    // After an intra macroblock, or one without forward motion in a P picture, the next vector is
    // coded against zero. A B picture otherwise keeps the vector of an unused direction.
    if ((parts & kIntra) || (picture.type == PictureType::kP && !(parts & kForward))) vectors = {};
    for (size_t i = 0; i < vectors.size(); ++i) {
      if (!(parts & kDirections[i])) continue;
      if (!takeMotion(vectors[i].x, picture.motion[i]) || !takeMotion(vectors[i].y, picture.motion[i])) return false;
    }
    return motionStaysInside() && takeBlocks();
  }

  // The difference from the previous vector, which wraps around the range that the picture allows.
  bool takeMotion(int& component, const MotionCoding& coding) {
    const int code = codes.addressIncrement.take(bits);
    if (code <= 1) return code == 1;
    // Code 5 with one extra bit that is set gives (1 << 1) + 1 + 1 = 4. The limit is then 32, so a
    // component of 30 wraps around to -30.
    const int distance = ((code / 2 - 1) << coding.extraBits) + bits.take(coding.extraBits) + 1;
    const int limit = 16 << coding.extraBits;
    component = ((component + (code % 2 ? distance : -distance) + limit) & (2 * limit - 1)) - limit;
    return true;
  }

  // The block pointed at must lie wholly in the picture. With 20 columns, column 18 starts at 576
  // half pixels and the last at 608, so a vector may reach 32 to the right but not 33.
  bool motionStaysInside() const {
    const auto inside = [](int place, int halfPixels, int places) {
      return inRange(place * kMacroblockHalfPixels + halfPixels, 0, (places - 1) * kMacroblockHalfPixels);
    };
    for (size_t i = 0; i < vectors.size(); ++i) {
      if (!(parts & kDirections[i])) continue;
      const int scale = picture.motion[i].wholePixels ? 2 : 1;
      if (!inside(address % picture.columns, vectors[i].x * scale, picture.columns) ||
          !inside(address / picture.columns, vectors[i].y * scale, picture.rows))
        return false;
    }
    return true;
  }

  bool takeBlocks() {
    const int count = parts & kIntra ? kBlocks : parts & kPattern ? codes.codedBlockCount.take(bits) : 0;
    for (int block = 0; block < count; ++block)
      if (!takeBlock(block < kLumaBlocks ? codes.lumaDcBits : codes.chromaDcBits)) return false;
    return count != CodeTable::kInvalid;
  }

  bool takeBlock(const CodeTable& dcBits) {
    if (parts & kIntra) {
      const int size = dcBits.take(bits);
      if (size == CodeTable::kInvalid) return false;
      bits.skip(size);
      return takeCoefficients(1);
    }
    // A block cannot end before its first coefficient, which therefore has a shorter code: a 1 and the sign.
    if (bits.peek(1) == 0) return takeCoefficients(0);
    bits.skip(2);
    return takeCoefficients(1);
  }

  // Counts the coefficients passed so far. From 60, a run of 3 makes 64 and the end code must
  // follow; a run of 4 makes 65 and fails.
  bool takeCoefficients(int filled) {
    while (filled <= kCoefficients) {
      const int run = codes.zeroRun.take(bits);
      if (run >= 0) {
        bits.skip(1);
        filled += run + 1;
      } else if (run == CodeTable::kEscape) {
        // Six bits of run, then a level of one byte, or of two after 0x00 and 0x80.
        filled += bits.take(6) + 1;
        if (bits.take(CHAR_BIT) % 0x80 == 0) bits.skip(CHAR_BIT);
      } else {
        return run == CodeTable::kEndOfBlock;
      }
    }
    return false;
  }

  const MpegCodes& codes = mpegCodes();
  MpegBits& bits;
  const PictureLayout& picture;
  int address;
  // Kept for the skipped macroblocks of a B picture. Those skipped before a slice's first coded
  // one find 0, hence no motion to check.
  int parts = 0;
  std::array<MotionVector, 2> vectors;
};

}  // namespace

void skipExtraInformation(MpegBits& bits) {
  while (bits.takeFlag()) bits.skip(CHAR_BIT);
}

// True does not show that all the bits were there, since those past the end read as 0. The caller
// has to compare bytesTaken with the size of its data.
bool takeSlice(MpegBits& bits, const PictureLayout& picture, int row) {
  bits.skip(kQuantiserBits);
  skipExtraInformation(bits);
  return SliceChecker(bits, picture, row).takeMacroblocks();
}

}  // namespace tarvelline
