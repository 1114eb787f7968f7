/*
 * Checks the waits inside text and all that can end them: clicks, skip mode, the Ctrl key,
 * one-page mode, autoclick and automatic mode. Time passes only as far as `runFor` takes it, so
 * waits can be checked to the millisecond, whereas sound plays in real time and is ended by
 * halting its channel. The tests compare the recorded page, the cells that hold ink, and the
 * cursor that is shown.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "support/console_capture.h"
#include "support/listener.h"
#include "support/text_game.h"

namespace tarvelline {
namespace {

// Sound plays in real time; this one outlasts the test.
Bytes endlessSound() { return toneWave({.seconds = 30, .rate = 11025, .channels = 1}); }

TEST(ClickWait, ShowsItsCursorBehindTheTextUntilItEnds) {
  TextGame game;
  game.tell("あ@　　\nい\\う");
  EXPECT_EQ(game.cursorIn({1, 0}), "click");
  // A minute without a click changes nothing: a plain wait has no time limit.
  game.runFor(60'000);
  EXPECT_EQ(game.cursorIn({1, 0}), "click");

  game.click();
  EXPECT_EQ(game.cursorIn({1, 0}), "");
  EXPECT_EQ(game.cursorIn({1, 1}), "page");
  // The two wide spaces are part of the text but leave no ink, so only あ counts in the first line.
  EXPECT_EQ(game.cells(), "#/#");

  game.click();
  EXPECT_EQ(game.cursorIn({1, 1}), "");
  EXPECT_EQ(game.cells(), "#");
}

TEST(ClickWait, UsesTheCursorsThatTheScriptSets) {
  TextGame game;
  game.folder.write("blink.bmp", bmpFile(8, 4, [](int x, int) { return x < 4 ? kRed : kBlue; }));
  game.folder.write("still.bmp", bmpFile(4, 4, kGreen));
  const std::string errors = errorsOf([&game] {
    game.tell(
        "setcursor 0,\":c/2,100,0;blink.bmp\",30,5\nabssetcursor 1,\":c;still.bmp\",300,200\n"
        "setcursor 2,\":c;still.bmp\",0,0\nあ@\\");
  });
  // Number 2 is no cursor. It is reported, and the script goes on to the text.
  EXPECT_NE(errors.find("setcursor"), std::string::npos);

  // `setcursor` counts from the cell where the next character would go, `abssetcursor` from the
  // corner of the screen.
  const Point place = offsetBy(TextGame::cornerOf({1, 0}), {30, 5});
  // The image has two cells of 100 ms each. Looks at 50, 150 and 250 ms fall well inside a cell,
  // and the third finds the first one again.
  game.runFor(50);
  const Color first = game.pixel(place.x, place.y);
  game.runFor(100);
  const Color second = game.pixel(place.x, place.y);
  game.runFor(100);
  EXPECT_EQ(game.pixel(place.x, place.y), first);
  // Which cell comes first is left open. One of the two looks has to be fully red and one fully
  // blue, which a cursor that stands still could not give.
  EXPECT_EQ(std::max(first.r, second.r), drawn(kRed).r);
  EXPECT_EQ(std::max(first.b, second.b), drawn(kBlue).b);

  game.click();
  EXPECT_EQ(game.pixel(place.x, place.y), kBlack);
  EXPECT_EQ(game.pixel(300, 200), drawn(kGreen));
  game.click();
  EXPECT_EQ(game.pixel(300, 200), kBlack);
}

TEST(ClickWait, SaysItsVoiceAtTheClickAndAlsoAtOnceWhenNothingMoves) {
  TextGame game;
  game.folder.write("click.wav", endlessSound());
  game.tell("あ@\\\nsetcursor 0,\"\",0,0\nい@", "clickvoice \"click.wav\",\"\"");
  game.runFor(1000);
  // With a moving cursor the voice waits for the click.
  EXPECT_FALSE(Mix_Playing(kWaveChannel));
  game.click();
  EXPECT_TRUE(Mix_Playing(kWaveChannel));

  // The sound from the first click lasts 30 seconds and has to be stopped, or the last check would
  // pass because of it. That check is about the wait after い, which has no cursor and so plays its
  // voice at once.
  Mix_HaltChannel(kWaveChannel);
  game.click();
  EXPECT_EQ(game.page(), "い");
  EXPECT_TRUE(Mix_Playing(kWaveChannel));
}

TEST(SkipMode, PassesWaitsAndPagesAndEndsTheIndent) {
  TextGame game;
  game.tell("@\n!s50あ@い!w500\\\nindent 2\nああああああああい\nえA@");
  game.type(SDLK_s);
  // The wrapped い is set in by two wide spaces, but the line after it starts at the edge, as the
  // indent holds for one line of the script only.
  EXPECT_EQ(game.page(), "ああああああああ　　い\nえA\n");
  EXPECT_EQ(game.cells(), "########/..#/##");
}

TEST(SkipMode, StopsAtTextThatNoEarlierRunHasRead) {
  constexpr const char* kStory = "あ@\nい@\nう@\nえ@";
  TextGame game;
  game.tell(kStory, "kidokuskip");
  game.click();
  // Closing the window ends the first run, and `launch` starts a second one in the same folder.
  // The first run had shown あ and い, so skipping stops with う, the first text that is new.
  game.closeWindow();

  game.launch();
  game.type(SDLK_s);
  EXPECT_EQ(game.page(), "あ\nい\nう");

  // With `kidokumode 0` it no longer matters what was read, and the skip goes through to the end.
  game.tell(std::string("kidokumode 0\n") + kStory, "kidokuskip");
  game.type(SDLK_s);
  EXPECT_EQ(game.page(), "あ\nい\nう\nえ\n");
}

TEST(Ctrl, SkipsForAsLongAsItIsHeld) {
  TextGame game;
  game.tell("あ@い\\う@え\nwait 100\nお@か");
  game.keyDown(SDLK_LCTRL);
  // Holding the key passes the marks in the text but not the `wait 100`, so お appears only later,
  // when the key is up and its mark holds again.
  EXPECT_EQ(game.page(), "うえ\n");
  game.keyUp(SDLK_LCTRL);
  game.runFor(1000);
  EXPECT_EQ(game.page(), "うえ\nお");
  EXPECT_EQ(game.cells(), "##/#");
}

TEST(OnePageMode, WaitsOnlyAtTheEndOfAPage) {
  TextGame game;
  game.tell("あ@!s50い@!w500う\\え@お\\");
  game.type(SDLK_o);
  // The pauses of the text are passed along with its click waits, and only the page mark stops it.
  EXPECT_EQ(game.cells(), "###");
  EXPECT_EQ(game.cursorIn({3, 0}), "page");
  game.click();
  EXPECT_EQ(game.page(), "えお");
  EXPECT_EQ(game.cells(), "##");
}

TEST(TextSpeed, FromADamagedSettingsFileIsOneOfTheThree) {
  // Only 0, 1 and 2 name a speed. All three are set to 30, so the single character takes 30 ms
  // whichever one the game falls back to.
  for (const int index : {-1'000'000, 3, INT32_MAX}) {
    TextGame game;
    Environment environment;
    environment.textSpeedIndex = index;
    writeEnvironment(game.folder, environment);
    game.tell("resettimer\n!sdあ\ngettimer %0", "defaultspeed 30,30,30");
    game.runFor(100);
    EXPECT_EQ(game.num(0), 30) << index;
  }
}

// Without cursors nothing is animated, and a wait takes exactly its time.
const std::string kNoCursors = "setcursor 0,\"\",0,0:setcursor 1,\"\",0,0\n";

TEST(Autoclick, EndsEachWaitAfterItsTimeAndNoSooner) {
  TextGame game;
  game.tell(kNoCursors + "autoclick 1000:resettimer\nあ@い\\\ngettimer %0:autoclick 0\nう@え");
  // Neither the click nor the key shortens the wait. Two waits of 1000 ms give exactly 2000, and
  // after `autoclick 0` the wait at う stays.
  game.click();
  game.type(SDLK_RETURN);
  game.runFor(10'000);
  EXPECT_EQ(game.num(0), 2000);
  EXPECT_EQ(game.page(), "う");
}

TEST(AutomaticMode, WaitsAFixedTimeOrATimeForEachCharacter) {
  TextGame game;
  game.tell(kNoCursors +
            "menu_automode:resettimer\nあ@\ngettimer %0:automode_time -50:resettimer\n"
            "あいうabcd@\ngettimer %1:resettimer\nあ\nい\\\ngettimer %2");
  game.runFor(10'000);
  // Without `automode_time` a wait takes 3000 ms. At -50 it takes 50 ms a character, with one-byte
  // characters counted in pairs: あ, い, う, ab and cd make 250. The count starts afresh after a wait
  // but runs across line ends, so あ and い make 100.
  EXPECT_EQ(game.num(0), 3000);
  EXPECT_EQ(game.num(1), 250);
  EXPECT_EQ(game.num(2), 100);
}

TEST(AutomaticMode, WaitsForTheLongerOfItsTimeAndTheVoice) {
  TextGame game;
  game.folder.write("voice.wav", endlessSound());
  game.tell(kNoCursors + "automode_time 500:menu_automode:dwave 0,\"voice.wav\"\nあ@い\n" +
            "dwave 0,\"voice.wav\"\n@う");
  // The 500 ms are long over, but the voice still plays and holds the text. Once it is halted,
  // `runFor(0)` is enough to go on.
  game.runFor(2000);
  EXPECT_EQ(game.page(), "あ");
  Mix_HaltChannel(kVoiceChannel);
  game.runFor(0);
  EXPECT_EQ(game.page(), "あい\n");

  // Here the voice ends first, so the wait lasts its full 500 ms.
  Mix_HaltChannel(kVoiceChannel);
  game.runFor(499);
  EXPECT_EQ(game.page(), "あい\n");
  game.runFor(1);
  EXPECT_EQ(game.page(), "あい\nう\n");
}

TEST(AutomaticMode, LeavesAPlainWaitWhenAClickEndsIt) {
  TextGame game;
  game.tell("menu_automode\nあ@い@う");
  game.runFor(1000);
  // The click only ends the automatic mode. The wait goes on as a plain one with its cursor, and
  // it takes a second click to reach い.
  game.click();
  game.runFor(10'000);
  EXPECT_EQ(game.page(), "あ");
  EXPECT_EQ(game.cursorIn({1, 0}), "click");
  game.click();
  game.runFor(10'000);
  EXPECT_EQ(game.page(), "あい");
}

}  // namespace
}  // namespace tarvelline
