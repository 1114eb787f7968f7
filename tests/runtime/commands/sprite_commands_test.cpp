/*
 * Checks the sprite commands by the pixels they leave on the screen and by the variables they
 * fill. Changes to a sprite wait for a redraw, so the scripts end them with a print before a pixel
 * is read, except where the waiting itself is tested. Most tests use one picture of two cells at a
 * fixed place, whose colour tells at once whether the sprite is there, which cell it shows and how
 * opaque it is.
 */
#include <gtest/gtest.h>

#include "support/console_capture.h"
#include "support/test_game.h"

namespace tarvelline {
namespace {

// A 20 by 10 picture of two cells, red and then green.
class Sprites : public TestGame {
 public:
  Sprites() {
    folder.write("pair.bmp", bmpFile(20, 10, [](int x, int) { return x < 10 ? kRed : kGreen; }));
  }

  // The quotes belong to it, so that it can stand in a script as a string.
  static constexpr std::string_view kPair = "\":c/2,0,0;pair.bmp\"";
  // The sprite's own cell, at the place where every case puts it.
  Color shown() const { return pixel(105, 105); }
};

TEST(Sprite, IsShownWithTheNextRedraw) {
  struct Step {
    const char* script;
    Color shown;
  };
  // The steps share one game and build on each other, so their order matters. A step without print
  // expects the colour from before: after lsph the old red is still there, and black only comes
  // with the next step.
  const Step steps[] = {
      {"lsp 1,$0,100,100:print 1", drawn(kRed)},
      {"lsph 1,$0,100,100", drawn(kRed)},
      {"print 1", kBlack},
      {"vsp 1,2:print 1", kBlack},
      {"vsp 1,1", kBlack},
      {"print 1", drawn(kRed)},
      {"cell 1,1:print 1", drawn(kGreen)},
      {"cell 1,5:print 1", drawn(kGreen)},
      {"allsphide:print 1", kBlack},
      {"allspresume:print 1", drawn(kGreen)},
      {"lsp 1,$0,100,100,128:print 1", {126, 0, 0}},
      {"csp 1:print 1", kBlack},
      {"lsp 2,$0,100,100:lsp 3,$0,0,0:csp -1:print 1", kBlack},
  };
  // The picture's string goes into $0 to keep the steps short. Each step ends in a click wait,
  // where the loop below looks at the pixel before it lets the next step run.
  std::string story = std::string("mov $0,") + std::string(Sprites::kPair) + "\n";
  for (const Step& step : steps) story.append(step.script).append(":click\n");
  Sprites game;
  game.start(story);
  for (const Step& step : steps) {
    EXPECT_EQ(game.shown(), step.shown) << step.script;
    game.click();
  }
}

TEST(Sprite, MovesAndKeepsItsOpacityBetweenNoneAndFull) {
  struct Case {
    const char* script;
    int red;        // at the place where it was loaded
    Color farther;  // 50 pixels to the right and 60 down
  };
  // The limits apply at each change, not only when drawing. Full plus 300 stays full, so that 128
  // less leaves about half; a plain sum would be 255 + 300 - 128 = 427 and show full. An amsp
  // without an opacity keeps the one set before. msp adds to the place and amsp sets it, so both
  // ways lead to 150,160.
  for (const Case& c : {Case{"msp 1,0,0,300:msp 1,0,0,-128", 127, kBlack},
                        {"msp 1,0,0,-300:msp 1,0,0,128", 127, kBlack},
                        {"amsp 1,100,100,999", 254, kBlack},
                        {"amsp 1,100,100,-1:amsp 1,100,100", 0, kBlack},
                        {"msp 1,50,60:msp 1,-50,-60", 254, kBlack},
                        {"msp 1,50,60", 0, drawn(kRed)},
                        {"amsp 1,150,160", 0, drawn(kRed)}}) {
    Sprites game;
    game.start(std::string("lsp 1,") + std::string(Sprites::kPair) + ",100,100:" + c.script + ":print 1");
    EXPECT_NEAR(game.shown().r, c.red, 1) << c.script;
    EXPECT_EQ(game.pixel(155, 165), c.farther) << c.script;
  }
}

TEST(Sprite, TellsItsSizeAndWhetherItIsShown) {
  Sprites game;
  // The width is that of one cell, 20 / 2 = 10, and a hidden sprite has its size all the same.
  // Sprite 6 was never loaded and gives 0 for both. The number of cells is only told when a third
  // variable is given.
  game.start(std::string("lsph 5,") + std::string(Sprites::kPair) +
             ",0,0:getspsize 5,%0,%1,%2:getspmode %3,5:vsp 5,1:getspmode %4,5:getspsize 6,%5,%6:getspsize 5,%7,%8");
  for (auto [variable, value] : {std::pair{0, 10}, {1, 10}, {2, 2}, {3, 0}, {4, 1}, {5, 0}, {6, 0}, {7, 10}, {8, 10}})
    EXPECT_EQ(game.num(variable), value) << variable;
}

TEST(Sprite, NumberOutOfRangeIsReportedAndChangesNothing) {
  Sprites game;
  const std::string errors = errorsOf([&game] {
    // The numbers stand just outside on either side. For csp, -1 is the way to clear every sprite,
    // so the first bad number there is -2.
    game.start(
        "lsp 1000,\"x.bmp\",0,0,9:vsp -1,1:msp 1000,1,2,3:cell 2000,0:getspmode %1,1000:"
        "getspsize 1000,%2,%3,%4:csp -2:drawsp 1000,0,256,0,0:inc %0");
  });
  EXPECT_EQ(errors,
            " *** lsp: 1000 is out of range, ignored. ***\n *** vsp: -1 is out of range, ignored. ***\n"
            " *** msp: 1000 is out of range, ignored. ***\n *** cell: 2000 is out of range, ignored. ***\n"
            " *** getspmode: 1000 is out of range, ignored. ***\n *** getspsize: 1000 is out of range, ignored. ***\n"
            " *** csp: -2 is out of range, ignored. ***\n *** drawsp: 1000 is out of range, ignored. ***\n");
  EXPECT_EQ(game.num(0), 1);
}

TEST(Sprite, TakesAGradientInPlaceOfItsKeyColour) {
  TestGame game;
  // White fills the left two columns in rows 10 to 20 and marks where the gradient goes. The black
  // around it must stay as it is.
  game.folder.write("key.bmp",
                    bmpFile(4, 31, [](int x, int y) { return x < 2 && y >= 10 && y <= 20 ? kWhite : kBlack; }));
  game.start(
      "lsp 1,\":c;key.bmp\",0,0:lsp 2,\":c;key.bmp\",10,0:"
      "sp_rgb_gradation 1,255,0,0,0,0,255,255,255,255,255:sp_rgb_gradation 2,9,9,9,0,0,0,0,0,0,0:print 1");
  // The eleven white rows make ten steps from red to blue, so row 15 is halfway: 255 - 127 = 128
  // of red and 127 of blue. Row 9 lies just above the white and stays black.
  for (auto [y, color] : {std::pair{10, Color{255, 0, 0}}, {15, {128, 0, 127}}, {20, {0, 0, 255}}, {9, kBlack}}) {
    const Color expected = drawn(color);
    EXPECT_EQ(game.pixel(0, y), expected) << y;
    EXPECT_EQ(game.pixel(1, y), expected) << y;
    EXPECT_EQ(game.pixel(2, y), kBlack) << y;
  }
  EXPECT_EQ(game.pixel(10, 0), kBlack) << "a gradient of one row at an alpha of 0";
  EXPECT_EQ(game.pixel(12, 0), kBlack);
}

}  // namespace
}  // namespace tarvelline
