/*
 * Checks what a game takes up at its start and leaves at its end: the settings file `envdata`, the
 * window mode, the font and the looks that `reset` restores. `fileOf` builds the expected bytes of
 * a settings file, and `settingsAfter` runs a script and closes the window, at which the game
 * writes its own. An `envdata` meant to be read has to be in the folder before the script is
 * started.
 */
#include <gtest/gtest.h>

#include "base/sjis.h"
#include "script/save_buffer.h"
#include "support/text_game.h"

namespace tarvelline {
namespace {

// The settings file's fields in their order.
struct Settings {
  int fullscreen = 0;
  int flag1 = 1;
  int textSpeed = 1;
  int onePage = 0;
  std::string fontName = sjisFromUtf8("ＭＳ ゴシック");
  int flag2 = 1;
  std::string text;
  int voiceDown = 0;
  int effectsDown = 0;
  int musicDown = 0;
  int readSkip = 1;
};

std::string fileOf(const Settings& settings) {
  // The order of these calls is the file's format, for nothing in the file names a field. Each
  // string ends with one extra byte, so an empty one takes 1.
  SaveWriter out;
  for (const int value : {settings.fullscreen, settings.flag1, settings.textSpeed, settings.onePage}) {
    out.putInt32(value);
  }
  out.putString(settings.fontName);
  out.putInt32(settings.flag2);
  out.putString(settings.text);
  for (const int value : {settings.voiceDown, settings.effectsDown, settings.musicDown, settings.readSkip}) {
    out.putInt32(value);
  }
  out.putInt32(0);
  out.putByte(0);
  out.putInt32(1000);
  return {out.bytes.begin(), out.bytes.end()};
}

// Starts a game on the settings file, runs the script and gives the file that the end of the game leaves.
std::string settingsAfter(TextGame& game, std::string_view script, std::string_view define = "") {
  game.tell(script, define);
  game.closeWindow();
  return game.folder.read("envdata");
}

TEST(SettingsFile, IsWrittenRightToTheByteWithItsDefaults) {
  TextGame game;
  const std::string file = settingsAfter(game, "getvoicevol %0:getsevol %1:getmp3vol %2");
  // Four numbers take 16 bytes, the font name 13 + 1, the next number 4, the empty text 1, the
  // four after it 16, and the fixed end 4 + 1 + 4: 60 in all.
  EXPECT_EQ(file.size(), 60u);
  EXPECT_EQ(file, fileOf({}));
  EXPECT_EQ(std::tuple(game.num(0), game.num(1), game.num(2)), std::tuple(100, 100, 100));
}

TEST(SettingsFile, GivesBackWhatItHeldAndWhatTheGameChanged) {
  struct Case {
    Settings before;
    std::string_view script;
    std::string_view define;
    Settings after;
  };
  // These values differ from the defaults and have to pass through a whole game unchanged.
  const Settings strange{.flag1 = 0, .textSpeed = 5, .onePage = 1, .fontName = "font", .flag2 = 0, .text = "abc"};
  const Case cases[] = {
      {strange, "", "", strange},
      {{.fontName = ""}, "", "", {}},
      {{.voiceDown = 100, .effectsDown = 0, .musicDown = -20}, "", "", {.voiceDown = 100, .musicDown = -20}},
      {{.fullscreen = 1}, "", "", {}},  // this game is started with --window
      {{.readSkip = 0}, "", "kidokumode 1", {}},
      {{}, "", "defvoicevol 70:defsevol 60:defmp3vol 40", {.voiceDown = 30, .effectsDown = 40, .musicDown = 60}},
      {{}, "mp3vol 90", "", {.musicDown = 10}},
  };
  for (const Case& c : cases) {
    TextGame game;
    game.options.windowMode = true;
    game.folder.write("envdata", fileOf(c.before));
    EXPECT_EQ(settingsAfter(game, c.script, c.define), fileOf(c.after)) << c.define << c.script;
  }
}

TEST(SettingsFile, SetsTheVolumesAndAFileCutShortLeavesThemFull) {
  const std::string whole = fileOf({.voiceDown = 100, .effectsDown = 0, .musicDown = 75});
  for (const auto& [file, volumes] : {std::pair{whole, std::tuple(0, 100, 25)},
                                      std::pair{whole.substr(0, whole.size() - 21), std::tuple(0, 100, 100)}}) {
    TextGame game;
    game.folder.write("envdata", file);
    game.tell("getvoicevol %0:getsevol %1:getmp3vol %2");
    EXPECT_EQ(std::tuple(game.num(0), game.num(1), game.num(2)), volumes);
  }
}

TEST(SettingsFile, StartsInFullScreenUnlessTheWindowIsAskedFor) {
  for (const bool windowMode : {false, true}) {
    TextGame game;
    game.options.windowMode = windowMode;
    game.folder.write("envdata", fileOf({.fullscreen = 1}));
    game.tell("isfull %0");
    // The option for a window wins over the full screen that the file asks for.
    EXPECT_EQ(game.num(0), windowMode ? 0 : 1) << windowMode;
  }
  TextGame game;
  game.options.fullscreenMode = true;
  game.tell("isfull %0");
  EXPECT_EQ(game.num(0), 1);
}

TEST(StartUpDeathTest, EndsWithoutItsFont) {
  TextGame game;
  // With no font named, the game looks for its default, which this folder lacks. The script itself
  // is complete, so that nothing else can end the start.
  game.options.fontOption.clear();
  game.folder.write("0.txt", "*define\ngame\n*start\nend\n");
  EXPECT_EXIT(game.launch(), testing::ExitedWithCode(255), "can't open font file: .*default\\.ttf");
}

// Whatever the game has done to its looks, reset brings back those of its start.
TEST(Reset, LooksAsTheGameDidAfterItsStart) {
  TextGame game;
  game.folder.write("star.bmp", bmpFile(16, 16, kBlue));
  // The game stops at `@` with the star and あ in view. The click then lets the script hide the
  // sprite, change the cursor and the window and turn the text off before it resets.
  game.tell(
      "lsp 1,\":c;star.bmp\",200,200:print 1\nあ@\n"
      "allsphide:setcursor 0,\":c;star.bmp\",0,0\n"
      "setwindow 24,24,8,4,10,10,4,4,0,0,0,\"#ffffff\",0,0,259,159\ntextoff\nreset");
  const std::vector<Pixel> atStart = game.picture();
  // The star covers 200 to 215 both ways. Finding it here keeps the comparison below from passing
  // on two empty pictures.
  ASSERT_NE(game.pixel(205, 205), kBlack);
  game.click();
  game.runFor(100);
  EXPECT_EQ(game.page(), "あ");
  EXPECT_TRUE(game.picture() == atStart);
}

}  // namespace
}  // namespace tarvelline
