/*
 * Plays one script per test, stopped by clicks, and compares single pixels of the screen at each
 * stop. The pictures come from files that the fixture writes, and a check must come before the
 * click that lets the script paint over what it looks at.
 */
#include <gtest/gtest.h>

#include "support/test_game.h"

namespace tarvelline {
namespace {

// A 20 by 10 picture of two cells, red and then green, and a blue background with a red corner.
class Drawing : public TestGame {
 public:
  // Written here so that the files are in place before a test starts its script.
  Drawing() {
    folder.write("pair.bmp", bmpFile(20, 10, [](int x, int) { return x < 10 ? kRed : kGreen; }));
    folder.write("scene.bmp", bmpFile(100, 100, [](int x, int y) { return x < 10 && y < 10 ? kRed : kBlue; }));
  }
};

TEST(Drawing, PaintsTheComposedPictureUntilTheNextRedraw) {
  // A step with an empty script adds only a click, so it looks at another point of the picture
  // before it.
  struct Step {
    const char* script;
    Point at;
    Color shown;
  };
  // Colour parts keep their low eight bits: 300 becomes 44 and -1 becomes 255. The background of
  // 100 by 100 is centred in 640 by 480, so its red corner begins at 270,190. drawbg2 places the
  // centre: 200 wide around 50 ends at 149. The matrix of drawsp3 counts in thousandths: 2000
  // doubles a cell of 10, which then covers 40 to 59.
  const Step steps[] = {
      {"drawfill 300,0,-1:draw", {0, 0}, {44, 0, 255}},
      {"drawclear:draw", {320, 240}, kBlack},
      {"repaint", {320, 240}, drawn(kBlue)},
      {"drawfill 0,255,0", {320, 240}, drawn(kBlue)},
      {"drawclear:drawbg:draw", {275, 195}, drawn(kRed)},
      {"drawclear:drawsp 1,0,256,600,400:drawsp 1,1,128,610,400:draw", {605, 405}, drawn(kRed)},
      {"", {615, 405}, {0, 126, 0}},
      {"vsp 1,1:print 1", {105, 105}, drawn(kGreen)},
      {"drawclear:drawbg2 50,50,100,100,0:draw", {5, 5}, drawn(kRed)},
      {"", {99, 99}, drawn(kBlue)},
      {"", {101, 50}, kBlack},
      {"drawclear:drawbg2 50,50,200,200,0:draw", {149, 149}, drawn(kBlue)},
      {"", {151, 50}, kBlack},
      {"drawclear:drawsp2 1,0,256,50,50,100,100,180:draw", {53, 50}, drawn(kRed)},
      {"drawclear:drawsp3 1,0,256,50,50,2000,0,0,1000:draw", {41, 50}, drawn(kRed)},
      {"drawclear:drawsp2 1,0,256,50,50,0,100,0:drawsp3 1,0,256,50,50,0,0,0,0:draw", {50, 50}, kBlack},
      {"print 1", {105, 105}, kBlack},
      {"repaint", {105, 105}, drawn(kGreen)},
  };
  std::string story = "bg \"scene.bmp\",1:lsph 1,\":c/2,0,0;pair.bmp\",100,100:cell 1,1\n";
  for (const Step& step : steps) story.append(step.script).append(":click\n");
  Drawing game;
  game.start(story);
  for (const Step& step : steps) {
    EXPECT_EQ(game.pixel(step.at.x, step.at.y), step.shown) << step.script << " at " << step.at;
    game.click();
  }
}

TEST(Drawing, PutsThePictureTogetherWithTheTextOrTheScreen) {
  Drawing game;
  game.start(
      "setwindow 0,0,8,4,20,20,4,4,0,0,0,\"#000000\",0,0,199,99\n"
      "bg \"scene.bmp\",1:ofscpy:drawclear:ofscpy:draw:click\n"
      "■@\nbg black,1:drawtext:draw:click\n"
      "bg \"scene.bmp\",1:bgcpy:bg black,0:bgcpy:repaint");
  EXPECT_EQ(game.pixel(275, 195), drawn(kRed)) << "the screen came back";
  // This ends the click command, and the next one answers the @ after the text.
  game.click();
  game.click();
  EXPECT_EQ(game.pixel(10, 10), drawn(kWhite)) << "the text alone";
  EXPECT_EQ(game.pixel(275, 195), kBlack);
  game.click();
  // The screen holds colours that have been drawn once, and its copy is drawn again as background.
  EXPECT_EQ(game.pixel(275, 195), drawn(drawn(kRed))) << "the copy is the background";
  EXPECT_EQ(game.pixel(0, 0), drawn(kBlack));
}

TEST(Blt, CopiesFromTheButtonSheetAtOnceOrScaled) {
  Drawing game;
  // The target comes first, then the source, each as x, y, width and height. Ten columns spread
  // over twenty make the red corner fill 100 to 119. A width or height of 0, in target or source,
  // paints nothing, so 300,300 stays black.
  game.start(
      "btndef \"scene.bmp\"\n"
      "blt 0,0,20,20,0,0,20,20:click\n"
      "print 1:blt 100,100,20,20,0,0,10,10:click\n"
      "blt 300,300,-20,20,0,0,20,20:blt 300,300,0,20,0,0,20,20:blt 300,300,20,20,0,0,0,20");
  for (auto [at, color] : {std::pair{Point{9, 9}, kRed}, {{10, 10}, kBlue}, {{100, 100}, kBlack}}) {
    EXPECT_EQ(game.pixel(at.x, at.y), color) << at;
  }
  game.click();
  for (auto [at, color] : {std::pair{Point{100, 100}, kRed}, {{119, 119}, kRed}, {{120, 120}, kBlack}})
    EXPECT_EQ(game.pixel(at.x, at.y), color) << at;
  game.click();
  // Mirrored: the columns of the sheet from 20 down to 1.
  for (auto [at, color] : {std::pair{Point{279, 300}, kBlack},
                           {{280, 300}, kBlue},
                           {{290, 300}, kBlue},
                           {{291, 300}, kRed},
                           {{299, 319}, kBlue},
                           {{300, 300}, kBlack}})
    EXPECT_EQ(game.pixel(at.x, at.y), color) << at;
}

}  // namespace
}  // namespace tarvelline
