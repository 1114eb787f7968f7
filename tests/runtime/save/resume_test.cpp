// A game saved by one process and loaded by another.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <functional>

#include "runtime/save/saved_game.h"
#include "support/console_capture.h"
#include "support/listener.h"
#include "support/save_file_builder.h"
#include "support/text_game.h"

namespace tarvelline {
namespace {

// Saves at the start of every page, from inside a for loop and two calls. A game loaded from slot 12 waits where the
// second round did.
constexpr std::string_view kStory =
    "loadgame 12\nbg \"#204080\",1\nlsp 5,\":c;star.bmp\",300,300\nbar 3,50,200,400,100,20,200,\"#ff0000\"\n"
    "bgm \"tune.ogg\"\nfor %1=1 to 3\ngosub *outer\nnext\nmov %9,99";
constexpr std::string_view kRoutines =
    "*outer\nmov %2,%1*10:gosub *inner\nreturn\n*inner\nあ@\nmov %3,%1+10:savegame %3\nい\\\nreturn\n";

// The picture after the whole screen has been drawn afresh, as a load draws it: the window is hidden for a moment.
std::vector<Pixel> wholePicture(TextGame& game) {
  game.click(SDL_BUTTON_RIGHT);
  game.click();
  return game.picture();
}

std::string asString(const std::vector<Pixel>& picture) {
  return {reinterpret_cast<const char*>(picture.data()), picture.size() * sizeof(Pixel)};
}

// Text that is written anew may differ from text written before by one step of rounding at its edges.
testing::AssertionResult samePicture(std::string_view actual, std::string_view expected) {
  if (actual.size() != expected.size()) return testing::AssertionFailure() << "of another size";
  const auto far = [](char a, char b) { return std::abs(uint8_t(a) - uint8_t(b)) > 1; };
  const auto differs = std::ranges::mismatch(actual, expected, [&](char a, char b) { return !far(a, b); });
  if (differs.in1 == actual.end()) return testing::AssertionSuccess();
  const size_t pixel = (differs.in1 - actual.begin()) / sizeof(Pixel);
  return testing::AssertionFailure() << "differs at " << pixel % 640 << "," << pixel / 640;
}

void play(TextGame& game) {
  game.folder.write("star.bmp", bmpFile(40, 40, kGreen));
  game.folder.write("tune.ogg", testMedia("440hz-48k-stereo.ogg"));
  game.tell(kStory, "", kRoutines);
}

// The pictures at the click wait of the second and of the third round.
void playInChild(TextGame& game) {
  play(game);
  game.click();
  game.click();
  game.folder.write("second.raw", asString(wholePicture(game)));
  game.click();
  game.click();
  game.folder.write("third.raw", asString(wholePicture(game)));
  game.click();
  game.click();
  game.folder.write("ended.raw", std::to_string(game.num(9)));
}

TEST(Resume, GoesOnInAnotherProcessAsInTheOneThatSaved) {
  TextGame game;
  const pid_t child = fork();
  ASSERT_NE(child, -1) << std::strerror(errno);
  if (child == 0) {
    playInChild(game);
    std::fflush(nullptr);
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(game.folder.read("ended.raw"), "99");
  const std::string saved = game.folder.read("save12.dat");
  const std::string thirdSaved = game.folder.read("save13.dat");

  play(game);
  EXPECT_EQ(game.num(1), 2);
  EXPECT_EQ(game.page(), "あ");
  EXPECT_TRUE(samePicture(asString(game.picture()), game.folder.read("second.raw"))) << "after the load";

  game.click();
  EXPECT_EQ(game.folder.read("save12.dat"), saved) << "the load saves what it read";
  game.click();
  EXPECT_TRUE(samePicture(asString(wholePicture(game)), game.folder.read("third.raw")));
  game.click();
  EXPECT_EQ(game.folder.read("save13.dat"), thirdSaved) << "a later save holds the same state";
  EXPECT_NE(thirdSaved.find("tune.ogg"), std::string::npos);
  game.click();
  game.click();
  EXPECT_EQ(game.num(9), 99);
  EXPECT_EQ(game.num(2), 30);
}

// What a load shows does not hang on what ran before it.
TEST(Resume, ShowsWhatTheFileHoldsAfterAnything) {
  for (const char* before : {"amsp 5,300,300,0", "allsphide", "csp 5", "msp 5,100,100", "cell 5,1", "vsp 5,0"}) {
    SCOPED_TRACE(before);
    TextGame game;
    game.folder.write("star.bmp", bmpFile(80, 40, [](int x, int) { return x < 40 ? kGreen : kRed; }));
    game.tell(std::string("lsp 5,\":c/2,0,3;star.bmp\",300,300:bar 1,1,0,400,50,10,1,\"#0000ff\"\nあ@\nsavegame 1\n") +
              before + ":print 1\nい@\nloadgame 1");
    const std::string saved = asString(wholePicture(game));
    game.click();
    EXPECT_FALSE(samePicture(asString(game.picture()), saved));
    game.click();
    EXPECT_TRUE(samePicture(asString(game.picture()), saved));
  }
}

TEST(Resume, KeepsTheOldSlotWhenTheDiskIsFull) {
  TextGame game;
  game.tell("mov %0,1\nあ@\nsavegame 1\nmov %0,2\nい\\\nう@\nsavegame 1\nえ@\nloadgame 1");
  game.click();
  game.click();
  std::string errors;
  {
    const FullDisk disk(1000);
    errors = errorsOf([&] { game.click(); });
  }
  EXPECT_NE(errors.find("can't open save file save1.dat for writing\n"), std::string::npos) << errors;
  game.click();
  EXPECT_EQ(game.num(0), 1);
  EXPECT_EQ(game.page(), "あ");
}

// No file that a save or the end writes ends the game, whether the disk is full or a folder stands where the file
// belongs: each is reported and keeps what it held, and the slot is still tried. The end writes all that it can and
// then ends in failure when the global variables or a log were lost.
TEST(Resume, GoesOnWhenTheFilesOfASaveCannotBeWritten) {
  constexpr size_t kRoom = 1000;  // what the messages need, and less than any of the files but the settings
  enum class Block { kFullDisk, kFolderInTheWay };
  struct Case {
    std::string_view define;
    Block block;
    std::vector<std::string_view> files;
    int endStatus;
  };
  // Labels that the label log and the read marks of the script take more room for than there is.
  std::string labels;
  for (char last = '0'; last <= '9'; ++last) labels += "*" + std::string(kRoom, 'a') + last + "\n";
  for (const Case& c : {
           Case{"globalon\nlabellog\nkidokuskip",
                Block::kFullDisk,
                {"gloval.sav", "Kelvllog.dat", "kidoku.dat"},
                kExitFailure},
           {"globalon\nlabellog\nkidokuskip",
            Block::kFolderInTheWay,
            {"gloval.sav", "Kelvllog.dat", "kidoku.dat", "envdata"},
            kExitFailure},
           {"kidokuskip", Block::kFullDisk, {"kidoku.dat"}, 0},
       }) {
    SCOPED_TRACE(testing::Message() << c.define << (c.block == Block::kFullDisk ? ", full" : ", folders"));
    TextGame game;
    game.tell("gosub *" + labels.substr(1, kRoom + 1) + "\nclick\nsavegame 1\nmov %9,99\nclick\nend", c.define,
              labels + "return");
    for (const std::string_view file : c.files) {
      if (c.block == Block::kFullDisk) {
        game.folder.write(file, "old");
      } else {
        game.folder.write(std::string(file) + "/in the way", "");
      }
    }
    if (c.block == Block::kFolderInTheWay) game.folder.write("save1.dat/in the way", "");

    for (const bool ending : {false, true}) {
      std::string errors;
      {
        std::optional<FullDisk> disk;
        if (c.block == Block::kFullDisk) disk.emplace(kRoom);
        errors = errorsOf([&] { game.click(); });
      }
      for (const std::string_view file : c.files) {
        const std::string message =
            file == "gloval.sav" ? "can't open gloval.sav for writing\n" : "can't write " + std::string(file) + "\n";
        EXPECT_NE(errors.find(message), std::string::npos) << errors;
        if (c.block == Block::kFullDisk) {
          EXPECT_EQ(game.folder.read(file), "old");
        }
      }
      if (!ending) {
        EXPECT_NE(errors.find("can't open save file save1.dat for writing\n"), std::string::npos) << errors;
        EXPECT_EQ(game.num(9), 99) << "goes on";
      }
      EXPECT_EQ(game.running(), !ending);
    }
    EXPECT_EQ(game.app->exitStatus(), c.endStatus);
  }
}

// The levels that a save holds, read back with the script of the game.
size_t savedLevels(TextGame& game, int slot) {
  SavedGame blank;
  blank.variables.resize(game.app->scriptHandler.globalBorder);
  const std::string file = game.folder.read("save" + std::to_string(slot) + ".dat");
  const std::optional<SavedGame> saved = decodeSavedGame(asBytes(file), "", blank, game.app->scriptHandler);
  return saved ? saved->nestStack.size() : 0;
}

// The save point is made at the first text of a page, so each game turns a page before its call or loop.
TEST(Resume, LoadsWhatItSavedInsideACallOrALoop) {
  struct Case {
    std::string_view story, define, routines;
  };
  for (const Case& c : {
           Case{"for %1=1 to 2\nう\\\nsavegame 1\nnext", "", ""},
           {"gosub *s", "", "*s\nう\\\nsavegame 1\nreturn\n"},
           {"title 5,\"ok\":mov %3,1", "defsub title", "*title\ngetparam %4,$4\nう\\\nsavegame 1\nreturn\n"},
           {"title", "defsub title", "*title\nう\\\nsavegame 1\nreturn\n"},
           {"selgosub \"え\",*s,\"お\",*s", "", "*s\nう\\\nsavegame 1\nreturn\n"},
           {"[え]う\\", "pretextgosub *pre", "*pre\ngettag $5\ntextclear\nsavegame 1\nreturn\n"},
           {"う\\お@か", "textgosub *tg", "*tg\ntexec\nif %201==0 saveon:savegame 1\nmov %201,1\nreturn\n"},
       }) {
    SCOPED_TRACE(c.story);
    TextGame game;
    std::string errors = errorsOf([&] {
      game.tell("あ\\\n" + std::string(c.story) + "\nif %200==0 mov %200,1:loadgame 1\nmov %9,99", c.define,
                c.routines);
      for (int i = 0; i < 20 && game.num(9) != 99; ++i) game.clickAt({30, 30});
    });
    EXPECT_EQ(game.num(200), 1) << "loaded";
    EXPECT_EQ(game.num(9), 99);
    EXPECT_GT(savedLevels(game, 1), 0u);
    EXPECT_EQ(errors.find("damaged"), std::string::npos) << errors;
  }
}

// Where a condition ends is read as the game reads it, and that reading may meet what would end the program: a token
// too long. Checking a save that returns behind it ends nothing; the place is a statement's start, and loads.
TEST(Resume, ChecksAReturnBehindAConditionThatCannotBeRead) {
  TextGame game;
  game.tell("click\nloadgame 1\nmov %9,99", "", "*never\nif lchk *" + std::string(3000, 'a') + " mov %1,1:mov %2,1\n");
  const std::string_view text = game.app->scriptHandler.scriptText();
  const char* waiting = game.app->scriptHandler.statementPos();
  SaveFileBuilder save(203);
  save.set("stack", {1, static_cast<int>(text.find("mov %2,1"))});
  save.set("position", {game.app->scriptHandler.lineNumberOf(waiting), 0});
  game.folder.write("save1.dat", save.file());
  const std::string errors = errorsOf([&] { game.click(); });
  EXPECT_TRUE(game.running());
  EXPECT_EQ(errors.find("damaged"), std::string::npos) << errors;
  EXPECT_EQ(savedLevels(game, 1), 1u);
}

// Whatever its layout, a file goes on only where a statement begins, or at a click mark of a text in the layouts that
// were written during a click wait; it returns only where the game itself could have left a call, never into the
// define section, and it opens no more levels than a running game may, its load routine's among them.
TEST(Resume, RefusesAFileThatWouldGoOnWhereNoGameCan) {
  constexpr std::string_view kDefine = "pretextgosub *pt\ntextgosub *tg";
  struct Case {
    std::string_view define;
    int version;
    std::function<std::vector<Stored>(std::string_view script, const OldPosition& first)> field;
    bool loads;
  };
  const auto returnTo = [](std::string_view text, size_t levels = 1) {
    return [text, levels](std::string_view script, const OldPosition&) {
      std::vector<Stored> stack{static_cast<int>(levels)};
      stack.insert(stack.end(), levels, static_cast<int>(script.find(text)));
      return stack;
    };
  };
  // The first line of the story is "mov %1,42", then mov $2,"a:b", then a text.
  const auto goOnAt = [](int line, int offset) {
    return [line, offset](std::string_view, const OldPosition& first) {
      return oldPositions(107, {{first.label, first.line + line, offset}});
    };
  };
  int index = 0;
  for (const Case& c : {
           Case{kDefine, 203, returnTo(" *pt"), false},
           {kDefine, 203, returnTo("*pt"), false},
           {kDefine, 203, returnTo(" *tg"), false},
           {kDefine, 203, returnTo("*tg"), false},
           {"if %0==0 _pretextgosub *pt\ntextgosub *tg", 203, returnTo(" *pt"), false},
           {"pretextgosub *pt\ntextgosub *tg\n*in_define\nnumalias ten,10", 203, returnTo("numalias"), false},
           {kDefine, 203, returnTo("\n*start"), false},
           {kDefine, 203, returnTo("*start"), true},
           {kDefine, 107, goOnAt(0, 0), true},
           {kDefine, 107, goOnAt(0, 1), false},
           {kDefine, 107, goOnAt(1, 9), false},
           {kDefine, 107, goOnAt(0, 10), false},
           {kDefine, 107, goOnAt(2, 4), true},
           {kDefine, 107, goOnAt(2, 2), false},
           {kDefine, 203, returnTo("mov %9,99", kMaxNestLevels), true},
           {kDefine, 203, returnTo("mov %9,99", kMaxNestLevels + 1), false},
           {"pretextgosub *pt\ntextgosub *tg\nloadgosub *pt", 203, returnTo("mov %9,99", kMaxNestLevels), false},
       }) {
    ++index;
    TextGame game;
    game.tell("mov %1,42\nmov $2,\"a:b\"\nあい@うえ\nclick\nloadgame 1\nmov %9,99", c.define,
              "*pt\nreturn\n*tg\nreturn");
    ScriptHandler& script = game.app->scriptHandler;
    const std::string_view text = script.scriptText();
    const int firstLine = script.lineNumberOf(text.data() + text.find("mov %1,42"));
    const OldPosition first{"start", firstLine - script.lineNumberOf(text.data() + text.find("*start")) - 1};
    const std::vector<Stored> values = c.field(text, first);
    SCOPED_TRACE(testing::Message() << "case " << index);
    SaveFileBuilder save(c.version);
    save.set(c.version >= 200 ? "stack" : "positions", values);
    if (c.version >= 200) save.set("position", {script.lineNumberOf(text.data() + text.find("mov %9,99")), 0});
    game.folder.write("save1.dat", save.file());
    const std::string errors = errorsOf([&] { game.click(); });
    EXPECT_TRUE(game.running());
    EXPECT_EQ(errors.find("save file save1.dat is damaged\n") == std::string::npos, c.loads) << errors;
  }
}

// A file may hold a level for every four bytes, all of them returning into the longest line or the longest routine of
// the script. Its places are still found once for each line, and looked back from once for the last '~', so that the
// load takes about as long as reading the file; a file that is refused at its outermost level pays no more.
TEST(Resume, TakesNoLongerWhereverItsLevelsReturnTo) {
#ifdef __SANITIZE_ADDRESS__
  constexpr double kMostSeconds = 10;
#else
  constexpr double kMostSeconds = 1;
#endif
  enum class Level { kCall, kLoop, kCallOfTheOldLayout };
  struct Case {
    Level level;
    std::string_view returnsTo;  // the first of this text after the label
    std::string_view label;
    int levels;
    bool refused;  // the outermost level returns a byte further on, into the middle of a word
  };
  std::string nested;
  for (int i = 0; i < 1000; ++i) nested += "if %0==0 ";
  std::string routines = "*nested\n" + nested + "mov %1,1\n" + nested + "for %3=1 to 2\nnext\nreturn\n*long\n";
  for (int i = 0; i < 10000; ++i) routines += "mov %2,1\n";
  routines += "return\n*wide\nmov %1,1:mov $2,\"" + std::string(200'000, 'a') + "\"\nreturn\n";
  routines += "*blank\n" + std::string(100'000, ' ') + "mov %1,1\nreturn\n";
  for (const Case& c : {Case{Level::kCall, "mov %1,1", "nested", 20000, false},
                        {Level::kCall, "mov %1,1", "nested", 20000, true},
                        {Level::kCall, "\nreturn\n", "long", 250000, false},
                        {Level::kCall, " ", "blank", 250000, false},
                        {Level::kLoop, "\nnext", "nested", 20000, false},
                        {Level::kCallOfTheOldLayout, "mov %1,1", "nested", 20000, false},
                        {Level::kCallOfTheOldLayout, "mov %1,1", "nested", 20000, true},
                        {Level::kCallOfTheOldLayout, "mov %1,1", "wide", 50000, false}}) {
    SCOPED_TRACE(testing::Message() << c.levels << " levels into " << c.returnsTo << " of " << c.label
                                    << (c.refused ? ", refused" : ""));
    TextGame game;
    game.tell("click\nloadgame 1\nmov %9,99", "", routines);
    ScriptHandler& script = game.app->scriptHandler;
    const std::string_view text = script.scriptText();
    const size_t routine = text.find(std::string(1, '*').append(c.label).append("\n"));
    const int place = static_cast<int>(text.find(c.returnsTo, routine + 1));
    const int resumedLine = script.lineNumberOf(text.data() + text.find("mov %9,99"));
    std::vector<Stored> levels;
    if (c.level == Level::kCallOfTheOldLayout) {
      const int lineInLabel = script.lineNumberOf(text.data() + place) - script.findLabel(c.label)->lineNo - 1;
      const int offset = place - script.toOffset(script.addressOfLine(script.lineNumberOf(text.data() + place)));
      std::vector<OldPosition> positions(c.levels, {std::string(c.label), lineInLabel, offset});
      if (c.refused) ++positions.front().offset;
      positions.push_back({"start", resumedLine - script.findLabel("start")->lineNo - 1});
      levels = oldPositions(107, positions);
    } else {
      const int intsPerLevel = c.level == Level::kLoop ? 4 : 1;
      levels.emplace_back(c.levels * intsPerLevel);
      for (int i = 0; i < c.levels; ++i) {
        if (c.level == Level::kLoop) levels.insert(levels.end(), {1, 2, 1});
        levels.emplace_back(c.level == Level::kLoop ? -place : place);
      }
      if (c.refused) levels[1] = place + 1;
    }
    SaveFileBuilder save(c.level == Level::kCallOfTheOldLayout ? 107 : 203);
    if (c.level == Level::kCallOfTheOldLayout) {
      save.set("positions", levels);
    } else {
      save.set("stack", levels).set("position", {resumedLine, 0});
    }
    game.folder.write("save1.dat", save.file());

    timespec before{}, after{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
    const std::string errors = errorsOf([&] { game.click(); });
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
    const double seconds = static_cast<double>(after.tv_sec - before.tv_sec) + (after.tv_nsec - before.tv_nsec) / 1e9;
    EXPECT_LT(seconds, kMostSeconds);
    EXPECT_EQ(errors.find("damaged") != std::string::npos, c.refused) << errors;
    EXPECT_EQ(game.num(9), 99);
    EXPECT_EQ(game.app->nestStack.size(), c.refused ? 0u : static_cast<size_t>(c.levels));
  }
}

// A tag is read with the variables of its own game. One that the script cannot read ends no game: neither the one in
// the file nor the one that is running, which goes on as it was.
TEST(Resume, RefusesAGameWhoseTagTheScriptCannotRead) {
  struct Case {
    const char* field;
    std::vector<Stored> values;
    bool loads;
  };
  for (const Case& c : {Case{"sprite 1", {":s/(;#ffffffx", 0, 0, 1, 0}, false},
                        {"sprite 1", {":s/?9[1],20,0;#ffffffx", 0, 0, 1, 0}, false},
                        {"sprite 1", {":s/?3[2],20,0;#ffffffx", 0, 0, 1, 0}, false},
                        {"sprite 1", {":s;#ffffff$?9[1]", 0, 0, 1, 0}, false},
                        {"sprite 1", {":s;#ffffff$1+nothing", 0, 0, 1, 0}, false},
                        {"sprite 1", {":s/" + std::string(600, '%') + "1,20,0;#ffffffx", 0, 0, 1, 0}, false},
                        {"cursor tags", {"", ":s/(;#ffffffx"}, false},
                        {"standing tags", {"", ":s/?9[1],20,0;#ffffffx", ""}, false},
                        {"background", {":s/(;#ffffffx"}, false},
                        {"button sheet", {":s/(;#ffffffx"}, false},
                        {"sprite 1", {":s/?3[1]+%1,(20),0;#ffffff$1", 0, 0, 1, 0}, true}}) {
    SCOPED_TRACE(testing::Message() << c.field << " " << c.values.front().bytes.substr(0, 40));
    TextGame game;
    game.tell("mov %7,7\nclick\nloadgame 1\nmov %9,99", "dim ?3[1]");
    SaveFileBuilder save(203);
    save.set(c.field, c.values).set("arrays", {0, 0});
    const char* waiting = game.app->scriptHandler.statementPos();
    save.set("position", {game.app->scriptHandler.lineNumberOf(waiting), 0});
    game.folder.write("save1.dat", save.file());
    const std::string errors = errorsOf([&] { game.click(); });

    EXPECT_TRUE(game.running());
    EXPECT_EQ(errors.find("save file save1.dat is damaged\n") == std::string::npos, c.loads) << errors;
    EXPECT_EQ(game.num(9), c.loads ? 0 : 99);
    EXPECT_EQ(game.num(7), c.loads ? 0 : 7) << "the running game is untouched";
  }
  // The window's own tag is built only when the window is a picture.
  TextGame game;
  game.tell("click\nloadgame 1\nmov %9,99");
  const SaveFileBuilder save = SaveFileBuilder(203).set("picture window", {rawBytes({255})});
  game.folder.write("save1.dat", SaveFileBuilder(save).set("window tag", {":s/(;#ffffffx"}).file());
  const std::string errors = errorsOf([&] { game.click(); });
  EXPECT_NE(errors.find("save file save1.dat is damaged\n"), std::string::npos) << errors;
  EXPECT_EQ(game.num(9), 99);
}

}  // namespace
}  // namespace tarvelline
