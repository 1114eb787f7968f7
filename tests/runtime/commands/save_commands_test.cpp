/*
 * Runs short scripts in a TextGame and checks what the screenshot and save slot commands leave
 * behind: files in the game folder, numbers in variables, and messages on the two console streams.
 * Pictures and slot files are read back or prepared straight in the folder, so the checks don't
 * rely on the commands under test. Commands that end the game run under EXPECT_EXIT, in a process
 * of their own.
 */
#include <gtest/gtest.h>
#include <utime.h>

#include <cstring>
#include <ctime>

#include "support/console_capture.h"
#include "support/text_game.h"

namespace tarvelline {
namespace {

// Copies the bytes, as the offset need not be aligned for an int32_t. The number is taken in the
// byte order of the host, and four bytes must follow from the offset on.
int32_t int32At(const std::string& bytes, size_t offset) {
  int32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

TEST(Screenshots, AreWrittenOnlyInsideTheGameFolder) {
  struct Case {
    const char* name;
    const char* complaint;  // on the standard output, or else on the standard error
    bool onOutput;
  };
  for (const Case& c : {Case{"shot\\a.bmp", "", false},
                        {"b.BMP", "", false},
                        {"c.Bmp", "savescreenshot: file c.Bmp is not supported.\n", true},
                        {"noextension", "savescreenshot: file noextension is not supported.\n", true},
                        {"/d.bmp", "savescreenshot: file /d.bmp is not supported.\n", true},
                        {"../e.bmp", "savescreenshot: file ../e.bmp is not supported.\n", true},
                        {"shot/../../f.bmp", "savescreenshot: file shot/../../f.bmp is not supported.\n", true},
                        {"missing/g.bmp", "savescreenshot: can't write missing/g.bmp.\n", false}}) {
    SCOPED_TRACE(c.name);
    TextGame game;
    // Writing a file into it makes the folder shot exist. The folder missing is never made, so
    // that g.bmp has a good name and still can't be written.
    game.folder.write("shot/keep", "");
    std::string errors;
    // The captures are nested so that one run gives both streams: the inner one fills errors while
    // the outer one returns the output.
    const std::string output = outputOf([&] {
      errors = errorsOf([&] { game.tell(std::string("getscreenshot 160,0\nsavescreenshot \"") + c.name + "\""); });
    });
    const std::string& said = c.onOutput ? output : errors;
    // Without a complaint, neither stream may mention the command. This also shows that a height
    // of 0 still counts as a screenshot taken.
    if (*c.complaint == '\0') {
      EXPECT_EQ((output + errors).find("savescreenshot"), std::string::npos) << output << errors;
    } else {
      EXPECT_NE(said.find(c.complaint), std::string::npos) << said;
    }
  }

  TextGame game;
  game.folder.write("shot/keep", "");
  game.tell("getscreenshot 160,120\nsavescreenshot \"shot\\a.bmp\"\ngetscreenshot 16,12\nsavescreenshot \"b.bmp\"");
  const std::string shot = game.folder.read("shot/a.bmp");
  // The two headers of a BMP file take 14 + 40 = 54 bytes, so a longer file has pixels too. The
  // assertion also keeps the reads at 18 (width) and 22 (height) inside the string.
  ASSERT_GT(shot.size(), 54u);
  EXPECT_EQ(shot.substr(0, 2), "BM");
  EXPECT_EQ(int32At(shot, 18), 160);
  EXPECT_EQ(int32At(shot, 22), 120);
  EXPECT_EQ(int32At(game.folder.read("b.bmp"), 18), 16);
}

TEST(Screenshots, MustHaveBeenTaken) {
  // A screenshot refused for its negative width counts as none taken, just like no getscreenshot
  // at all.
  for (const char* taken : {"", "getscreenshot -5,10\n"}) {
    TextGame game;
    const std::string errors = errorsOf([&] { game.tell(std::string(taken) + "savescreenshot \"a.bmp\""); });
    EXPECT_NE(errors.find("savescreenshot: no screenshot has been taken for a.bmp.\n"), std::string::npos) << errors;
    EXPECT_FALSE(game.folder.has("a.bmp"));
  }
}

TEST(SaveSlots, TellTheirFileTimeInLocalTime) {
  TextGame game;
  game.folder.write("save2.dat", "");
  const time_t written = 1700000000;
  const utimbuf times{written, written};
  ASSERT_EQ(utime(game.folder.pathOf("save2.dat").c_str(), &times), 0);
  // The expected fields are worked out from the same time with localtime_r, so that the test holds
  // in every time zone.
  std::tm local{};
  localtime_r(&written, &local);

  // The 9s tell a variable that was set to 0 from one that was left alone. For the empty slot 3
  // only %4 becomes 0, and the other three still add up to 27.
  game.tell(
      "mov %4,9:mov %5,9:mov %6,9:mov %7,9\nsavefileexist %0,2:savefileexist %1,3\nsavetime 2,%10,%11,%12,%13\n"
      "savetime 3,%4,%5,%6,%7");
  EXPECT_EQ(game.num(0), 1);
  EXPECT_EQ(game.num(1), 0);
  EXPECT_EQ(game.num(10), local.tm_mon + 1);
  EXPECT_EQ(game.num(11), local.tm_mday);
  EXPECT_EQ(game.num(12), local.tm_hour);
  EXPECT_EQ(game.num(13), local.tm_min);
  EXPECT_EQ(game.num(4), 0);
  EXPECT_EQ(game.num(5) + game.num(6) + game.num(7), 27) << "an empty slot sets the month alone";
}

TEST(SaveSlots, ThatAreMissingLeaveTheGameAlone) {
  TextGame game;
  // The last mov runs only if the script goes on after the failed load, and gives 1 only if %0 was
  // kept.
  const std::string errors = errorsOf([&] { game.tell("mov %0,1\nloadgame 5\nmov %1,%0"); });
  EXPECT_EQ(errors, "can't open save file save5.dat\n");
  EXPECT_EQ(game.num(1), 1);
}

TEST(SaveSlots, AreNeverNegative) {
  EXPECT_EXIT(TextGame().tell("savegame -1"), kFailureStatus, "savegame: the specified number is less than 0\\.");
  EXPECT_EXIT(TextGame().tell("loadgame -1"), kFailureStatus, "loadgame: no < 0\\.");
}

TEST(SaveSlots, AreLoadedIntoTheLoadRoutineFirst) {
  TextGame game;
  // The first click saves with %0 at 1 and goes on to い with %0 at 2, and the second one loads.
  // The routine then copies the loaded 1 into %1 before the game stands at the wait after あ again.
  game.tell("mov %0,1\nあ@\nsavegame 1\nmov %0,2\nい@\nloadgame 1", "loadgosub *loaded",
            "*loaded\nmov %1,%0:inc %2\nreturn\n");
  game.click();
  game.click();
  EXPECT_EQ(game.num(1), 1) << "the routine runs in the loaded game";
  EXPECT_EQ(game.num(2), 1);
  EXPECT_EQ(game.page(), "あ");
  // This click repeats the way from あ to い, which sets %0 to 2. It stops before loadgame, so the
  // routine has still run only once.
  game.click();
  EXPECT_EQ(game.num(0), 2);
  EXPECT_EQ(game.num(2), 1);
}

}  // namespace
}  // namespace tarvelline
