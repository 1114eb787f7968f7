/*
 * Checks the two routines that a script can hook into its text: `textgosub`, called in place of
 * the waits, and `pretextgosub`, called before a line. Both interrupt a line that is only partly
 * handled, so what the tests look for is that the text goes on at the right place after `return`,
 * with nothing lost, repeated or announced twice. Most of them compare the page, or count calls in
 * a variable that the routine raises.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/console_capture.h"
#include "support/text_game.h"

namespace tarvelline {
namespace {

constexpr std::string_view kHook = "textgosub *wait\n";
// Counts its calls in %0 and keeps in %1 whether it stands for a page mark. `textbtnwait` then
// does the waiting that the mark itself no longer does.
constexpr std::string_view kRoutine = "*wait\ninc %0:ispage %1:textbtnwait %2:texec:return\n";

TEST(TextSubroutine, TakesThePlaceOfEveryWaitWithoutLosingText) {
  TextGame().expectPassages(
      {
          {"あ@い\\う", "あ|あい|う\n"},
          {"あ@\nい\\\nう", "あ|あ\nい|う\n"},
          {"あ。い", "あ。|あ。い\n"},
          {"あ@/\nい", "あ|あい\n"},
          {"あ_a@\nい", "あa@\nい\n"},
          {"あ_a@い", "あa@い\n"},
          {"え_。あ。い", "え。あ。|え。あ。い\n"},
          {"あ@!w500い", "あ|あい\n"},
          {"(あ@\nい/\nう", "(あ|(あ\nいう\n"},
          {"puttext \"あ@\"\nい", "あ|あ\nい\n"},
          {"puttext \"あ@い\\う\":puttext \"え\"", "あ|あい|う\nえ\n"},
          {"mov $1,\"あ@い@\"\n$1\nう", "あ|あい|あい\nう\n"},
      },
      std::string(kHook) + "clickstr \"。\",0", kRoutine);
}

TEST(TextSubroutine, IsCalledOnceAtTheEndOfALineUnderLinepage) {
  // The `@` that ends the second line also serves as the end of that line. う therefore waits once,
  // and え joins it on the same page.
  TextGame().expectPassages({{"あ@い\nう@\nえ", "あ|あい|う|う\nえ|"}}, std::string(kHook) + "linepage", kRoutine);
}

TEST(TextSubroutine, KnowsWhyItWasCalledAndGetsNoCursor) {
  TextGame game;
  game.tell("あ@い\\う@え\\お@", kHook, kRoutine);
  EXPECT_EQ(game.num(1), 0);
  EXPECT_EQ(game.cursorIn({1, 0}), "");
  game.click();
  EXPECT_EQ(game.num(1), 1);
  EXPECT_EQ(game.cursorIn({2, 0}), "");

  game.type(SDLK_s);
  // Two calls were made before the key, for the first `@` and the first `\`. The skip makes the
  // other three.
  EXPECT_EQ(game.num(0), 5) << "skipping calls it at every mark";
  EXPECT_EQ(game.cells(), "#");
}

TEST(TextSubroutine, LetsInputThroughWhileSkipping) {
  TextGame game;
  // This script never ends, so while skipping it only stops if the game looks for input between
  // the calls.
  game.tell("*again\nあ@\ntextclear:goto *again", kHook, kRoutine);
  game.keyDown(SDLK_LCTRL);
  game.keyUp(SDLK_LCTRL);
  const int calls = game.num(0);
  game.runFor(10);
  EXPECT_GT(calls, 2);
  // With the key up the routine waits again, and no further call is made.
  EXPECT_EQ(game.num(0), calls);

  game.type(SDLK_s);
  game.closeWindow();
  EXPECT_FALSE(game.running());
}

TEST(PreTextSubroutine, RunsBeforeEachLineAndForEachFurtherTag) {
  const std::string longName(2000, 'x');
  TextGame().expectPassages(
      {
          {"[3/名]あ@い\nう", "３名\nあ|３名\nあい\n０\nう\n"},
          {"  [1/あ] [2/い]う", "１あ\n２い\nう\n"},
          {"【4/ゾ】あ", "４ゾ\nあ\n"},
          {"[5]あ", "５\nあ\n"},
          {"$9\nあ", "０\n０\nあ\n"},
          {"mov $1,\"[あ]]\"\n$1", "０\n[あ]]\n"},
      },
      "pretextgosub *tag\nzenkakko", "*tag\ngettag %0,$0:itoa2 $2,%0:puttext $2+$0:return");

  TextGame game;
  game.tell("[" + longName + "]あ", "pretextgosub *tag", "*tag\ngettag $0:return");
  EXPECT_EQ(game.str(0), longName);
  EXPECT_EQ(game.page(), "あ\n");
}

// Whatever the routine does with the text window, and however deep it shows its own text, the line that called it is
// shown next and not announced again.
TEST(PreTextSubroutine, RunsOnceForALineWhateverItShows) {
  struct Case {
    std::string routine;
    std::string_view page;
  };
  const std::string window(TextGame::kWindow);
  // Only the command's name is exchanged; the arguments stay those of `kWindow`.
  const std::string window3 = "setwindow3" + window.substr(std::string_view("setwindow").size());
  for (const auto& [routine, page] : {Case{"gettag $2\n$2\n", "たろう\nこんにちは\n"},
                                      {window, "[たろう]こんにちは\n"},
                                      {window3, "[たろう]こんにちは\n"},
                                      {"gettag $2\n" + window + "$2\n", "たろう\nこんにちは\n"},
                                      {"for %2=1 to 2\nい\nnext\n", "い\nい\n[たろう]こんにちは\n"},
                                      {"gosub *two\n", "う\nえ\n[たろう]こんにちは\n"},
                                      {"い\ngosub *one\n", "い\nう\n[たろう]こんにちは\n"},
                                      {"gosub *one\ngosub *one\n", "う\nう\n[たろう]こんにちは\n"},
                                      {"if %1==1 _gosub *one\n", "う\n[たろう]こんにちは\n"},
                                      {window + "gosub *one\n", "う\n[たろう]こんにちは\n"}}) {
    TextGame game;
    game.tell("[たろう]こんにちは\ninc %0", "pretextgosub *name",
              "*name\ninc %1\n" + routine + "return\n*one\nう\nreturn\n*two\nう\nえ\nreturn");
    // %1 counts the calls of the routine and %0 the passes over what follows the line, so neither
    // may be skipped or repeated.
    EXPECT_EQ(game.num(1), 1) << routine;
    EXPECT_EQ(game.num(0), 1) << routine;
    EXPECT_EQ(game.page(), page) << routine;
  }
}

// The save point of the page lies before the tag, so that a load gives the routine its tag again.
TEST(PreTextSubroutine, LeavesTheSavePointToItsLine) {
  TextGame game;
  game.tell("[たろう]こんにちは@\nsavegame 1\nloadgame 1", "pretextgosub *name", "*name\ngettag $2\n$2\nreturn");
  // The click lets the script save and load, and the load plays the page again up to its `@`. From
  // a later save point `gettag` would find no name, and the first line would be missing.
  game.click();
  EXPECT_EQ(game.page(), "たろう\nこんにちは");
}

TEST(PreTextSubroutine, MayLeaveATagAlone) {
  TextGame game;
  // A tag that nobody took must not call the routine again. If it did, %0 would climb to 9, where
  // the `return` is no longer taken, so the test would fail instead of going round without end.
  game.tell("[ab]あ", "pretextgosub *count", "*count\ninc %0:if %0<9 return");
  EXPECT_EQ(game.num(0), 1);
  EXPECT_EQ(game.page(), "[ab]あ\n");
}

TEST(PreTextSubroutineDeathTest, IsTheOnlyPlaceForGettag) {
  EXPECT_EXIT(TextGame().tell("gettag $0"), kFailureStatus, "gettag: not in a subroutine, i.e. pretextgosub");
}

}  // namespace
}  // namespace tarvelline
