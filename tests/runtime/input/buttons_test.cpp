/*
 * Checks buttons cut from a sheet, made of sprites or laid under text: where they take the
 * pointer, what they light up, and which number a wait gives back. Most tests start a script that
 * defines the buttons and then waits, move or click the pointer, and read pixels and variables.
 * Waits often follow each other in one script, because what remains of the buttons for the next
 * wait is part of the behaviour. The last test drives Buttons directly with a stage and a screen,
 * to see what is drawn at each flush.
 */
#include <gtest/gtest.h>

#include "support/render_rig.h"
#include "support/text_game.h"

namespace tarvelline {
namespace {

// Two cells of 40 × 40: red, then green when lit.
Bytes twoCells() {
  return bmpFile(80, 40, [](int x, int) { return x < 40 ? kRed : kGreen; });
}

// Puts the pictures into the folder before a test body runs, so that its script can name them. The
// sheet is 120 pixels each way, and several tests count on where it ends.
class GameButtons : public testing::Test {
 protected:
  GameButtons() {
    game.folder.write("sheet.bmp", bmpFile(120, 120, kBlue));
    game.folder.write("two.bmp", twoCells());
    game.folder.write("one.bmp", bmpFile(40, 40, kBlue));
  }

  Color at(Point point) const { return game.pixel(point.x, point.y); }

