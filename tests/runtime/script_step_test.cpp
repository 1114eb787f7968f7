/*
 * Runs small scripts to check how the game steps from statement to statement: labels, loops,
 * jumps, unknown commands, the end of the text, reset and the define section. Most tests use
 * TextGame, which gives the script and compares pages, variables or console output. The tests of
 * timing use ClockedGame instead, whose SlowClock moves only when told to, so that the length of a
 * turn can be measured exactly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "base/sjis.h"
#include "support/console_capture.h"
#include "support/text_game.h"

namespace tarvelline {
namespace {

TEST(ScriptStep, RunsEveryStatementOnce) {
  TextGame().expectPassages(
      {
          {"*a ;note\n*b inc %0\n%0", "１\n"},
          {"*twice\nあ\n*twice\nい\n*c\nう", "あ\nい\nう\n"},
          {"for %1=1 to 3\nあ\nif %1=2 break\nい\nnext\nう", "あ\nい\nあ\nう\n"},
          {"_notif 1=1 puttext \"あ\"\n_mov3 %2,4,5,6\n%4", "６\n"},
          {"br:_br", "あ\n\n"},
          {"jumpf\nミあ\n~い", "い\n"},
          {"~\ninc %5\n%5\nif %5<3 jumpb", "１\n２\n３\n"},
          {"tablegoto 1,*t0,*t1,*t0\n*t0\nあ\n*t1\nい", "い\n"},
          {"tablegoto 2,*t0,*t1:tablegoto -1,*t0:puttext \"あ\"", "あ\n"},
      },
      "defsub br", "*br\nあ\nreturn");
}

TEST(ScriptStep, ReportsAnUnknownCommandAndGoesOn) {
  TextGame game;
  const std::string longNumber(1000, '7');
  const std::string errors = errorsOf(
      [&] { game.tell("frob 1,\"a:b\":inc %0\n_v1\nvx:v12:dv3:v" + longNumber + ":dv" + longNumber + ":inc %0"); });
  EXPECT_EQ(errors,
            " command [frob] is not supported yet!!\n command [_v1] is not supported yet!!\n"
            " command [vx] is not supported yet!!\n");
  EXPECT_EQ(game.num(0), 2);
}

TEST(ScriptStep, EndsWithTheText) {
  // None of these scripts has an `end`. A `jumpf` without a mark ahead and a `break` without its
  // `next` run on to the end of the text, so the second `inc %0` is passed over and %0 stays 1.
  for (const char* ending : {"*last inc %0", "inc %0\nあ", "inc %0:jumpf\ninc %0\n", "inc %0:for %1=0 to 1:break\n"}) {
    TextGame game;
    game.folder.write("0.txt", sjisFromUtf8(std::string("*define\ngame\n*start\n") + ending));
    const std::string errors = errorsOf([&game] {
      game.launch();
      game.runFor(100);
    });
    EXPECT_EQ(errors, " ***** End *****\n") << ending;
    EXPECT_EQ(game.num(0), 1) << ending;
    EXPECT_FALSE(game.running()) << ending;
  }
}

TEST(ScriptStep, LetsTheWindowCloseWhateverTheScriptDoes) {
  for (const char* script : {"あ@", "wait 1000", "print 10,1000"}) {
    TextGame game;
    game.tell(script);
    game.closeWindow();
    EXPECT_FALSE(game.running()) << script;
    EXPECT_TRUE(game.folder.has("envdata")) << script;
  }
}

// While slow, each look at the clock finds a millisecond gone, as though every statement that looks took that long.
class SlowClock final : public Clock {
 public:
  Ticks ticks() override {
    ++looks;
    // An empty function counts as false and is not called. The time then stands still except in
    // `sleep`, which adds to it without really waiting.
    if (slow && slow()) ++now;
    return now;
  }
  void sleep(int ms) override { now += ms; }

  std::function<bool()> slow;
  Ticks now = 0;
  int looks = 0;
};

// A game of this script under that clock.
struct ClockedGame {
  explicit ClockedGame(const std::string& story) {
    game.folder.write("0.txt", "*define\ngame\n*start\n" + story);
    app = std::make_unique<TarvellineLabel>(game.options, clock);
  }

  TestGame game;
  SlowClock clock;
  // Declared last, so that it is destroyed before the clock and the options it was made with.
  std::unique_ptr<TarvellineLabel> app;
};

// The step takes 5 ms at a time, and should stop soon after that however slow its statements are, even those that
// follow a long run of quick ones. The statements are slow while %2 is 1.
TEST(ScriptStep, HearsOfTheWindowClosingWhenStatementsAreSlow) {
  constexpr int kLongestTurn = 20;
  constexpr int kSlowStatements = 500;
  // The first script is slow throughout. The second runs 300 quick rounds before each 50 slow
  // ones, which would expose a step that had grown used to looking at the clock seldom. It needs
  // ten passes to bring %0 to 500.
  for (const char* script : {"mov %2,1\n*again\ngettimer %3:inc %0\ngoto *again\n",
                             "*again\nmov %2,0:for %1=1 to 300:next\n"
                             "mov %2,1:for %1=1 to 50:gettimer %3:inc %0:next\ngoto *again\n"}) {
    ClockedGame game(script);
    game.clock.slow = [&game] { return game.app->scriptHandler.variable(2).num == 1; };
    ASSERT_TRUE(game.app->startUp());
    while (game.app->scriptHandler.variable(0).num < kSlowStatements) {
      // The member is read directly, because a call of `ticks` could itself move the clock.
      const Ticks before = game.clock.now;
      game.app->runOnce();
      ASSERT_LT(ticksBetween(before, game.clock.now), kLongestTurn) << script;
    }
    SDL_Event quit{.type = SDL_QUIT};
    SDL_PushEvent(&quit);
    // One turn has to be enough to take the event and stop.
    game.app->runOnce();
    EXPECT_FALSE(game.app->running()) << script;
  }
}

// The clock costs about as much as a statement on numbers, so a run of them must not look at it after each one.
TEST(ScriptStep, SeldomLooksAtTheClockWhileStatementsAreFast) {
  constexpr int kRoundsPerLook = 25;
  ClockedGame game("*again\ninc %0\ngoto *again\n");
  ASSERT_TRUE(game.app->startUp());
  for (int turn = 0; turn < 3; ++turn) game.app->runOnce();
  // Four looks, for example, call for more than 100 rounds, each of them an `inc` and a `goto`.
  // The looks during the start count too.
  EXPECT_LT(game.clock.looks * kRoundsPerLook, game.app->scriptHandler.variable(0).num);
}

TEST(ScriptStep, StartsAfreshAfterAResetInTheMiddleOfAText) {
  TextGame game;
  game.tell("inc %200\ninc %200\ntrap *again\nあいう@え", "", "*again\nreset");
  const std::vector<Pixel> before = game.picture();
  game.click();
  // Two increments before the reset and two after it make 4, so the script ran again from its
  // start and %200 kept its value.
  EXPECT_EQ(game.num(200), 4);
  EXPECT_EQ(game.page(), "あいう");
  EXPECT_TRUE(game.picture() == before);
}

TEST(DefineSection, TakesTheTextCommands) {
  TextGame game;
  game.start("あ", std::string(TextGame::kWindow) +
                       "br:textclear:puttext \"い\":texec:lookbackflush:gettext $0:getlog $0,1:checkpage %0,1\n"
                       "locate 1,1:texton:textoff:print 1:drawtext");
  // The い that the define section puts out must leave no trace on the page.
  EXPECT_EQ(game.page(), "あ\n");
  EXPECT_EQ(game.cells(), "#");

  // A `reset` in the define section must not start the game over without end; the script is still
  // reached.
  game.start("mov %0,1", "reset");
  EXPECT_EQ(game.num(0), 1);
}

TEST(ScriptStepDeathTest, RefusesTextInTheDefineSectionAndAJumpToNoMark) {
  EXPECT_EXIT(TextGame().tell("", "あ"), kFailureStatus, "text cannot be displayed in define section\\.");
  // Unlike `jumpf`, which runs to the end of the text, `jumpb` without a mark behind it is an
  // error.
  EXPECT_EXIT(TextGame().tell("jumpb"), kFailureStatus, "Parse error at start:2 .*jumpb");
}

}  // namespace
}  // namespace tarvelline
