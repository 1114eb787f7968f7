/*
 * Checks what the commands for standing pictures, backgrounds, effects, filters and quakes put on
 * the screen, by starting a script in a TestGame and reading pixels back. Most tests compare
 * single pixels, while those about places measure the box around whatever is not black on the SDL
 * video surface. Colours pass through drawn() before they are compared, because the screen doesn't
 * give back a full channel exactly. Where a command takes time, the test moves the game on with
 * runFor and looks at a variable that the script changes only after the command.
 */
#include <gtest/gtest.h>

#include "support/console_capture.h"
#include "support/test_game.h"

namespace tarvelline {
namespace {

// Only the low 24 bits count, so that something in the top byte doesn't make a black pixel lit.
bool isLit(Pixel pixel) { return (pixel & 0xFFFFFF) != 0; }

// Measures the surface that is on display at the time of the call, so a game must have been
// started. The box is empty on a black screen.
Rect litArea() { return boxAround(*SDL_GetVideoSurface(), isLit); }

// Three wide standing pictures that overlap in the middle of the screen: red, green and blue from left to right.
class Standing : public TestGame {
 public:
  // With their middles at 160, 320 and 480, pictures 400 wide cover x from -40 to 359, 120 to 519
  // and 280 to 679. So x 300 lies in all three and x 100 in the red one alone.
  Standing() {
    folder.write("l.bmp", bmpFile(400, 100, kRed));
    folder.write("c.bmp", bmpFile(400, 100, kGreen));
    folder.write("r.bmp", bmpFile(400, 100, kBlue));
  }

