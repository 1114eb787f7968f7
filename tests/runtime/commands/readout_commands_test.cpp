/*
 * Shows bars, numbers and text sprites, and measures them by the smallest box around the matching
 * pixels of the window. Where glyphs are measured, the limits leave room for ink that does not
 * fill its cell. Comparing the box of one colour with the box of all ink proves that nothing else
 * was drawn outside it.
 */
#include <gtest/gtest.h>

#include "support/console_capture.h"
#include "support/text_game.h"

namespace tarvelline {
namespace {

// The top byte is masked off, so its value cannot make a black pixel count as lit.
bool isLit(Pixel pixel) { return (pixel & 0xFFFFFF) != 0; }

Rect litArea() { return boxAround(*SDL_GetVideoSurface(), isLit); }

// Green and blue must both be zero: 0x7F0000 passes, 0x7F0100 does not.
bool isRedOnly(Pixel pixel) { return (pixel & 0xFFFF) == 0 && isLit(pixel); }

TEST(Bar, IsAsLongAsItsShareOfTheFullWidth) {
  struct Step {
    const char* script;
    Rect shown;
  };
  // The length is width times value over maximum: 200 * 50 / 100 = 100. A value above the maximum
  // runs past the width, as 10 * 300 / 100 = 30 shows, and a maximum of 0 draws nothing. The last
  // step also clears bar 99 from the step before.
  const Step steps[] = {
      {"bar 0,50,10,10,200,16,100,\"#ff0000\"", {10, 10, 100, 16}},
      {"bar 0,100,10,10,200,16,100,\"#ff0000\"", {10, 10, 200, 16}},
      {"bar 0,0,10,10,200,16,100,\"#ff0000\"", {}},
      {"bar 0,5,10,10,200,16,0,\"#ff0000\"", {}},
      {"bar 99,300,20,30,10,5,100,\"#ff0000\"", {20, 30, 30, 5}},
      {"bar 1,1,0,0,640,8,2,\"#ff0000\":barclear", {}},
  };
  std::string story;
  for (const Step& step : steps) story.append(step.script).append(":print 1:click\n");
  TextGame game;
  game.tell(story);
  for (const Step& step : steps) {
    EXPECT_EQ(boxAround(*SDL_GetVideoSurface(), isRedOnly), step.shown) << step.script;
    EXPECT_EQ(litArea(), step.shown) << step.script;
    game.click();
  }
}

TEST(Prnum, ShowsThreeWideDigitsFilledOnTheLeft) {
  struct Case {
    const char* valueAndSize;
    int firstColumn;  // the leftmost column with ink, in the text window's steps
  };
  // One digit starts in column 2, two digits in column 1. 1234 starts in column 0 and must still
  // end within three columns. The last case halves the size given and keeps the column, since the
  // steps are those of the text window.
  for (const Case& c :
       {Case{"7,100,100,20,20", 2}, {"42,100,100,20,20", 1}, {"1234,100,100,20,20", 0}, {"7,100,100,10,10", 2}}) {
    TextGame game;
    game.tell(std::string("prnum 0,") + c.valueAndSize + ",\"#ff0000\":print 1");
    const Rect ink = boxAround(*SDL_GetVideoSurface(), isRedOnly);
    EXPECT_EQ((ink.x - 100) / TextGame::kCellSize, c.firstColumn) << c.valueAndSize;
    EXPECT_LT(ink.x + ink.w, 100 + 3 * TextGame::kCellSize) << c.valueAndSize;
    EXPECT_EQ(litArea(), ink) << c.valueAndSize;
  }
  TextGame game;
  game.tell("prnum 5,1,0,0,20,20,\"#ffffff\":prnum 5,2,300,300,20,20,\"#ffffff\":print 1:click\nprnumclear:print 1");
  EXPECT_GE(litArea().x, 300) << "a number replaces the one before";
  game.click();
  EXPECT_TRUE(litArea().empty());
}

TEST(TextSprite, DrawsItsTextInEachColour) {
  TextGame game;
  game.tell(
      "strsp 1,\"ab\\cd\",50,50,10,2,20,20,2,2,0,0,\"#ff0000\",\"#00ff00\":repaint:click\n"
      "cell 1,1:print 1:click\n"
      "csp 1:logsp 2,\"あい\",300,300:print 1:click\n"
      "logsp2 2,\"あい\",300,300,40,40,8,0,\"#ff0000\":print 1");
  const Rect strsp = boxAround(*SDL_GetVideoSurface(), isRedOnly);
  EXPECT_EQ(litArea(), strsp);
  EXPECT_NEAR(strsp.x, 50, 3);
  EXPECT_NEAR(strsp.y, 50, 6);
  // A line takes 20 and a gap of 2, so the second begins 22 lower.
  EXPECT_GT(strsp.h, 22 + 10) << "the backslash breaks the line";
  game.click();
  // Cell 1 selects the second colour, green.
  EXPECT_EQ(boxAround(*SDL_GetVideoSurface(), [](Pixel pixel) { return (pixel & 0xFF00FF) == 0 && isLit(pixel); }),
            litArea());

  game.click();
  const Rect logsp = litArea();
  EXPECT_NEAR(logsp.x, 300, 3);
  EXPECT_LT(logsp.w, 2 * TextGame::kCellSize) << "in the font of the text window";
  EXPECT_GT(logsp.w, TextGame::kCellSize);
  game.click();
  const Rect logsp2 = boxAround(*SDL_GetVideoSurface(), isRedOnly);
  EXPECT_EQ(litArea(), logsp2) << "the old one went";
  // The second character starts at 48, and both must end before 96.
  EXPECT_GT(logsp2.w, 40 + 8);
  EXPECT_LT(logsp2.w, 2 * (40 + 8));
}

TEST(Readout, NumberOutOfRangeIsReportedAndChangesNothing) {
  TextGame game;
  const std::string errors = errorsOf([&game] {
    // Each number lies just outside its range; bar 99 above was still accepted.
    game.tell(
        "bar 100,1,0,0,9,9,1,\"#ff0000\":prnum -1,1,0,0,20,20,\"#ff0000\":"
        "strsp 1000,\"a\",0,0,1,1,20,20,0,0,0,0:logsp 1000,\"a\",0,0,\"#ff0000\":print 1:inc %0");
  });
  EXPECT_EQ(errors,
            " *** bar: 100 is out of range, ignored. ***\n *** prnum: -1 is out of range, ignored. ***\n"
            " *** strsp: 1000 is out of range, ignored. ***\n *** logsp: 1000 is out of range, ignored. ***\n");
  EXPECT_EQ(game.num(0), 1);
  EXPECT_TRUE(litArea().empty());
}

}  // namespace
}  // namespace tarvelline
