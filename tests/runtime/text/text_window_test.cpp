/*
 * Plays short scripts in a TextGame and checks when the text window is on the screen and which
 * characters it shows. The window darkens a blue background, so the blue of one pixel tells
 * whether it is hidden, shown or halfway through its effect. A script runs up to its next wait,
 * and click and runFor take it further.
 */
#include <gtest/gtest.h>

#include "support/text_game.h"

namespace tarvelline {
namespace {

// Halves the brightness of (10, 20) to (209, 119).
const std::string kDimWindow = "setwindow 24,24,8,4,20,20,4,4,0,0,0,\"#808080\",10,20,209,119\n";
// Built from kDimWindow at program start, so it has to stay below it.
const std::string kBlueScene = "bg #0000ff,1\n" + kDimWindow;
constexpr int kClear = 254;
constexpr int kDimmed = 127;

int blueInWindow(const TextGame& game) { return game.pixel(200, 110).b; }

TEST(TextWindow, ComesAndGoesWithItsEffect) {
  TextGame game;
  game.tell(kBlueScene + "click:resettimer\nあ\ngettimer %0:click:resettimer:print 1:gettimer %1",
            "windoweffect 10,100\neffectblank 0");
  game.click();
  game.runFor(50);
  // After 50 of 100 ms the blue is near (254 + 127) / 2 = 190. It falls by about 1.3 per ms, so a
  // tolerance of 6 allows for a few milliseconds.
  EXPECT_NEAR(blueInWindow(game), (kClear + kDimmed) / 2, 6);
  EXPECT_EQ(game.cells(), "");
  game.runFor(100);
  // The script reads its timer as soon as the window is complete, so it gets 100 although 150 ms
  // have passed.
  EXPECT_NEAR(game.num(0), 100, 1);
  EXPECT_NEAR(blueInWindow(game), kDimmed, 1);
  EXPECT_EQ(game.cells(), "#");

  game.click();
  game.runFor(50);
  EXPECT_NEAR(blueInWindow(game), (kClear + kDimmed) / 2, 6);
  game.runFor(100);
  EXPECT_NEAR(game.num(1), 100, 1);
  EXPECT_NEAR(blueInWindow(game), kClear, 1);
  EXPECT_EQ(game.cells(), "");
}

TEST(TextWindow, KeepsItsTextThroughAnyKindOfEffect) {
  for (const char* effect : {"windoweffect 0,1000", "windoweffect 15,5,\"cursor0.bmp\"", "windoweffect 11,5"}) {
    TextGame game;
    game.tell(kBlueScene + "あ\nprint 1\nputtext \"い\":print 1:br\nう", effect);
    game.runFor(200);
    EXPECT_EQ(game.cells(), "#/#//#") << effect;
    EXPECT_NEAR(blueInWindow(game), kDimmed, 1) << effect;
  }
}

TEST(TextWindow, NeverLosesPendingDrawing) {
  TextGame game;
  game.folder.write("green.bmp", bmpFile(10, 10, kGreen));
  game.tell(kDimWindow + "bg #0000ff,0\nあ\nlsp 1,\":c;green.bmp\",400,300:click:print 0:click:print 1");
  EXPECT_NEAR(game.pixel(405, 305).b, kClear, 1);
  EXPECT_NEAR(blueInWindow(game), kDimmed, 1);

  game.click();
  // print 0 takes the window away but leaves the new sprite waiting; print 1 after the next click
  // draws it.
  EXPECT_NEAR(blueInWindow(game), kClear, 1);
  EXPECT_EQ(game.pixel(405, 305).g, 0);
  game.click();
  EXPECT_EQ(game.pixel(405, 305), drawn(kGreen));
}

TEST(TextWindow, IsShownAndHiddenByCommands) {
  struct Step {
    const char* script;
    int blue;
    const char* cells;
  };
  // The steps share one game, so each row builds on the state left by those above. In locate -1,0
  // the -1 keeps column 4, which the cursor reached after the character in column 3.
  const Step steps[] = {
      {"texton", kDimmed, ""},
      {"あ", kDimmed, "#"},
      {"textoff", kClear, ""},
      {"texton", kDimmed, "#"},
      {"texthide", kDimmed, ""},
      {"textshow", kDimmed, "#"},
      {"erasetextwindow 0:print 1", kDimmed, "#"},
      {"erasetextwindow 1:print 1", kClear, ""},
      {"い", kDimmed, "#/#"},
      {"setwindow2 \"#404040\"", kDimmed / 2, "#/#"},
      {"textclear", kDimmed / 2, ""},
      {"locate 3,2:puttext \"あ/\":locate -1,0\nい", kDimmed / 2, "....#//...#"},
      {TextGame::kWindow.data(), kClear, ""},
      {"tateyoko 1\nあい\nう", kClear, "......##/.......#"},
  };
  std::string story = kBlueScene;
  for (const Step& step : steps) story.append(step.script).append("\nclick\n");
  TextGame game;
  game.tell(story);
  for (const Step& step : steps) {
    EXPECT_NEAR(blueInWindow(game), step.blue, 2) << step.script;
    EXPECT_EQ(game.cells(), step.cells) << step.script;
    game.click();
  }
}

TEST(TextWindow, IsABoxBetweenItsCornersOrAPicture) {
  TextGame game;
  game.folder.write("frame.bmp", bmpFile(30, 20, kGreen));
  game.tell(kBlueScene + "texton:click\nsetwindow 24,24,8,4,20,20,4,4,0,0,0,\":c;frame.bmp\",300,200\nbr");
  const auto changed = [](Pixel pixel) { return (pixel & 0xFF) < kClear - 2; };
  // Both corners belong to the box: 209 - 10 + 1 = 200 wide and 119 - 20 + 1 = 100 high.
  EXPECT_EQ(boxAround(*SDL_GetVideoSurface(), changed), (Rect{10, 20, 200, 100}));
  game.click();
  EXPECT_EQ(boxAround(*SDL_GetVideoSurface(), changed), (Rect{300, 200, 30, 20}));
  EXPECT_NEAR(game.pixel(300, 200).g, kClear, 1);
}

}  // namespace
}  // namespace tarvelline
