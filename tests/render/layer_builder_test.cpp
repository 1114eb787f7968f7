/*
 * Checks how a tag string becomes a layer: first its mode, cells, timing and source name, then the
 * image with its alpha and its place on the screen. Several tests load one small picture, p.bmp,
 * under different tags and read the result from the pixels. They reuse one layer for many tags, so
 * a load must replace what the load before it left there.
 */
#include <gmock/gmock.h>

#include "base/sjis.h"
#include "formulas.h"
#include "support/archive_packers.h"
#include "support/console_capture.h"
#include "support/render_rig.h"

namespace tarvelline {
namespace {

using testing::ElementsAre;
using enum TransparencyMode;

struct Tags : testing::Test, RenderRig {
  // The six pixels serve as picture and as mask: split in two, the right half of red, green and
  // blue masks the left. The two reds and the one blue make the corner keys tell apart.
  Tags() {
    const Color row[] = {kRed, kGreen, {0, 0, 55}, kRed, kGreen, kBlue};
    folder.write("p.bmp", bmpFile(6, 1, [&row](int x, int) { return row[x]; }));
  }

  // The box is taken over the whole image, through all its cells, and counts only pixels of
  // exactly this colour at full alpha.
  Rect inkOf(Color color) const {
    return boxAround(*layer.image, [color](Pixel pixel) { return pixel == makePixel(color, kSolid); });
  }

