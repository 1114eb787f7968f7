/*
 * Checks that a click during a trap breaks off whatever the script is doing and goes on at the
 * label, with nothing left over from before. The tests click at chosen moments and tell from
 * counters in the target and from the page which way the script went. Time passes only in the
 * steps given to runFor, so it is certain which wait a click falls into.
 */
#include <gtest/gtest.h>

#include "support/console_capture.h"
#include "support/text_game.h"

namespace tarvelline {
namespace {

// Counts its statements, and then waits for a second and for a click.
constexpr std::string_view kTarget = "*out\ninc %0:resettimer\nwait 1000\ngettimer %1:inc %0\ntextclear\n!s0お@か\n";

TEST(Trap, LeavesNothingOfWhatItInterrupts) {
  for (const char* script : {"!s100あいう", "あ@い", "あ\\い", "!w500", "puttext \"あい@う\"", "wait 500", "delay 500",
                             "click", "btnwait %5", "bg #000040,10,500", "select \"あ\",*out,\"い\",*out"}) {
    SCOPED_TRACE(script);
    TextGame game;
    // The mov after the interrupted command must never run, so %2 stays 0.
    game.tell(std::string("trap *out\n") + script + "\nmov %2,1", "", kTarget);
    game.runFor(20);
    game.click();
    EXPECT_EQ(game.cursorIn({1, 0}), "");
    game.runFor(1100);
    EXPECT_EQ(game.num(0), 2);
    // The target counts once before its wait and once after it. Exactly 1000 shows that neither
    // the click nor the rest of an interrupted wait cut it short.
    EXPECT_EQ(game.num(1), 1000);
    EXPECT_EQ(game.num(2), 0);
    EXPECT_EQ(game.page(), "お");
    EXPECT_EQ(game.cells(), "#");

    game.click();
    EXPECT_EQ(game.page(), "おか\n") << "it springs only once";
  }
}

TEST(Trap, LeavesNoChoicesForTheNextList) {
  TextGame game;
  game.tell("trap *out\nselnum %0,\"あ\",\"い\",\"う\"", "", "*out\ntextclear:mov %0,9:selnum %0,\"え\",\"お\"");
  game.click();
  EXPECT_EQ(game.cells(), "#/#");
  // The second row gives 1, as choices count from 0. %0 was set to 9 before, so the answer must
  // come from the new list.
  game.clickAt(offsetBy(TextGame::cornerOf({0, 1}), {5, 5}));
  EXPECT_EQ(game.num(0), 1);
}

TEST(Trap, TakesTheRightButtonOnlyWhenAsked) {
  TextGame game;
  // The first right click leaves the trap alone. At 150 ms the trap is off, so the left click
  // doesn't lead to *one, which would end the game. At 250 ms the third wait runs under lr_trap,
  // and the right button leads to *two.
  game.tell("trap *one:wait 100:trap off:wait 100:lr_trap *two:wait 100", "", "*one\nend\n*two\nmov %0,2");
  game.click(SDL_BUTTON_RIGHT);
  game.runFor(150);
  game.click();
  game.runFor(100);
  game.click(SDL_BUTTON_RIGHT);
  EXPECT_EQ(game.num(0), 2);
}

TEST(Trap, NeedsALabelAndKeepsOutOfTheMenu) {
  TextGame game;
  const std::string output = outputOf([&game] { game.tell("trap foo\nあ@い\ntrap *out\nう@", "", kTarget); });
  EXPECT_NE(output.find("trapCommand: [foo] is not supported\n"), std::string::npos);
  game.click();
  EXPECT_EQ(game.page(), "あい\nう");

  // The right button opens the menu and the next click only closes it, without springing the trap.
  // The click after that goes to *out, where the count is 1 while the target still waits.
  game.click(SDL_BUTTON_RIGHT);
  game.click();
  EXPECT_EQ(game.num(0), 0);
  game.click();
  EXPECT_EQ(game.num(0), 1);
}

}  // namespace
}  // namespace tarvelline