  // Ends with a line break, so that a test can append its own commands directly.
  static constexpr std::string_view kAll = "ld l,\":c;l.bmp\",1:ld c,\":c;c.bmp\",1:ld r,\":c;r.bmp\",1\n";
};

TEST(StandingPictures, StandOnTheUnderlineAtTheQuartersOfTheScreen) {
  TestGame game;
  game.folder.write("tall.bmp", bmpFile(200, 400, kGreen));
  game.folder.write("small.bmp", bmpFile(100, 50, kRed));
  game.start("ld c,\":c;tall.bmp\",1:click\ncl c,1:ld l,\":c;small.bmp\",1:click\ncl l,1:ld r,\":c;small.bmp\",0:click",
             "underline 479");
  // The underline is the last row of the picture: 80 + 400 and 430 + 50 both give 480, one past
  // 479. The middles are at 220 + 100 = 320, 110 + 50 = 160 and 430 + 50 = 480.
  EXPECT_EQ(litArea(), (Rect{220, 80, 200, 400}));
  game.click();
  EXPECT_EQ(litArea(), (Rect{110, 430, 100, 50}));
  game.click();
  EXPECT_TRUE(litArea().empty()) << "effect 0 leaves the change to the next redraw";
  game.start("ld r,\":c;small.bmp\",0:repaint", "underline 479");
  EXPECT_EQ(litArea(), (Rect{430, 430, 100, 50}));
}

TEST(StandingPictures, AreDrawnInTheirOrder) {
  struct Case {
    const char* order;
    Color middle;  // where all three overlap
    Color left;    // where only the left one lies
  };
  // The first letter stands in front: with "rcl" blue covers the middle, with "lcr" red does. A
  // picture whose letter is left out isn't drawn, so "c" leaves the left side black, and letters
  // that are no position are passed over, as in "xyl".
  for (const Case& c : {Case{"rcl", kBlue, kRed},
                        {"lcr", kRed, kRed},
                        {"clr", kGreen, kRed},
                        {"c", kGreen, kBlack},
                        {"xyl", kRed, kRed}}) {
    Standing game;
    game.start(std::string(Standing::kAll) + "humanorder \"" + c.order + "\",1", "underline 479");
    EXPECT_EQ(game.pixel(300, 430), drawn(c.middle)) << c.order;
    EXPECT_EQ(game.pixel(100, 430), drawn(c.left)) << c.order;
  }
}

TEST(StandingPictures, FadeAndGo) {
  struct Case {
    const char* script;
    int green;  // in the middle
    int red;    // on the left
  };
  // Full opacity reads back as 254 and 128 as 127. Values beyond the ends are taken as the ends:
  // 300 is full and -5 is none. The order puts the centre picture in front, so that its green can
  // be read where all three overlap.
  for (const Case& c :
       {Case{"tal c,128,1", 127, 254}, {"tal c,300,1:tal l,-5,1", 254, 0}, {"cl c,1", 0, 254}, {"cl a,1", 0, 0}}) {
    Standing game;
    game.start(std::string(Standing::kAll) + "humanorder \"clr\",1:" + c.script, "underline 479");
    EXPECT_NEAR(game.pixel(300, 430).g, c.green, 1) << c.script;
    EXPECT_NEAR(game.pixel(100, 430).r, c.red, 1) << c.script;
  }
}

TEST(StandingPictures, ReportABadPositionAndReadTheRest) {
  Standing game;
  // Standing only writes the files and loads none, so the screen has to stay black when the bad ld
  // is ignored.
  const std::string errors = errorsOf([&game] { game.start("ld x,\":c;l.bmp\",1:tal q,9,1:cl z,1:inc %0"); });
  EXPECT_EQ(errors,
            " *** ld: [x] is not a position, ignored. ***\n *** tal: [q] is not a position, ignored. ***\n"
            " *** cl: [z] is not a position, ignored. ***\n");
  EXPECT_EQ(game.num(0), 1);
  EXPECT_TRUE(litArea().empty());
}

TEST(SceneCommands, ReportAnAbsurdNumberAndGoOn) {
  TestGame game;
  const std::string errors = errorsOf([&game] {
    // Each command gets one number that is far off, and its report names that number. The inc at
    // the end of the same line shows that the script goes on after the fourth report.
    game.start(
        "quake 100000,10:setcursor 2,\"cursor0.bmp\",0,0:"
        "setwindow 0,0,100000,4,20,20,0,0,0,0,0,\"#000000\",0,0,9,9:bar 0,1,0,0,5,-3,1,\"#ff0000\":inc %0");
  });
  EXPECT_EQ(errors,
            " *** quake: 100000 is out of range, ignored. ***\n *** setcursor: 2 is out of range, ignored. ***\n"
            " *** setwindow: 100000 is out of range, ignored. ***\n *** bar: -3 is out of range, ignored. ***\n");
  EXPECT_EQ(game.num(0), 1);
}

TEST(Background, IsAColourOrACentredPicture) {
  TestGame game;
  game.folder.write("sky.bmp", bmpFile(100, 60, kBlue));
  game.folder.write("man.bmp", bmpFile(10, 10, kRed));
  game.start(
      "bg white,1:click\nbg #00ff00,1:click\nld c,\":c;man.bmp\",1:bg \"sky.bmp\",1:click\n"
      "bg black,0:click\nrepaint");
  EXPECT_EQ(game.pixel(0, 0), drawn(kWhite));
  game.click();
  EXPECT_EQ(game.pixel(639, 479), drawn(kGreen));
  game.click();
  // A centred picture starts at (640 - 100) / 2 = 270 and (480 - 60) / 2 = 210.
  EXPECT_EQ(litArea(), (Rect{270, 210, 100, 60})) << "the standing picture went with the old background";
  game.click();
  EXPECT_EQ(game.pixel(300, 240), drawn(kBlue)) << "effect 0 waits for the next redraw";
  game.click();
  EXPECT_TRUE(litArea().empty());
}

TEST(Print, ShowsTheChangesThroughItsEffect) {
  TestGame game;
  game.folder.write("green.bmp", bmpFile(10, 10, kGreen));
  // Each inc runs only when the print before it is through, so %0 tells how far the script has
  // come. The sprite that print 0 leaves undrawn still appears with print 1.
  game.start(
      "lsp 1,\":c;green.bmp\",0,0:print 0:inc %0:click\n"
      "print 1:inc %0:click\n"
      "csp 1:print 10:inc %0",
      "effect 10,10,100");
  EXPECT_EQ(game.num(0), 1);
  EXPECT_EQ(game.pixel(5, 5), kBlack) << "print 0 draws nothing";
  game.click();
  EXPECT_EQ(game.num(0), 2);
  EXPECT_EQ(game.pixel(5, 5), drawn(kGreen));
  game.click();
  // The effect takes 100 ms. After 50 the green is near half of 254 and the script still waits;
  // after 110 the sprite is gone and the third inc has run.
  game.runFor(50);
  EXPECT_EQ(game.num(0), 2) << "the crossfade is still running";
  EXPECT_NEAR(game.pixel(5, 5).g, 127, 8);
  game.runFor(60);
  EXPECT_EQ(game.num(0), 3);
  EXPECT_EQ(game.pixel(5, 5), kBlack);
}

TEST(Filters, TurnThePictureNegativeOrIntoOneColour) {
  struct Case {
    const char* script;
    Color shown;
  };
  // Red reads back as 254, so its negative has 255 - 254 = 1 in that channel. As a grey it is
  // 0x4B, which ff8000 turns into the whole, about half (0x26) and none of it. 0xB4 is 0xFF less
  // that 0x4B.
  for (const Case& c : {Case{"nega 1", {1, 0xFF, 0xFF}},
                        {"monocro #ff8000", {0x4B, 0x26, 0}},
                        {"monocro #ff8000:monocro off:nega 1", {1, 0xFF, 0xFF}},
                        {"monocro #ffffff:nega 2", {0xB4, 0xB4, 0xB4}},
                        {"nega 1:nega 0", drawn(kRed)}}) {
    TestGame game;
    game.start(std::string("bg #ff0000,1:") + c.script);
    EXPECT_EQ(game.pixel(10, 10), c.shown) << c.script;
  }
}

TEST(Quake, LastsFourStepsForEachPixelOfItsSwingAtLeast) {
  // The longer of the two times counts. A swing of 10 needs 4 * 10 = 40 ms, more than the 20 asked
  // for, while a swing of 5 needs only 20 and so lasts the 100 given.
  for (auto [script, ms] :
       {std::pair{"quake 10,20", 40}, {"quake 10,1000", 1000}, {"quakex 20,10", 80}, {"quakey 5,100", 100}}) {
    TestGame game;
    game.start(std::string("bg #ff0000,1:resettimer:") + script + ":gettimer %0", "effectblank 0");
    game.runFor(2000);
    EXPECT_NEAR(game.num(0), ms, 1) << script;
    EXPECT_EQ(game.pixel(320, 240), drawn(kRed)) << script;
  }
}

TEST(Quake, ShakesTheScreenAlongItsAxis) {
  struct Case {
    const char* command;
    bool sideways;
    bool upAndDown;
  };
  for (const Case& c : {Case{"quakex", true, false}, {"quakey", false, true}}) {
    TestGame game;
    game.folder.write("box.bmp", bmpFile(100, 100, kGreen));
    game.start(std::string("lsp 1,\":c;box.bmp\",270,190:print 1:") + c.command + " 20,2000");
    bool movedSideways = false;
    bool movedUpAndDown = false;
    // Looks 40 times at steps of 20 ms, 800 ms in all, while the quake of 2000 ms is still
    // running. A single look could find the box at its resting place, so the flags gather what the
    // looks have seen.
    for (int i = 0; i < 40; ++i) {
      game.runFor(20);
      const Rect box = boxAround(*SDL_GetVideoSurface(), isLit);
      movedSideways = movedSideways || box.x != 270;
      movedUpAndDown = movedUpAndDown || box.y != 190;
    }
    EXPECT_EQ(movedSideways, c.sideways) << c.command;
    EXPECT_EQ(movedUpAndDown, c.upAndDown) << c.command;
  }
}

}  // namespace
}  // namespace tarvelline
