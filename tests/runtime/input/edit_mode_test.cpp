/*
 * Drives the edit mode with keys alone and reads its prompts from the window's caption, the place
 * where the mode shows them. The fixture starts a game that waits at a click, and the script after
 * that click reads the volumes. So a test edits first, then clicks, and finds in the variables
 * what the game itself sees of the change.
 */
#include <gtest/gtest.h>

#include "support/text_game.h"

namespace tarvelline {
namespace {

// SDL keeps the two strings, so they aren't freed here. A null title becomes an empty string,
// since std::string can't be built from null.
std::string caption() {
  char* title = nullptr;
  char* icon = nullptr;
  SDL_WM_GetCaption(&title, &icon);
  return title ? title : "";
}

constexpr std::string_view kMenu = "[EDIT MODE]  MP3 vol (m)  SE vol (s)  Voice vol (v)  Numeric variable (n)";

class EditModeTest : public testing::Test {
 protected:
  // The option has to be set before tell starts the game. The script stops at the first @, so the
  // volumes are read only after a test has changed them and clicked.
  void SetUp() override {
    game.options.editEnabled = true;
    game.tell("mov %12,-34\nあ@\ngetmp3vol %0:getsevol %1:getvoicevol %2\nい@");
  }

  void typeAll(std::initializer_list<SDLKey> keys) {
    for (const SDLKey key : keys) game.type(key);
  }

  TextGame game;
};

TEST_F(EditModeTest, SetsANumberVariableWithItsSign) {
  typeAll({SDLK_z, SDLK_n, SDLK_1, SDLK_2});
  EXPECT_EQ(caption(), "[EDIT MODE]  Variable Index?  %12");
  game.type(SDLK_RETURN);
  EXPECT_EQ(caption(), "[EDIT MODE]  Current %12=-34  New value? -34");
  typeAll({SDLK_BACKSPACE, SDLK_BACKSPACE, SDLK_MINUS});
  EXPECT_EQ(caption(), "[EDIT MODE]  Current %12=-34  New value? -0") << "the sign goes only with the last digit";
  // The keypad's minus and digits count like the ordinary keys, and m is passed over because it is
  // no digit, so -, 5 and 6 give -56.
  typeAll({SDLK_BACKSPACE, SDLK_KP_MINUS, SDLK_KP5, SDLK_m, SDLK_6});
  EXPECT_EQ(caption(), "[EDIT MODE]  Current %12=-34  New value? -56");
  game.type(SDLK_KP_ENTER);
  EXPECT_EQ(caption(), kMenu);
  EXPECT_EQ(game.num(12), -56);
  EXPECT_EQ(game.page(), "あ") << "the keys were not the game's";
}

TEST_F(EditModeTest, RefusesAVariableThatIsNotThere) {
  // There is no variable 4096, so Return leaves the question standing. One Escape goes back to the
  // menu and the second leaves the mode.
  typeAll({SDLK_z, SDLK_n, SDLK_4, SDLK_0, SDLK_9, SDLK_6, SDLK_RETURN});
  EXPECT_EQ(caption(), "[EDIT MODE]  Variable Index?  %4096");
  typeAll({SDLK_ESCAPE, SDLK_ESCAPE});
  EXPECT_EQ(caption(), "Tarvelline");
}

TEST_F(EditModeTest, SetsTheVolumesAndThenGivesTheKeysBack) {
  typeAll({SDLK_z, SDLK_m, SDLK_BACKSPACE, SDLK_BACKSPACE});
  EXPECT_EQ(caption(), "[EDIT MODE]  Current MP3 Volume=100  New value? 1");
  // Typing works on the digits of the current value: 100 loses two and gets a 0, giving 10. The
  // voice volume, left at 100 by Escape, later loses two and gets a 5, giving 15.
  typeAll({SDLK_0, SDLK_RETURN, SDLK_s, SDLK_BACKSPACE, SDLK_RETURN, SDLK_v, SDLK_ESCAPE});
  EXPECT_EQ(caption(), kMenu) << "Escape goes back to the menu";
  typeAll({SDLK_v, SDLK_BACKSPACE, SDLK_BACKSPACE, SDLK_5, SDLK_RETURN});
  game.type(SDLK_ESCAPE);
  EXPECT_EQ(caption(), "Tarvelline");

  game.click();
  EXPECT_EQ(game.num(0), 10);
  EXPECT_EQ(game.num(1), 10);
  EXPECT_EQ(game.num(2), 15);
  EXPECT_EQ(game.page(), "あ\nい");
}

TEST_F(EditModeTest, NeedsItsOption) {
  // SetUp has already started a game with the option on, so the game is launched again to take the
  // change.
  game.options.editEnabled = false;
  game.launch();
  game.type(SDLK_z);
  EXPECT_EQ(caption(), "Tarvelline");
}

}  // namespace
}  // namespace tarvelline
