/*
 * Checks what survives a restart: the global variables, the logs of labels and files, and the
 * marks on text already read. Several tests play a script, call writeGlobalsAndLogs, compare the
 * stored bytes and restart to see what comes back. The byte layouts are spelled out here, so a
 * change of format fails a test.
 */
#include <gmock/gmock.h>

#include "support/console_capture.h"
#include "support/script_runner.h"

namespace tarvelline {
namespace {

using namespace std::string_literals;

TEST(GlobalVariables, AreWrittenOnRequestAndReadAtAReset) {
  PlayedScript script("mov %199,1:mov %200,-2:mov %4095,7:mov $4095,\"ab\":end:globalon");
  script.writeGlobalsAndLogs();
  // Play has stopped at `end`, before globalon, so nothing may be written yet; the next run goes
  // on from there.
  for (const char* name : {"gloval.sav", "Kelvllog.dat", "Kelvflog.dat", "kidoku.dat"}) EXPECT_FALSE(script.has(name));
  script.run();
  script.writeGlobalsAndLogs();
  // Each record is a number of four bytes, low byte first, and a string closed by a zero byte.
  // Variables 201 to 4094 are empty, which makes 3894 records of 5 bytes.
  EXPECT_EQ(script.read("gloval.sav"), "\xFE\xFF\xFF\xFF\0"s + std::string(3894 * 5, '\0') + "\x07\0\0\0ab\0"s);

  script.write("global.sav", "\x09\0\0\0"s);
  script.restart();
  // The restart does not play the script, or 199 would be 1 again. gloval.sav comes before
  // global.sav, or 200 would be 9.
  EXPECT_EQ(script.num(199), 0);
  EXPECT_EQ(script.num(200), -2);
  EXPECT_EQ(script.str(4095), "ab");
}

TEST(GlobalVariables, EndWithAShortFileUnderTheOtherName) {
  const TempFolder game;
  game.write("Kelvllog.dat", "1\n\"a file that is read earlier, and is longer\"");
  game.write("global.sav", "\x09\0\0\0cut"s);
  ScriptRunner script(game, "");
  EXPECT_EQ(script.num(200), 9);
  EXPECT_EQ(script.str(200), "cut");
  EXPECT_EQ(script.num(201), 0);
}

TEST(ReadLogs, HoldFoldedScrambledNamesInOrder) {
  PlayedScript script("labellog:filelog:goto *c\n*b\n*C\ninc %0:*b\n*d\nfor %0=1 to 2:break\n*e\nnext");
  script.logFile("a/b");
  script.logFile("A\\B");
  script.writeGlobalsAndLogs();
  EXPECT_EQ(script.read("Kelvflog.dat"), "1\n\"\x9C\x81\x9F\"");
  EXPECT_EQ(script.read("Kelvllog.dat"), "4\n\"\x99\x98\x9B\x94\x93\x98\"\"\x9E\"\"\x99\"\"\x98\"");

  script.restart();
  EXPECT_TRUE(script.scriptHandler.labelLog.contains("e"));
  EXPECT_FALSE(script.scriptHandler.fileLog.contains("a/b"));
  script.run();
  EXPECT_TRUE(script.scriptHandler.fileLog.contains("a/b"));
}

TEST(ReadLogs, KeepWhatADamagedFileHolds) {
  // The count is an upper limit: 2000000000 keeps the two names that are there, even one without
  // its closing quote, and 1 drops the second name.
  const std::pair<const char*, const char*> cases[] = {
      {"", "0\n"},
      {"2000000000\n\"\x9C\"\"\x9F", "2\n\"\x9C\"\"\x9F\""},
      {"1\n\"\x9C\"\"\x9F\"", "1\n\"\x9C\""},
      {"99999999999999", "0\n"},
  };
  for (const auto& [file, kept] : cases) {
    const TempFolder game;
    game.write("log", file);
    LogInfo log("log");
    log.loadReadLog(game);
    EXPECT_EQ(log.encoded(), kept);
  }
}

TEST(ReadMarks, TellNewTextFromOldAcrossRuns) {
  // The tokens begin at bytes 18, 19, 22 and 23, and the line end of the text is byte 24.
  PlayedScript script("kidokuskip\nend\n1\n2345678");
  const auto nextTextWasRead = [&] {
    script.fetchToken();
    script.fetchToken();
    return script.scriptHandler.wasAlreadyRead();
  };
  EXPECT_FALSE(nextTextWasRead());
  script.restart();
  script.run();
  EXPECT_FALSE(nextTextWasRead()) << "a reset drops marks that were not written";
  script.writeGlobalsAndLogs();
  // One bit per position, lowest bit first: 0xCC in byte 2 is 16 + 2, 3, 6 and 7, and 0x01 in byte
  // 3 is 24.
  EXPECT_EQ(script.read("kidoku.dat"), "\0\0\xCC\x01"s);
  script.restart();
  script.run();
  EXPECT_TRUE(nextTextWasRead());
}

// Each file is reported, and the game goes on. Only the read marks are not missed.
TEST(FullDisk, LeavesTheOldFilesAndIsReported) {
  // The messages are captured in a file, so that much must fit.
  constexpr size_t kRoom = 100;
  // At one bit per byte of script, 1600 letters need 200 bytes of read marks, twice the room.
  const std::string longLabel = "\n*" + std::string(2 * kRoom * 8, 'a');
  const std::tuple<const char*, const char*, const char*, bool> cases[] = {
      {"globalon", "gloval.sav", "can't open gloval.sav for writing\n", false},
      {"labellog", "Kelvllog.dat", "can't write Kelvllog.dat\n", false},
      {"kidokuskip", "kidoku.dat", "can't write kidoku.dat\n", true},
  };
  for (const auto& [command, file, message, kept] : cases) {
    PlayedScript script(command + longLabel);
    script.write(file, "old");
    bool written = false;
    std::string errors;
    {
      const FullDisk disk(kRoom);
      errors = errorsOf([&] { written = script.writeGlobalsAndLogs(); });
    }
    EXPECT_EQ(errors, message);
    EXPECT_EQ(written, kept) << command;
    EXPECT_EQ(script.read(file), "old");
  }
}

}  // namespace
}  // namespace tarvelline
