// Checks one slice of an MPEG-1 picture without decoding it.
#pragma once

#include "runtime/mpeg/mpeg_bits.h"

namespace tarvelline {

enum class PictureType { kI = 1, kP = 2, kB = 3 };

struct MotionCoding {
  bool wholePixels = false;
  int extraBits = 0;
};

struct PictureLayout {
  // In macroblocks.
  int columns = 0;
  int rows = 0;

  PictureType type = PictureType::kI;
  MotionCoding motion[2];  // forward, backward
};

// Steps over the optional bytes that end the header of a picture or a slice.
void skipExtraInformation(MpegBits& bits);

// Takes the bits of the slice that begins in this row. True when every code is valid, and every macroblock, every
// coefficient and all that a motion vector points at lie inside their bounds.
bool takeSlice(MpegBits& bits, const PictureLayout& picture, int row);

}  // namespace tarvelline
