/*
 * Checks the commands that write text from strings and those that read pages back from the
 * history. The scripts store what they read in variables, which are compared once the script has
 * run. Text shown in several passages is checked as a whole, with a bar wherever the game waits
 * for a click.
 */
#include <gtest/gtest.h>

#include "support/console_capture.h"
#include "support/text_game.h"

namespace tarvelline {
namespace {

TEST(Puttext, ShowsAStringAsALineOfText) {
  TextGame().expectPassages({
      {"puttext \"あ@い\\う\":inc %0:puttext \"え\"\n%0", "あ|あい|う\nえ\n１\n"},
      {"puttext \"\"\ninc %1\n%1", "１\n"},
      {"puttext \"あ/\":puttext \"!s5い!s0\"", "あい\n"},
      {"indent 2:puttext \"あ\":puttext \"い\"\nう\nえ", "あ\n　　い\n　　う\nえ\n"},
      {"indent 1:puttext \"あ\\い\"", "あ|い\n"},
  });
}

TEST(Pages, CanBeReadBackAsFarAsTheHistoryGoes) {
  TextGame game;
  // The second textclear in a row finds an empty page and adds none, so い is still page 2 behind え
  // and う. With a limit of 3, pages 0 to 2 are there and あ is gone; asking for page 3 empties $3,
  // which held an x.
  game.tell(
      "あ\ntextclear\nい\ntextclear:textclear\nう\ntextclear\nえ\n(お/か)\n"
      "gettext $0:getlog $1,0:getlog $2,2:mov $3,\"x\":getlog $3,3\n"
      "checkpage %0,0:checkpage %1,2:checkpage %2,3",
      "maxkaisoupage 3");
  EXPECT_EQ(game.str(0), "え(お/か)");
  EXPECT_EQ(game.str(1), "え\n(お/か)\n");
  EXPECT_EQ(game.str(2), "い\n");
  EXPECT_EQ(game.str(3), "");
  EXPECT_EQ(game.num(0), 1);
  EXPECT_EQ(game.num(1), 1);
  EXPECT_EQ(game.num(2), 0);
}

TEST(Pages, AreForgottenBySetwindowAndLookbackflushOnly) {
  const std::string twoPages = "あ\ntextclear\nい\n";
  // The part of the window definition after the command's name, so that both commands set up the
  // same window and differ only in what they do to the pages.
  const std::string arguments(TextGame::kWindow.substr(TextGame::kWindow.find(' ')));
  TextGame game;
  game.tell(twoPages + "setwindow3" + arguments + "getlog $0,1:gettext $1\n" +  //
            twoPages + "setwindow" + arguments + "checkpage %0,1\n" +           //
            twoPages + "lookbackflush:checkpage %1,1:gettext $2:mov %2,1");
  EXPECT_EQ(game.str(0), "あ\n");
  EXPECT_EQ(game.str(1) + game.str(2), "");
  EXPECT_EQ(game.num(0) + game.num(1), 0);
  // The values checked above are also what unset variables would give, so this one proves that the
  // script came to its end.
  EXPECT_EQ(game.num(2), 1);
}

TEST(Getcursorpos, LeavesOutTheRoomForRuby) {
  TextGame game;
  game.tell("rubyon:locate 3,2:getcursorpos %0,%1");
  EXPECT_EQ((Point{game.num(0), game.num(1)}), TextGame::cornerOf({3, 2}));
}

TEST(CheckpageDeathTest, NeedsANumberVariable) {
  EXPECT_EXIT(TextGame().tell("checkpage $0,0"), kFailureStatus, "checkpage: no variable\\.");
}

}  // namespace
}  // namespace tarvelline
