/*
 * Runs short scripts in a text game, answers their choices with clicks, and reads the outcome from
 * script variables or from the cells that hold ink. The scripts set variables at the labels they
 * jump to, so a number tells which way the choice went. Malformed choices are run through
 * EXPECT_EXIT, in a child process, because the program ends on them.
 */
#include <gtest/gtest.h>

#include "support/console_capture.h"
#include "support/text_game.h"

namespace tarvelline {
namespace {

// Somewhere on the line of the window's text.
Point onRow(int row) { return offsetBy(TextGame::cornerOf({0, row}), {5, 5}); }

// The first two labels go on to *for_ever, so nothing after the choice runs. *sub returns, so the
// rest of the caller's line does run.
constexpr std::string_view kLabels =
    "*a\nmov %1,1:goto *for_ever\n*b\nmov %1,2:goto *for_ever\n*sub\nmov %2,1:return\n";

TEST(Choices, JumpCallOrCount) {
  struct Case {
    std::string_view script;
    int row;
    int branch, called, index, after;
  };
  // Rows count from 0 on the screen. An empty caption takes no row but keeps its index: in the
  // fifth case う stands on row 1 and still answers 2. A comma may stand on either side of a line
  // break.
  for (const Case& c : {Case{"select \"あ\",*a,\"い\",*b", 1, 2, 0, 0, 0},
                        {"select \"あ\",*a,\"い\",*b", 0, 1, 0, 0, 0},
                        {"selgosub \"あ\",*sub,\"い\",*b", 0, 0, 1, 0, 1},
                        {"selnum %0,\"あ\",\"い\",\"う\"", 2, 0, 0, 2, 1},
                        {"selnum %0,\"あ\",\"\",\"う\"", 1, 0, 0, 2, 1},
                        {"select \"あ\",*a,\n  \"い\",*b,\n\n\"う\",*a", 1, 2, 0, 0, 0},
                        {"select \"あ\",*a\n  ,\"い\",*b\n,\"う\",*a", 1, 2, 0, 0, 0}}) {
    SCOPED_TRACE(c.script);
    TextGame game;
    game.tell(std::string(c.script) + ":mov %3,1", "", kLabels);
    // Still 0, so the script is waiting at the choice.
    EXPECT_EQ(game.num(3), 0);
    game.clickAt(onRow(c.row));
    EXPECT_EQ(game.num(1), c.branch);
    EXPECT_EQ(game.num(2), c.called);
    EXPECT_EQ(game.num(0), c.index);
    EXPECT_EQ(game.num(3), c.after);
  }
}

TEST(Choices, AreShownOnePerLineAndLitUnderThePointer) {
  TextGame game;
  game.tell("selnum %0,\"あい\",\"う\"", "selectcolor \"#808080\",\"#ffffff\"");
  EXPECT_EQ(game.cells(), "##/#");
  game.moveTo(onRow(1));
  EXPECT_EQ(game.cells(), "##") << "grey is no ink";
  game.moveTo({400, 400});
  EXPECT_EQ(game.cells(), "##/#");
}

// Neither a click beside them nor a button of another number is a choice.
TEST(Choices, WaitForOneOfThemOnly) {
  TextGame game;
  game.folder.write("sheet.bmp", bmpFile(40, 40, kBlue));
  // Button 7 covers 400 to 439 both ways, so the click at 410,410 does hit it.
  game.tell("btndef \"sheet.bmp\"\nbtn 7,400,400,40,40,0,0\nselnum %0,\"あ\",\"い\":mov %1,1");
  game.clickAt({300, 300});
  game.clickAt({410, 410});
  game.type(SDLK_z);
  EXPECT_EQ(game.num(1), 0);
  game.clickAt(onRow(1));
  EXPECT_EQ(game.num(0), 1);
  EXPECT_EQ(game.num(1), 1);
}

TEST(Choices, CanBeDrawnByTheScript) {
  TextGame game;
  // The buttons are numbered 10 above their choice, which sets them apart from lower results of
  // the wait. The click at 130,205 gives 12, and 12 - 10 = 2 picks the third choice, which leads
  // to *b. The count of 3 includes the empty caption.
  game.tell("csel \"あ\",*a,\"\",*b,\"いう\",*b", "",
            std::string(kLabels) +
                "*customsel\ngetcselnum %4:getcselstr $0,2\ncselbtn 0,10,24,200:cselbtn 1,11,24,100:cselbtn 2,12,124,"
                "200\n*pick\nselectbtnwait %5\nif %5<10 goto *pick\nsub %5,10:cselgoto %5\n");
  EXPECT_EQ(game.num(4), 3);
  EXPECT_EQ(game.str(0), "いう");
  game.clickAt({30, 105});
  EXPECT_EQ(game.num(1), 0) << "an empty caption makes no button";
  game.clickAt({130, 205});
  EXPECT_EQ(game.num(1), 2);
}

TEST(Choices, NeedTheirCommas) {
  EXPECT_EXIT(TextGame().tell("select \"あ\" *a"), kFailureStatus, "select: comma is needed here\\.");
  // One comma at the end of a line and another at the start of the next count as two.
  EXPECT_EXIT(TextGame().tell("select \"あ\",*a,\n,\"い\",*b"), kFailureStatus, "select: double comma\\.");
  EXPECT_EXIT(TextGame().tell("csel \"あ\",*a", "", "*customsel\ncselgoto 1"), kFailureStatus,
              "cselgoto: no select link");
  EXPECT_EXIT(TextGame().tell("csel \"あ\",*a", "", "*customsel\ngetcselstr $0,-1"), kFailureStatus,
              "getcselstr: no select link");
}

}  // namespace
}  // namespace tarvelline
