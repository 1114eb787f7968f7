#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "support/test_game.h"

namespace tarvelline {
namespace {

// Only the global variables, from %200 on, outlive a load; so the rounds are counted there.
constexpr std::string_view kRounds =
    "textclear\n"
    "あい\n"
    "dwave 1,\"se.ogg\"\n"
    "savegame 1\n"
    "inc %200\n"
    "click\n"
    "if %200 < 1000 loadgame 1\n";

long residentBytes() {
  long pages = 0;
  long resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

int openFiles() {
  int count = 0;
  DIR* folder = opendir("/proc/self/fd");
  while (readdir(folder)) ++count;
  closedir(folder);
  return count;
}

// A page, a sound, a save and a load, again and again: what the first rounds took stays, and nothing more is taken.
TEST(LongPlay, LeavesMemoryAndOpenFilesFlat) {
  TestGame game;
  game.folder.write("se.ogg", *GameFolder().readWhole(TEST_DATA "/440hz-48k-stereo.ogg"));
  game.start(kRounds, "globalon");

  long residentAfterWarmUp = 0;
  int filesAfterWarmUp = 0;
  for (int round = 1; round <= 1000; ++round) {
    game.runFor(50);
    ASSERT_EQ(game.num(200), round);
    ASSERT_EQ(game.page(), "あい\n");
    if (round == 100) {
      residentAfterWarmUp = residentBytes();
      filesAfterWarmUp = openFiles();
    }
    game.click();
  }
  EXPECT_EQ(openFiles(), filesAfterWarmUp);
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer keeps freed memory in quarantine";
#endif
  EXPECT_LT(residentBytes() - residentAfterWarmUp, 1 << 20);
}

}  // namespace
}  // namespace tarvelline
