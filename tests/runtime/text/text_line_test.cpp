/*
 * Checks how a line of script text becomes characters on the page: its control codes, one-byte
 * pairs, click characters, wrapping, colours, pauses and ruby. In the tables the expected text
 * lists what the page holds at each stop, with `|` between one stop and the next. A part that
 * repeats the earlier text therefore means a click wait, and one that starts anew means that the
 * page was cleared.
 */
#include <gtest/gtest.h>

#include "support/console_capture.h"
#include "support/text_game.h"

namespace tarvelline {
namespace {

TEST(TextLine, ObeysItsControlCodes) {
  TextGame().expectPassages({
      {"あ@い\\う", "あ|あい|う\n"},
      {"あ@\nい\\\nう", "あ|あ\nい|う\n"},
      {"\\あ", "|あ\n"},
      {"あ/\nい", "あい\n"},
      {"あ \t\nい", "あ\nい\n"},
      {"#ff0000あ!s0い!w10 う!d10え!お!sdか!s0", "あいうえおか\n"},
      {"mov %1,-25:mov $1,\"あ @い\"\n%1$1", "－２５あ|－２５あい\n"},
      {"あ(漢字/かんじ)(い)う", "あ(漢字/かんじ)(い)う\n"},
      {"あ_@い", "あ|あい\n"},
      {"br:br\nあ\nbr", "\n\nあ\n\n"},
  });
}

TEST(TextLine, TakesOneByteCharactersInPairs) {
  TextGame().expectPassages({
      {"あab", "あab\n"},
      {"あabc", "あab\n"},
      {"あaい", "あaい\n"},
      {"あa#)!い", "あa#)!い\n"},
      {"あA@い", "あA|あAい\n"},
      {"あA\\い", "あA|い\n"},
      {"あA@@い", "あA@|あA@い\n"},
      {"あ_A@い", "あA@い\n"},
  });
}

TEST(TextLine, WaitsAtClickCharacters) {
  TextGame().expectPassages(
      {
          {"あ。い", "あ。|あ。い\n"},
          {"あ……」い", "あ……」|あ……」い\n"},
          {"あ。@い", "あ。|あ。い\n"},
          {"あ。\\い", "あ。|い\n"},
          {"え_。あ。い", "え。あ。|え。あ。い\n"},
          {"br:br\nあ。\nい。う", "\n\nあ。|\n\nあ。\nい。|う\n"},
      },
      "clickstr \"。…」\",1");
}

TEST(TextLine, EndsInAWaitUnderLinepage) {
  // With `linepage` each line ends its page. With `linepage2 2` the lines gather, and the page is
  // cleared only after the third.
  TextGame().expectPassages({{"あ\nい@う", "あ|い|いう|"}}, "linepage");
  TextGame().expectPassages({{"あ\nい\nう\nえ", "あ|あ\nい|あ\nい\nう|え|え\n"}}, "linepage2 2");
}

TEST(TextLine, WrapsWithItsIndentAndKeepsPunctuationOffTheStartOfALine) {
  TextGame game;
  game.tell(
      "ああああああああい@\ntextclear\n"
      "あああああああえ。@\ntextclear\n"
      "ああああああえ。」@\ntextclear\n"
      "ああああああえ。@\ntextclear\n"
      "indent 2\nああああああああい\nああああああああう@\ntextclear\n"
      "indent 1\nあああああああえ。@");
  for (const char* cells :
       {"########/#", "#######/##", "######/###", "########", "########/..#/########/#", "#######/.##"}) {
    EXPECT_EQ(game.cells(), cells);
    game.click();
  }
  // The indent is recorded in the page as a wide space.
  EXPECT_EQ(game.page(), "あああああああ　え。\n");
}

TEST(TextLine, IsShownBeyondWhatThePageCanRecord) {
  TextGame game;
  game.tell("setwindow 24,24,2,1,20,20,4,4,0,0,0,\"#ffffff\",0,0,259,159\nあいうえお");
  EXPECT_EQ(game.cells(), "##/##/#");
  // The five characters are ten bytes in Shift-JIS. All of them are drawn, though this page of one
  // line keeps only five bytes.
  EXPECT_EQ(game.app->pageRing.currentPage().bytes.size(), 5);
}

TEST(TextLine, ChangesColourForWhatFollows) {
  TextGame game;
  game.tell("■#0000ff■\n■");
  const auto colorOf = [&game](Point cell) {
    const Point corner = TextGame::cornerOf(cell);
    // Ten pixels in from its corner, the point lies well inside the filled square.
    return game.pixel(corner.x + 10, corner.y + 10);
  };
  EXPECT_EQ(colorOf({0, 0}), drawn(kWhite));
  EXPECT_EQ(colorOf({1, 0}), drawn(kBlue));
  EXPECT_EQ(colorOf({0, 1}), drawn(kBlue));
}

TEST(TextLine, PausesAfterEachCharacterAndWhereItSaysSo) {
  const std::pair<const char*, int> cases[] = {
      {"textspeed 30\nあいう", 90}, {"あabcd", 90},    {"!s7あい", 14}, {"!sあい", 0}, {"!sdあい", 100},
      {"!s0あ!w500い", 500},        {"!d300 あ", 300}, {"!wあ", 0},
  };
  std::string story;
  for (const auto& [script, ms] : cases)
    story += std::string("textclear:resettimer\n") + script + "\ngettimer %0:click\n";
  TextGame game;
  game.tell(story, "defaultspeed 70,50,5");
  for (const auto& [script, ms] : cases) {
    game.runFor(1000);
    EXPECT_EQ(game.num(0), ms) << script;
    game.click();
  }
}

TEST(TextLine, HasOnePauseThatAClickEndsAndOneThatItDoesNot) {
  TextGame game;
  game.tell("あ!w500い!d500う");
  // This click must not shorten `!w500`, which ends after 500 ms, while the later one ends `!d500`
  // at once.
  game.click();
  game.runFor(499);
  EXPECT_EQ(game.cells(), "#");
  game.runFor(1);
  EXPECT_EQ(game.cells(), "##");
  game.click();
  EXPECT_EQ(game.cells(), "###");
}

TEST(TextLine, SetsRubyAboveItsBody) {
  constexpr Rect kAbove{0, 0, 260, 26};
  constexpr Rect kBody{0, 30, 260, 18};
  TextGame game;
  game.tell(
      "rubyon\n(■■/■■)@\ntextclear\n"
      "(■/■■■■■■)■@\ntextclear\n"
      "(■■/■■\nあ/\nい@\ntextclear:rubyoff\n"
      "(■■/■■)@");
  // Two characters of 10 pixels, spread over a body of 48.
  EXPECT_NEAR(game.inkIn(kAbove).x, 31, 2);
  EXPECT_NEAR(game.inkIn(kAbove).w, 34, 3);
  EXPECT_NEAR(game.inkIn(kAbove).y, 18, 2);
  const int bodyLeft = game.inkIn(kBody).x;
  const int bodyWidth = game.inkIn(kBody).w;

  // A ruby of 60 pixels leaves 18 on each side of its body.
  game.click();
  EXPECT_NEAR(game.inkIn(kAbove).w, 60, 3);
  EXPECT_EQ(game.inkIn(kBody).x, bodyLeft + 18);
  // The 18 on the left moves the whole body; the 18 on the right lies between the two squares,
  // which now take 24 + 18 + 24 instead of 48.
  EXPECT_EQ(game.inkIn(kBody).w, bodyWidth + 18);

  game.click();
  EXPECT_TRUE(game.inkIn(kAbove).empty()) << "never closed";
  EXPECT_TRUE(game.page().ends_with("\nあい"));

  game.click();
  EXPECT_TRUE(game.inkIn({0, 0, 260, 23}).empty());
  EXPECT_EQ(game.cells(), "##");
  EXPECT_EQ(game.page(), "(■■/■■)");
}

TEST(TextLineDeathTest, CanBeJoinedOnlyAtItsEnd) {
  EXPECT_EXIT(TextGame().tell("あ/い"), kFailureStatus, "Parse error at start:2 .*'new line' must follow '/'\\.");
}

}  // namespace
}  // namespace tarvelline
