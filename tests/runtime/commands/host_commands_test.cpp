/*
 * Runs commands that read files beside the game, cut strings, draw random numbers or reach the
 * window. Results are read back from script variables, and captured console output shows what was
 * reported. Where a command is expected to fail softly, an inc at the end of the script proves
 * that the script went on.
 */
#include <gtest/gtest.h>

#include "base/sjis.h"
#include "support/console_capture.h"
#include "support/test_game.h"

namespace tarvelline {
namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

TEST(Getreg, FindsTheKeyUnderItsSectionAndPassesOverWhatItCannotRead) {
  const std::string longLine(3000, '"');
  TestGame game;
  // Lines without the full quoted form must neither match nor stop the search: an unclosed quote,
  // 3000 quotes in a row, a bare name, a key without a value. [gam] holds the same key as [game],
  // so a section matched by its beginning would give "wrong".
  game.folder.write("registry.txt", sjisFromUtf8("[gam]\n\"name\" = \"wrong\"\n[game]\n\"name\" = \"abc\"\n"
                                                 "\"other\" = \"x\n" +
                                                 longLine +
                                                 "\nname = b\n= =\n\"k\"\n\"k\" \"v\"\n"
                                                 "[later]\n\"late\"=\"found\" ; as in any script line\n"
                                                 "\"日本\" = \"語\"\n"));
  std::string output;
  const std::string errors = errorsOf([&] {
    output = outputOf([&game] {
      game.start(
          "mov $1,\"kept\":mov $2,\"kept\":getreg $0,\"game\",\"name\":getreg $1,\"gam\",\"missing\":"
          "getreg $2,\"game\",\"k\":getreg $3,\"game\",\"late\":getreg $4,\"game\",\"日本\":inc %0");
    });
  });
  EXPECT_EQ(game.num(0), 1);
  EXPECT_EQ(game.str(0), "abc");
  EXPECT_EQ(game.str(1), "kept");
  EXPECT_EQ(game.str(2), "kept");
  EXPECT_EQ(game.str(3), "found") << "the search goes on past later sections";
  EXPECT_EQ(game.str(4), "語");
  EXPECT_TRUE(contains(output, "  reading Registry file for [game] name\n  $0 = abc\n")) << output;
  // One line each for "missing" and "k"; their variables keep what they held.
  EXPECT_EQ(errors, "  The key is not found.\n  The key is not found.\n");
}

TEST(Getreg, GoesOnWithoutItsFile) {
  TestGame game;
  game.options.registryFile = "settings/keys.txt";
  const std::string errors = errorsOf([&game] { game.start("mov $0,\"kept\":getreg $0,\"a\",\"b\":inc %0"); });
  EXPECT_EQ(errors, "Cannot open file [settings/keys.txt]\n");
  EXPECT_EQ(game.str(0), "kept");
  EXPECT_EQ(game.num(0), 1);
}

TEST(ExecDll, LeavesTheResultsOfItsSectionForGetret) {
  TestGame game;
  // The section is the part of the name before the slash, or all of it when there is none. In
  // [tool] the later lines, a ret without a value and a str without a quote, do not replace the
  // results already found.
  game.folder.write("dll.txt",
                    "[other]\nret = 9\n[tool]\r\n  str = \"ok\"\r\nret = 5\nret\nstr = no quote\nstray line\n"
                    "[next]\nret = 7\n[half]\nstr = \"open\n");
  std::string output;
  const std::string errors = errorsOf([&] {
    output = outputOf([&game] {
      game.start(
          "exec_dll \"tool/anything\":getret $0:getret %0\n"
          "exec_dll \"missing/x\":getret %1:exec_dll \"half/\":getret $1:exec_dll \"next\":getret %2:inc %3");
    });
  });
  EXPECT_EQ(game.str(0), "ok");
  EXPECT_EQ(game.num(0), 5);
  // The missing section is reported, and getret then still gives the 5 from [tool].
  EXPECT_EQ(game.num(1), 5) << "the results stay";
  EXPECT_EQ(game.str(1), "open") << "a quote that is not closed ends with its line";
  EXPECT_EQ(game.num(2), 7);
  EXPECT_EQ(game.num(3), 1);
  EXPECT_TRUE(contains(output, "  reading dll.txt for tool\n  getret_str = ok\n  getret_int = 5\n")) << output;
  EXPECT_EQ(errors, "  The DLL is not found in dll.txt.\n");
}

// getreg accepts only a string variable, while getret takes either kind but no plain number.
// GoogleTest runs suites whose name ends in DeathTest before the others.
TEST(HostDeathTest, NeedsTheRightKindOfVariable) {
  EXPECT_EXIT(TestGame().start("getreg %0,\"a\",\"b\""), kFailureStatus, "getreg: no string variable\\.");
  EXPECT_EXIT(TestGame().start("getret 5"), kFailureStatus, "getret: no variable\\.");
}

TEST(Split, CutsAtTheFirstByteOfTheDelimiter) {
  const std::string longPiece(2000, 'x');
  TestGame game;
  // Only the comma of ",;" divides. In Shift-JIS ミ is 83 7E, and 7E is also the tilde, so the cut
  // falls inside that character. Variables left without a piece become empty or 0.
  game.start("split \"10,20,abc\",\",;\",%0,%1,$0,$1:split \"" + longPiece +
             "/7\",\"/\",$2,%2,%3:splitstring \"ミあ\",\"~\",$3,$4:split \"\",\"\",$5,%4:split \"a\",\",\",5,$6");
  EXPECT_EQ(game.num(0), 10);
  EXPECT_EQ(game.num(1), 20);
  EXPECT_EQ(game.str(0), "abc");
  EXPECT_EQ(game.str(1), "");
  EXPECT_EQ(game.str(2), longPiece);
  EXPECT_EQ(game.num(2), 7);
  EXPECT_EQ(game.num(3), 0);
  // Half a character is left here, so the raw byte is compared.
  EXPECT_EQ(game.app->scriptHandler.variable(3).str, "\x83");
  EXPECT_EQ(game.str(4), "あ");
  EXPECT_EQ(game.str(5), "");
  EXPECT_EQ(game.str(6), "") << "a number is no variable, and takes its piece";
}

// The seed is the time, so each end must be near for any seed: all of 20,000 draws miss the lowest hundred with a
// chance of (1 - 100 / 32768)^20000, which is 3e-27, and the same goes for the highest.
TEST(Random, StaysWithinItsRange) {
  TestGame game;
  // The lowest and highest values start outside the range, so the first draw replaces both. rnd
  // with 32768 gives 0 to 32767, while rnd2 includes both of its ends.
  game.start(
      "mov %1,999999:mov %2,-999999:for %3=1 to 20000:rnd %0,32768:if %0<%1 mov %1,%0\n"
      "if %0>%2 mov %2,%0\nnext\n"
      "mov %4,0:for %3=1 to 500:rnd2 %0,-3,3:if %0<-3 inc %4\nif %0>3 inc %4\nnext\n"
      "rnd %5,1:rnd2 %6,5,5:getversion %7");
  EXPECT_LT(game.num(1), 100);
  EXPECT_GT(game.num(2), 32668);
  EXPECT_LE(game.num(2), 32767);
  EXPECT_EQ(game.num(4), 0);
  EXPECT_EQ(game.num(5), 0);
  EXPECT_EQ(game.num(6), 5);
  EXPECT_EQ(game.num(7), 275);
}

TEST(Fileexist, AsksTheReader) {
  TestGame game;
  game.folder.write("here.txt", "x");
  game.folder.write("empty.txt", "");
  game.start("fileexist %0,\"here.txt\":fileexist %1,\"empty.txt\":fileexist %2,\"gone.txt\"");
  EXPECT_EQ(game.num(0), 1);
  // An empty file counts as absent.
  EXPECT_EQ(game.num(1), 0);
  EXPECT_EQ(game.num(2), 0);
}

TEST(Caption, ReachesTheWindowInUtf8) {
  TestGame game;
  game.start("caption \"日本語 the game\"");
  char* title = nullptr;
  char* icon = nullptr;
  // SDL keeps ownership of both strings, so they are not freed here.
  SDL_WM_GetCaption(&title, &icon);
  EXPECT_STREQ(title, "日本語 the game");
  EXPECT_STREQ(icon, "日本語 the game");
}

}  // namespace
}  // namespace tarvelline
