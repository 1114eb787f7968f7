/*
 * Checks the conversions between Shift-JIS and Unicode, including codes without a character, and
 * searches that must step over whole two-byte characters.
 */
#include "base/sjis.h"

#include <gtest/gtest.h>

namespace tarvelline {
namespace {

TEST(Sjis, CodesFollowTheStandardAndItsExceptions) {
  struct Case {
    uint16_t sjis;
    int utf16;
  };
  // Two failures differ: 0x82FA gives 0xFFFF, while a pair with an impossible byte, such as 0x817F
  // or 0xA040, gives 0.
  for (auto [sjis, utf16] :
       {Case{0x8140, 0x3000}, {0x82A0, 0x3042}, {0x8740, 0x2460}, {0x889F, 0x4E9C}, {0x989F, 0x5F0C}, {0xE040, 0x6F3E},
        {0xFCF3, 0x9F75},     {0x81B4, 0x303B}, {0x8150, 0x203E}, {0x815C, 0x2500}, {0x815F, 0xFF3C}, {0x8160, 0xFF5E},
        {0x817C, 0xFF0D},     {0x81B0, 0xFF5E}, {0x82FA, 0xFFFF}, {0xFCFC, 0xFFFF}, {0xF040, 0},      {0x817F, 0},
        {0x8040, 0},          {0x8120, 0},      {0xA040, 0},      {0xFD40, 0},      {0xFCFD, 0}})
    EXPECT_EQ(utf16FromSjis(sjis), utf16) << std::hex << sjis;
}

TEST(Sjis, ConvertsToAndFromUtf8) {
  const std::string sjis = "a\x93\xFA\x96\x7B\xB1\x83\xBF\xE0\x40";
  EXPECT_EQ(utf8FromSjis(sjis), "a日本ｱα漾");
  EXPECT_EQ(sjisFromUtf8("a日本ｱα漾"), sjis);
  // An unmapped pair becomes one question mark, and so does a first byte with nothing behind it.
  EXPECT_EQ(utf8FromSjis("\x82\xFAx\x82"), "?x?");
  EXPECT_EQ(sjisFromUtf8("😀x"), "?x");
}

TEST(Sjis, SecondBytesAreNotPunctuation) {
  // The second byte of ポ is 0x7C, the code of the bar, so the real bar is at 2, not 1.
  EXPECT_EQ(findChar(sjisFromUtf8("ポ|x"), '|'), 2);
  EXPECT_EQ(findChar(sjisFromUtf8("ポ"), '|'), std::string::npos);
  EXPECT_EQ(withForwardSlashes(sjisFromUtf8("表\\表.bmp")), sjisFromUtf8("表/表.bmp"));
}

}  // namespace
}  // namespace tarvelline