  AnimationInfo layer;
};

TEST_F(Tags, NameTheModeTheCellsAndTheSource) {
  struct Case {
    const char* tag;
    TransparencyMode mode;
    std::vector<int> durations;
    bool animated;
    const char* source;
  };
  // A default that differs from the other modes expected here shows which tags fall back on it: a
  // bare name, an unknown letter and an empty tag.
  settings.defaultTransMode = kTopRightKey;
  // One duration serves all cells, and a list gives one to each; a list that ends early leaves 0
  // for the rest. The layer is animated only where a last digit other than 3 is given. Behind the
  // colours, #1 is no colour and so begins the text.
  for (const Case& test : {Case{"d/x.bmp", kTopRightKey, {}, false, "d/x.bmp"},
                           {": copy;x", kCopy, {}, false, "x"},
                           {":a/3,100,0;x", kAlphaHalf, {100, 100, 100}, true, "x"},
                           {":l/2,<200,50>,1;x", kTopLeftKey, {200, 50}, true, "x"},
                           {":?/2,9,3;x", kTopRightKey, {9, 9}, false, "x"},
                           {":md/m.bmp;x", kMask, {}, false, "x"},
                           {":s/20,20,2,1;#ffffff#ffff00#1 hit", kText, {}, false, "#1 hit"},
                           {":s#ffffff$3", kText, {}, false, "var"},
                           {":a/3", kAlphaHalf, {0, 0, 0}, false, ""},
                           {":c/2,<5;x", kCopy, {5, 0}, false, "x"},
                           {":", kTopRightKey, {}, false, ""}}) {
    layer.tagString = test.tag;
    builder.parseTaggedString(layer);
    EXPECT_EQ(std::tie(layer.transparencyMode, layer.durations, layer.animated, layer.sourceName),
              std::tuple(test.mode, test.durations, test.animated, test.source))
        << test.tag;
  }
}

TEST_F(Tags, EachModeGivesItsAlpha) {
  folder.write("m.bmp", bmpFile(2, 1, [](int x, int) { return colorOf(x == 0 ? 5 : 155); }));
  struct Case {
    const char* tag;
    std::vector<int> alphas;
  };
  // Alpha from a mask is 255 less its blue: 5 and 155 give 250 and 100, repeated across the
  // picture. With two cells in mode a, each cell has three pixels: one of picture, one of mask and
  // one left over.
  for (const auto& [tag, alphas] : {Case{":l;p.bmp", {0, 255, 255, 0, 255, 255}},
                                    {":r;p.bmp", {255, 255, 255, 255, 255, 0}},
                                    {":#00ff00;p.bmp", {255, 0, 255, 255, 0, 255}},
                                    {":c;p.bmp", {255, 255, 255, 255, 255, 255}},
                                    {":!7;p.bmp", {255, 255, 255, 255, 255, 255}},
                                    {":a;p.bmp", {255, 255, 0}},
                                    {":a/2,0,3;p.bmp", {255, 255}},
                                    {":mm.bmp;p.bmp", {250, 100, 250, 100, 250, 100}},
                                    {":mnone.bmp;p.bmp", {0, 0, 0, 0, 0, 0}}}) {
    errorsOf([&, tag = tag] { builder.load(layer, tag); });
    std::vector<int> found;
    // Without an image the list stays empty and the comparison fails, instead of a null image
    // being read.
    for (int x = 0; layer.image && x < layer.image->w; ++x) found.push_back(alphaOf(pixelAt(*layer.image, x, 0)));
    EXPECT_EQ(found, alphas) << tag;
  }
  // Three cells of two pixels each keep their first pixel and take alpha from the second. The
  // third is green masked by blue, so its colour stays but its alpha is 0. The rectangle is that
  // of one cell, not of the image.
  builder.load(layer, ":a/3,0,3;p.bmp");
  EXPECT_THAT(std::vector(rowOf(*layer.image, 0), rowOf(*layer.image, 1)),
              ElementsAre(0xFFFF0000, 0xFF000037, 0x0000FF00));
  EXPECT_EQ(layer.rect, (Rect{0, 0, 1, 1}));
}

TEST_F(Tags, WhatCannotBeBuiltIsReportedAndHasNoImage) {
  folder.write("bad.jpg", "no picture");
  struct Case {
    const char* tag;
    const char* message;
  };
  for (const Case& test :
       {Case{"none.bmp", " *** can't find file [none.bmp] ***\n"},
        {"bad.jpg", " *** force-loading a JPG image [bad.jpg]\n *** can't load file [bad.jpg] ***\n"},
        {":a/0,1,0;p.bmp", "TarvellineLabel::parseTaggedString  The number of cells is 0\n"},
        {":s/20,20,0;no colour", ""},
        {":s/2147483647,2147483647,2147483647;#ffffffab", ""},
        {":s/20,20,0;#ffffff/99999999999,1,0;ab", ""},
        {"", ""}}) {
    // A picture that loads comes first, so that the failing tag must also drop an image already
    // there.
    builder.load(layer, "p.bmp");
    EXPECT_EQ(errorsOf([&] { builder.load(layer, test.tag); }), test.message);
    EXPECT_FALSE(layer.image) << test.tag;
  }
  // A file that was found but can't be decoded is still logged; a name that was not found is not.
  EXPECT_THAT(context.logged,
              testing::AllOf(testing::Contains("bad.jpg"), testing::Not(testing::Contains("none.bmp"))));
}

TEST_F(Tags, CellsRepeatAsTheirDigitSays) {
  // From cell 0, digit 0 goes round, 1 stops at the last cell, 2 turns back at either end and 3
  // stays put. The time left is that of the current cell even when the step is refused: 30 at cell
  // 2.
  for (const auto& [digit, cells] : {std::pair{"0", "120120"}, {"1", "12----"}, {"2", "121012"}, {"3", "------"}}) {
    builder.load(layer, std::string(":c/3,<10,20,30>,") + digit + ";p.bmp");
    std::string shown;
    for (int step = 0; step < 6; ++step) {
      shown += layer.stepCell() ? std::to_string(layer.cellIndex) : "-";
      EXPECT_EQ(layer.timeLeft, 10 + 10 * layer.cellIndex);
    }
    EXPECT_EQ(shown, cells);
  }
}

TEST_F(Tags, ATextLayerHasOneCellForEachColourInItsOwnFontSize) {
  builder.load(layer, sjisFromUtf8(":s/40,40,2;#ff0000#00ff00■■"));
  EXPECT_EQ(layer.rect, (Rect{0, 0, 2 * 42 + 2, 40 + 1}));
  const Rect red = inkOf(kRed);
  EXPECT_GT(red.h, layout.fontHeight);
  // The second colour's cell begins one cell width further right, with its text at the same place
  // inside.
  EXPECT_EQ(inkOf(kGreen), (Rect{red.x + layer.rect.w, red.y, red.w, red.h}));

  builder.load(layer, sjisFromUtf8(":s/16,16,0;#0000ff/3,10,0;■"));
  EXPECT_LE(inkOf(kBlue).h, 16);
  // One colour with three cells is drawn in each of them, so the ink reaches into the third.
  EXPECT_GT(inkOf(kBlue).right(), 2 * layer.rect.w);
}

TEST_F(Tags, ATextLayerFollowsAGivenLayout) {
  layer = {.sourceName = "abcd", .transparencyMode = kText, .cellCount = 1, .cellColors = {kRed}};
  layout.moveCursor(1, 2);
  builder.buildLayer(layer, &layout);
  // The cursor reads 2 * 1 + 4 across, for four letters, and 2 * 2 down. Building again below does
  // not move it on by four more.
  EXPECT_EQ(layout.cursor(), (Point{6, 4}));
  layer.fitToText = false;
  builder.buildLayer(layer, &layout);
  EXPECT_EQ(layer.rect, (Rect{0, 0, 23 * 26 + 1, 6 * 26}));
  EXPECT_EQ(layout.cursor(), (Point{6, 4}));
}

TEST_F(Tags, OnlyPicturesFromArchivesCanEscapeTheScale) {
  folder.write("arc.dwe", packArchive(ArchiveType::kDwe, {{"packed.bmp", bmpFile(6, 4, kRed)}}));
  ASSERT_TRUE(reader->openArchive("arc.dwe", ArchiveType::kDwe));
  settings.scale = {1, 2};
  EXPECT_EQ(builder.readImageFile("packed.bmp")->w, 3);
  builder.disableRescale = true;
  EXPECT_EQ(builder.readImageFile("packed.bmp")->w, 6);
  // A picture from the folder is scaled even with the switch set, and its single row is not halved
  // to nothing.
  EXPECT_EQ(boundsOf(*builder.readImageFile("p.bmp")), (Rect{0, 0, 3, 1}));
}

TEST_F(Tags, ABackgroundIsAColourOrACentredOpaquePicture) {
  builder.buildBackground(layer, ":l;p.bmp");
  // Centred on 640 by 480: (640 - 6) / 2 is 317 and (480 - 1) / 2 is 239. The red corner would be
  // transparent under the l tag, but a background stays solid.
  EXPECT_EQ(layer.rect, (Rect{317, 239, 6, 1}));
  EXPECT_EQ(pixelAt(*layer.image, 0, 0), 0xFFFF0000);
  EXPECT_EQ(layer.sourceName, ":l;p.bmp");
  for (const auto& [name, color] : {std::pair{"white", kWhite}, {"black", kBlack}, {"#0000ff", kBlue}}) {
    builder.buildBackground(layer, name);
    EXPECT_EQ(layer.rect, settings.screenRect());
    EXPECT_EQ(inkOf(color), settings.screenRect());
  }
}

TEST_F(Tags, ACursorMayFollowTheText) {
  builder.setUpCursor(layer, ":l/3,10,0;p.bmp", {1, 2}, /*absolute=*/false);
  layout.moveCursor(2, 1);
  EXPECT_TRUE(layer.shown);
  // The text cursor moved after the set-up and the layer went with it: two columns and one row of
  // 26, then the offset of 1 and 2.
  EXPECT_EQ(stage.screenRectOf(layer), (Rect{8 + 52 + 1, 16 + 26 + 2, 2, 1}));
}

}  // namespace
}  // namespace tarvelline