  TestGame game;
};

// The picture is cut where the sheet ends, and the whole area still takes the click.
TEST_F(GameButtons, FromTheSheetLightUpInTheirCutAndTakeTheWholeArea) {
  // The area is 100 by 100 at 500,300 and its cut starts at 50,50 in the sheet. Only 120 - 50 = 70
  // columns are left there, so x 569 is the last one to light up, while the click at 595,395 still
  // hits the button.
  game.start("btndef \"sheet.bmp\"\nbtn 1,500,300,100,100,50,50\nbtnwait %0\nmov %1,1");
  EXPECT_EQ(at({505, 305}), kBlack);
  game.moveTo({505, 305});
  EXPECT_EQ(at({505, 305}), drawn(kBlue));
  EXPECT_EQ(at({575, 305}), kBlack) << "beyond the sheet";
  game.moveTo({300, 300});
  EXPECT_EQ(at({505, 305}), kBlack);

  game.clickAt({595, 395});
  EXPECT_EQ(game.num(0), 1);
  EXPECT_EQ(game.num(1), 1);
}

TEST_F(GameButtons, GoWithAChoiceOnlyUnderBtnwait) {
  // Both commands keep the buttons after the first click, which hits none. The second click
  // chooses button 1; after that btnwait drops the buttons, so the third click gives 0, and
  // btnwait2 gives 1 again.
  for (const auto& [wait, kept] : {std::pair{"btnwait", false}, {"btnwait2", true}}) {
    SCOPED_TRACE(wait);
    game.start(std::string("btndef \"sheet.bmp\"\nbtn 1,0,0,50,50,0,0\n") + wait + " %0\n" + wait + " %1\n" + wait +
               " %2");
    game.clickAt({300, 300});
    EXPECT_EQ(game.num(0), 0) << "a click beside every button";
    game.clickAt({10, 10});
    EXPECT_EQ(game.num(1), 1) << "the buttons were kept after a click beside them";
    game.clickAt({20, 20});
    EXPECT_EQ(game.num(2), kept ? 1 : 0);
  }
}

TEST_F(GameButtons, OnSpritesRunTheirControlStrings) {
  // Under the pointer the string of button 7 shows sprite 3, hides the range 4 to 4, and moves
  // sprite 2 to 200,50 and shows it. When the pointer leaves, the string of exbtn_d hides 3 and
  // shows 4. The button's own sprite changes to its second cell meanwhile.
  game.start(
      "lsp 1,\":c/2,0,3;two.bmp\",100,100\nlsph 3,\":c;one.bmp\",300,0\nlsp 4,\":c;one.bmp\",400,0\n"
      "lsph 2,\":c;one.bmp\",0,0\nexbtn_d \"C3P4\"\nexbtn 1,7,\"P3c4-4M2,200,50\"\nbtnwait %0");
  EXPECT_EQ(at({110, 110}), drawn(kRed));
  game.moveTo({110, 110});
  EXPECT_EQ(at({110, 110}), drawn(kGreen));
  EXPECT_EQ(at({310, 10}), drawn(kBlue));
  EXPECT_EQ(at({410, 10}), kBlack);
  EXPECT_EQ(at({210, 60}), drawn(kBlue)) << "moved and shown";

  game.moveTo({115, 115});
  game.moveTo({500, 400});
  EXPECT_EQ(at({110, 110}), drawn(kRed));
  EXPECT_EQ(at({310, 10}), kBlack);
  EXPECT_EQ(at({410, 10}), drawn(kBlue));

  // The last pixel of the sprite, 100 + 40 - 1, still belongs to the button. The answer is the
  // button's number 7, not that of sprite 1.
  game.clickAt({139, 139});
  EXPECT_EQ(game.num(0), 7);
}

TEST_F(GameButtons, NeedTheirCellsAndOverlapWithTheNewestOnTop) {
  // Sprite 1 has a single cell, so the two commands that check for cells make no button of it, and
  // only the plain spbtn does. Sprites 1 and 2 share x from 20 to 39, where the later button 5
  // wins over 2.
  game.start(
      "lsp 1,\":c;one.bmp\",0,0\nlsp 2,\":c/2,0,3;two.bmp\",20,0\ncellcheckspbtn 1,1\nspbtn 1,2\ncellcheckexbtn 1,3,"
      "\"\"\nspbtn 9,4\nspbtn 2,5\nbtnwait2 %0\nbtnwait2 %1\nbtnwait2 %2");
  game.clickAt({5, 5});
  EXPECT_EQ(game.num(0), 2);
  game.clickAt({25, 5});
  EXPECT_EQ(game.num(1), 5);
  game.clickAt({5, 300});
  EXPECT_EQ(game.num(2), 0) << "sprite 9 has no picture";
}

TEST_F(GameButtons, AreReachedWithTheKeys) {
  // The keys go through the buttons from the newest to the oldest: the first h lands on 2, and
  // more of them stop at 1 without going round.
  game.start(
      "btndef \"sheet.bmp\"\nbtn 1,0,100,20,20,0,0\nbtn 2,100,100,20,20,0,0\nbtn 3,200,100,20,20,0,0\nbtnwait2 "
      "%0\nbtnwait2 "
      "%1\nbtnwait2 %2");
  game.moveTo({300, 300});
  game.type(SDLK_h);
  game.type(SDLK_RETURN);
  EXPECT_EQ(game.num(0), 2);
  game.type(SDLK_h);
  game.type(SDLK_h);
  game.type(SDLK_h);
  game.type(SDLK_RETURN);
  EXPECT_EQ(game.num(1), 1) << "the last button is as far as the keys go";
  game.type(SDLK_RIGHT);
  game.type(SDLK_SPACE);
  EXPECT_EQ(game.num(2), 0) << "space is a click beside the buttons";
}

TEST_F(GameButtons, WaitForTheKeysThatTheScriptAsksFor) {
  struct Case {
    const char* capture;
    SDLKey key;
    int result;
  };
  for (const Case& c : {Case{"getzxc", SDLK_x, -52},
                        {"gettab", SDLK_TAB, -20},
                        {"getpage", SDLK_PAGEDOWN, -13},
                        {"getpage", SDLK_PAGEUP, -12},
                        {"getpageup", SDLK_PAGEUP, -12},
                        {"getpageup", SDLK_PAGEDOWN, 0},
                        {"getinsert", SDLK_INSERT, -50},
                        {"getfunction", SDLK_F3, -23},
                        {"getenter", SDLK_KP_ENTER, -19},
                        {"getcursor", SDLK_UP, -40},
                        {"getcursor", SDLK_LEFT, -43},
                        {"gettab", SDLK_x, 0}}) {
    SCOPED_TRACE(testing::Message() << c.capture << " " << c.key);
    // Both variables start at 99, which means unanswered. A captured key answers the first wait,
    // so that the click answers the second with 0. A key that isn't captured leaves the first wait
    // to the click, and then can't answer the second either, which keeps 99.
    game.start(std::string("mov %0,99:mov %1,99\n") + c.capture + "\nbtnwait %0\nbtnwait %1");
    game.type(c.key);
    game.click();
    EXPECT_EQ(game.num(0), c.result);
    game.type(c.key);
    EXPECT_EQ(game.num(1), c.result == 0 ? 99 : 0) << "a wait forgets what it captured";
  }
}

TEST_F(GameButtons, GiveUpTheirWaitAfterTheTimeAndOnlyOnce) {
  // The wait is still on at 999 ms and gives -2 at 1000. The time isn't carried over: the second
  // btnwait stays through 5000 ms more and needs a click.
  game.start("btntime 1000\nresettimer\nbtnwait %0\ngettimer %1\nbtnwait %2\nmov %3,1");
  game.runFor(999);
  EXPECT_EQ(game.num(1), 0);
  game.runFor(1);
  EXPECT_EQ(game.num(0), -2);
  EXPECT_EQ(game.num(1), 1000);
  game.runFor(5000);
  EXPECT_EQ(game.num(3), 0);
  game.click();
  EXPECT_EQ(game.num(3), 1);
}

TEST(TextButtons, ArePassedWhileSkipping) {
  TextGame game;
  // Skipping passes the button wait with an answer of 0. %0 starts at 9 to show that the wait
  // really set it.
  game.tell("mov %0,9\nあ\\\nい\\\ntextbtnwait %0\nmov %1,1");
  game.type(SDLK_s);
  game.runFor(100);
  EXPECT_EQ(game.num(0), 0);
  EXPECT_EQ(game.num(1), 1);
}

// Deleted buttons and those of a control string that names no sprite are never reached.
TEST_F(GameButtons, LeaveNothingBehindWhenTheyAreDeleted) {
  // The control string runs when the pointer reaches the button, with sprite numbers far beyond
  // those in use, and must do no harm. After csp -1 the script waits in windowerase, where moving
  // over the old place may not light anything.
  game.start(
      "lsp 1,\":c/2,0,3;two.bmp\",0,0\nexbtn 1,1,\"P1000C5-99999M1000,1,1\"\nbtnwait2 %0\ncsp -1\nsystemcall "
      "windowerase\nmov %1,1");
  game.clickAt({10, 10});
  EXPECT_EQ(game.num(0), 1);
  game.moveTo({300, 300});
  game.moveTo({10, 10});
  game.click();
  EXPECT_EQ(game.num(1), 1);
  EXPECT_EQ(at({10, 10}), kBlack);
}

TEST_F(GameButtons, AreCutFromTheSheetWhereverTheyAsk) {
  // The first cut lies wholly beyond the sheet and the second begins before it, yet both buttons
  // can be clicked. The third keeps 120 - 100 = 20 columns and 120 - 110 = 10 rows, so 205,105 is
  // blue and 225,105 black.
  game.start(
      "btndef \"sheet.bmp\"\nbtn 1,0,100,50,50,500,500\nbtn 2,100,100,50,50,-30,-30\nbtn 3,200,100,50,50,100,110\n"
      "btnwait2 %0\nbtnwait2 %1\nbtnwait2 %2");
  for (const int x : {10, 110, 210}) {
    game.moveTo({x, 110});
    game.click();
  }
  EXPECT_EQ(game.num(0), 1);
  EXPECT_EQ(game.num(1), 2);
  EXPECT_EQ(game.num(2), 3);
  EXPECT_EQ(at({205, 105}), drawn(kBlue));
  EXPECT_EQ(at({225, 105}), kBlack) << "the sheet ends there";
}

TEST(ButtonsAndTheMenu, KeepTheDefaultControlString) {
  TextGame game;
  game.folder.write("one.bmp", bmpFile(40, 40, kBlue));
  game.tell("lsph 3,\":c;one.bmp\",300,0\nexbtn_d \"P3\"\nselnum %0,\"あ\",\"い\"");
  game.click(SDL_BUTTON_RIGHT);
  game.click();
  EXPECT_EQ(game.pixel(310, 10), kBlack);
  // The default string runs when the pointer leaves a button, here the first choice. That sprite 3
  // appears shows that the string outlived the visit to the menu.
  game.moveTo(offsetBy(TextGame::cornerOf({0, 0}), {5, 5}));
  game.moveTo({400, 400});
  EXPECT_NE(game.pixel(310, 10), kBlack);
}

// Built from the renderer's parts, the settings and the audio alone, without a script or a game.
TEST(LoneButtons, LightTheNewestUnderThePointerAndLeaveTheScriptsDrawingForTheNextFlush) {
  RenderRig rig;
  const GameSettings settings;
  Volumes volumes;
  TestClock clock;
  Audio audio(rig.folder, rig.reader, volumes, clock);
  Buttons buttons(rig.settings, settings, rig.stage, rig.screen, rig.builder, audio);
  // The areas share x from 20 to 39. So 30 lies in both and goes to button 2, which was added
  // later, while 10 lies in button 1 alone.
  for (const auto& [number, area, color] : {std::tuple{1, Rect{0, 0, 40, 40}, kRed}, {2, {20, 0, 40, 40}, kGreen}}) {
    auto layer = std::make_shared<AnimationInfo>();
    makeSolid(*layer, area, color);
    buttons.add({.resultNumber = number, .hitRect = area, .drawRect = area, .layer = layer});
  }
  rig.screen.repaint();
  const auto at = [&](int x, int y) { return colorAt(rig.screen.videoSurface(), x, y); };

  // The new background is built but not flushed. Lighting a button must draw the button and
  // nothing else of what is waiting, so 100,100 stays black until updateScreen.
  rig.builder.buildBackground(rig.stage.backgroundLayer, "white");
  rig.screen.coverScreen();
  buttons.trackPointer({30, 10});
  EXPECT_EQ(buttons.hoveredButtonNumber(), 2);
  EXPECT_EQ(at(30, 10), drawn(kGreen));
  EXPECT_EQ(at(100, 100), kBlack) << "the new background waits for the script's own flush";

  buttons.trackPointer({10, 10});
  EXPECT_EQ(buttons.hoveredButtonNumber(), 1);
  EXPECT_EQ(at(10, 10), drawn(kRed));
  rig.screen.updateScreen();
  EXPECT_EQ(at(100, 100), drawn(kWhite));
  EXPECT_EQ(at(50, 10), drawn(kWhite)) << "button 2 is no longer lit";
}

}  // namespace
}  // namespace tarvelline
