// A game saved on its way and loaded by a fresh start goes on as the game that saved it did.
#include <gtest/gtest.h>

#include "support/console_capture.h"
#include "support/text_game.h"

namespace tarvelline {
namespace {

constexpr int kCounter = 5;  // what the routines of a case count
constexpr int kEnded = 9;
constexpr int kMaxClicks = 30;

struct Case {
  std::string_view story, define, routines;
};

struct Ending {
  int counter;
  std::string page;
};

void playToTheEnd(TextGame& game) {
  for (int i = 0; i < kMaxClicks && game.num(kEnded) == 0; ++i) game.clickAt({30, 30});
}

// The first start finds no save and plays through, saving on its way; the second loads that save at once.
Ending endingOf(TextGame& game) {
  playToTheEnd(game);
  EXPECT_EQ(game.num(kEnded), 1) << "not ended";
  return {game.num(kCounter), game.page()};
}

// The text of a page that a save does not hold is gone after the load, but its page goes on at the same place.
enum class Page { kSame, kTextBeforeTheSaveLost };

void expectPlayedOn(const Case& c, Page page = Page::kSame) {
  SCOPED_TRACE(testing::Message() << c.story << " / " << c.routines);
  TextGame game;
  game.tell("loadgame 1\nあ\\\n" + std::string(c.story) + "\nmov %9,1", c.define, c.routines);
  const Ending played = endingOf(game);
  ASSERT_TRUE(game.folder.has("save1.dat"));

  Ending resumed;
  const std::string errors = errorsOf([&] {
    game.launch();
    resumed = endingOf(game);
  });
  EXPECT_EQ(errors.find("damaged"), std::string::npos) << errors;
  EXPECT_EQ(resumed.counter, played.counter);
  if (page == Page::kSame) {
    EXPECT_EQ(resumed.page, played.page);
  }
}

// The line's save point lies before the routine, which the load calls again; a routine that begins a page of its own
// saves there.
TEST(PlayedOn, AfterASaveInsideThePretextRoutine) {
  for (const Case& c : {
           Case{"う", "pretextgosub *p", "*p\nadd %5,1\nsavegame 1\nreturn"},
           {"たち@つて\nsavegame 1", "pretextgosub *p", "*p\nadd %5,1\nreturn"},
           {"う", "pretextgosub *p", "*p\nadd %5,1\ntextclear\nsavegame 1\nreturn"},
           {"[たろう]う", "pretextgosub *p", "*p\nadd %5,1\ngettag $1\ntextclear\nsavegame 1\nreturn"},
           {"う", "pretextgosub *p", "*p\nadd %5,1\ngosub *s\nreturn\n*s\ntextclear\nsavegame 1\nreturn"},
           {"mov %1,1:う", "pretextgosub *p",
            "*p\nadd %5,1\nfor %2=1 to 2\ntextclear\nif %2==2 savegame 1\nnext\nreturn"},
           {"あい@うえ", "pretextgosub *p\ntextgosub *tg",
            "*p\nadd %5,1\nif %7==2 savegame 1\nreturn\n*tg\ninc %7\nsaveon:textclear\nreturn"},
           {"[たろう]あい@[はなこ]うえ", "pretextgosub *p\ntextgosub *tg",
            "*p\nadd %5,1\ngettag $1\nif %7==2 savegame 1\nreturn\n*tg\ninc %7\nsaveon:textclear\nreturn"},
       }) {
    expectPlayedOn(c);
  }
}

// The text routine knows after the load why it was called: ispage and texec act as they did in the game that saved.
// Each call adds what ispage says to the counter, and the second call saves.
TEST(PlayedOn, AfterASaveInsideTheTextRoutine) {
  const std::string counting = "ispage %4:add %5,%4\nreturn\n";
  const std::string savingOnItsLines = "*tg\ninc %7\nsaveon\ntextclear\nif %7==2 savegame 1\n" + counting;
  const std::string savingOnOneLine = "*tg\ninc %7\nif %7==2 saveon:texec:savegame 1\n" + counting;
  const std::string beside = savingOnItsLines + "*pt\ninc %6\nreturn";
  const std::string deeper =
      "*tg\ninc %7\nif %7==2 gosub *deeper\n" + counting + "*deeper\nsaveon:textclear:savegame 1\nreturn";
  const std::string inALoop =
      "*tg\ninc %7\nfor %2=1 to 2\nif %7==2 _if %2==2 saveon:textclear:savegame 1\nnext\n*tg_counting\n" + counting;
  for (const Case& c : {
           Case{"い\\", "textgosub *tg", savingOnItsLines},
           {"い\\", "textgosub *tg", savingOnOneLine},
           {"い\\", "textgosub *tg\npretextgosub *pt", beside},
           {"いう\\えお@", "textgosub *tg", savingOnItsLines},
           {"いう@えお\\", "textgosub *tg", savingOnItsLines},
           {"if %9==0 い\\", "textgosub *tg", savingOnItsLines},
           {"い\\ う", "textgosub *tg", savingOnItsLines},
           {"い\\", "textgosub *tg", deeper},
           {"い\\", "textgosub *tg", inALoop},
           // Under linepage each text ends in a page of its own, and a click character before it does not wait.
           {"い\nう", "textgosub *tg\nlinepage", savingOnItsLines},
           {"い。う\nえ", "textgosub *tg\nclickstr \"。\",1\nlinepage", savingOnItsLines},
           {"い@ う", "textgosub *tg\nlinepage", savingOnItsLines},
       }) {
    expectPlayedOn(c, Page::kTextBeforeTheSaveLost);
  }
}

// A load tells the pretext routine's call from the text routine's by the nearer of their labels before the place that
// the call went to, whatever labels the routines hold themselves.
TEST(PlayedOn, AfterASaveInsideTheRoutinesWithLabelsOfTheirOwn) {
  const std::string savingPreText[] = {"*pt\ninc %5\n*pt_within\nsavegame 1\nreturn\n",
                                       "*pt\ninc %5\ngoto *pt_within\n*pt_within\nsavegame 1\nreturn\n"};
  const std::string savingText[] = {
      "*tg\nsaveon:textclear\n*tg_within\nif %5==1 savegame 1\nreturn\n",
      "*tg\nsaveon:textclear\ngoto *tg_within\n*tg_within\nif %5==1 savegame 1\nreturn\n"};
  const std::string plainPreText = "*pt\ninc %5\nreturn\n";
  const std::string plainText = "*tg\nsaveon:textclear\nreturn\n";
  std::vector<std::string> routines;
  for (const std::string& preText : savingPreText) {
    routines.push_back(preText + plainText);
    routines.push_back(plainText + preText);
  }
  for (const std::string& text : savingText) {
    routines.push_back(plainPreText + text);
    routines.push_back(text + plainPreText);
  }
  routines.push_back("*pt\ninc %5\n*pt_calling\ngosub *pt_saving\nreturn\n*pt_saving\nsavegame 1\nreturn\n" +
                     plainText);
  for (const std::string& both : routines) {
    for (const std::string_view line : {"たち@つて", "if %9==0 たち@つて"}) {
      expectPlayedOn({line, "textgosub *tg\npretextgosub *pt", both});
    }
  }
}

// The load routine's call goes back to the start of the line too, and the line still gets its pretext routine.
TEST(PlayedOn, AfterASaveInsideTheLoadRoutine) {
  for (const std::string_view routine : {"*ld\nsavegame 2\nreturn", "*ld\n*ld_saving\nsavegame 2\nreturn"}) {
    SCOPED_TRACE(routine);
    TextGame game;
    game.tell("loadgame 2\nloadgame 1\nあ\\\nう@\nsavegame 1\nmov %9,1", "pretextgosub *p\nloadgosub *ld",
              "*p\ninc %5\nreturn\n" + std::string(routine));
    playToTheEnd(game);
    game.launch();
    const Ending loadedOnce = endingOf(game);
    ASSERT_TRUE(game.folder.has("save2.dat"));
    game.launch();
    const Ending loadedInTheRoutine = endingOf(game);
    EXPECT_EQ(loadedInTheRoutine.counter, loadedOnce.counter);
    EXPECT_EQ(loadedInTheRoutine.page, loadedOnce.page);
  }
}

// Each statement behind a condition or a '~', and each command behind its '_', is one that a call or a loop leaves its
// mark in.
TEST(PlayedOn, AfterASaveInAStatementBehindAConditionOrAnUnderscore) {
  for (const Case& c : {
           Case{"_for %1=1 to 3\ninc %5\nう\\\nif %1==2 savegame 1\n_next"},
           {"if %9==0 for %1=1 to 3\ninc %5\nう\\\nif %1==2 savegame 1\nnext"},
           {"notif %9==1 for %1=1 to 3 step 2\ninc %5\nう\\\nif %1==3 savegame 1\nnext"},
           {"if %9==0 ms 7", "defsub ms", "*ms\ngetparam %4\ninc %5\nう\\\nsavegame 1\nreturn"},
           {"notif %9==1 && %8==1 ms", "defsub ms", "*ms\ninc %5\nう\\\nsavegame 1\nreturn"},
           {"if %9==0 ms 7", "defsub ms", "*ms\ninc %5\nsavegame 1\nreturn"},
           {"if %9==0 _gosub *s", "", "*s\ninc %5\nう\\\nsavegame 1\nreturn"},
           {"if %9==0 いう", "pretextgosub *p", "*p\ninc %5\nsaveon\nsavegame 1\nreturn"},
           {"mov %1,1\nif %1==1 う\\お@か", "textgosub *tg",
            "*tg\ninc %5\ntexec\nif %201==0 saveon:savegame 1\nmov %201,1\nreturn"},
           {"mov $7,\"a:b\"\ninc %5\nif $7==\"a:b\" savegame 1"},
           {"~for %1=1 to 3\ninc %5\nう\\\nif %1==2 savegame 1\nnext"},
       }) {
    expectPlayedOn(c);
  }
}

// The rest of a line after its text routine has begun a page is no place to go back to: the page's save point waits for
// the next statement, and the rest is not on the page that the load shows.
TEST(PlayedOn, AfterASaveBehindTheRestOfALine) {
  for (const Case& c : {
           Case{"いう@えお\nsavegame 1", "textgosub *tg", "*tg\ninc %5\nsaveon:textclear\nreturn"},
           {"いう\\えお\nsavegame 1", "textgosub *tg", "*tg\ninc %5\nsaveon:texec\nreturn"},
       }) {
    expectPlayedOn(c, Page::kTextBeforeTheSaveLost);
  }
}

TEST(PlayedOn, JumpingBackToTheTildeBeforeTheSave) {
  for (const Case& c : {
           Case{"~\ninc %5\nう\\\nif %5==2 savegame 1\nif %5<3 jumpb"},
           {"~:inc %5\nう\\\nif %5==2 savegame 1\nif %5<4 jumpb"},
           {"~\ninc %5\ngosub *s\nif %5<3 jumpb\n~\ninc %5", "", "*s\nう\\\nif %5==2 savegame 1\nreturn"},
           {"~\ninc %5 ;~\nう\\\nif %5==2 savegame 1\nif %5<3 jumpb"},
       }) {
    expectPlayedOn(c);
  }
}

// A line inserted above the saved place leaves the count of its ':' in another line, one that holds a string or a text.
TEST(PlayedOn, RefusesAPlaceThatAnEditMovedIntoAString) {
  for (const std::string_view line : {"mov $5,\"x:y:z:w\":mov %6,1", "`x:y:z:w\\"}) {
    SCOPED_TRACE(line);
    TextGame game;
    const std::string story = std::string(line) + "\nmov %1,1:mov %2,2:mov %3,3:savegame 1\nmov %9,1";
    game.tell("loadgame 1\nあ\\\n" + story);
    playToTheEnd(game);
    ASSERT_TRUE(game.folder.has("save1.dat"));

    const std::string errors = errorsOf([&] { game.tell("loadgame 1\n;\nあ\\\n" + story); });
    EXPECT_NE(errors.find("save file save1.dat is damaged\n"), std::string::npos) << errors;
    playToTheEnd(game);
    EXPECT_EQ(game.num(kEnded), 1);
  }
}

}  // namespace
}  // namespace tarvelline
