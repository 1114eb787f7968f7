#include "runtime/mpeg/mpeg_video.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/mpeg/mpeg_slice.h"
#include "support/listener.h"

namespace tarvelline {
namespace {

TEST(MpegVideo, TidyingKeepsAnIntactStreamAndBlanksOnlyADamagedSlice) {
  const Bytes intact = testMedia("motion.m1v");
  const auto tidied = [](const Bytes& stream) {
    Bytes tidy = tidyMpegVideo(stream);
    tidy.resize(stream.size());
    return tidy;
  };
  EXPECT_EQ(tidied(intact), intact);

  // Moved to the bottom row, the last slice runs out of its picture.
  const size_t slice = asText(intact).rfind(kStartCode);
  Bytes moved = intact;
  moved[slice + kStartCode.size()] = 128 / 16;
  Bytes expected = intact;
  std::fill(expected.begin() + slice, expected.end(), 0);
  EXPECT_EQ(tidied(moved), expected);
}

TEST(MpegVideo, MotionMustStayInsideThePicture) {
  // Five bits of quantiser, a 0, the first macroblock, "moved and unchanged", then the motion across and down.
  const auto accepted = [](uint8_t motion) {
    const uint8_t slice[] = {0b00001'0'1'0, static_cast<uint8_t>(0b01'000000 | motion)};
    MpegBits bits(slice);
    return takeSlice(bits, {.columns = 2, .rows = 1, .type = PictureType::kP}, 0);
  };
  EXPECT_TRUE(accepted(0b010'1'00)) << "right";
  EXPECT_FALSE(accepted(0b011'1'00)) << "left";
  EXPECT_FALSE(accepted(0b1'010'00)) << "down";
}

}  // namespace
}  // namespace tarvelline
