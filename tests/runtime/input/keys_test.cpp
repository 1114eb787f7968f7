/*
 * Checks how keys, mouse buttons, the wheel and the joystick answer a button wait, advance a click
 * wait, or switch the modes of the game. Inputs are wrapped as functions on a game, so that a
 * table can pair each one with its expected result and a loop can run it in a new game. A button
 * wait is judged by the number it leaves in %0, and a click wait by how much text is on the page.
 * The text speed is read from the settings file, after the game has been closed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/console_capture.h"
#include "support/text_game.h"

namespace tarvelline {
namespace {

using Act = std::function<void(TextGame&)>;

// The key is captured by value, because the act runs long after this function has returned.
Act typing(SDLKey key) {
  return [key](TextGame& game) { game.type(key); };
}

Act clicking(int button) {
  return [button](TextGame& game) { game.click(button); };
}

struct StickMove {
  Uint8 axis;
  Sint16 value;
};

// Sends the moves one after another without letting time pass between them, so that an act can
// hold a whole gesture, such as a push and its return.
Act stick(std::vector<StickMove> moves) {
  return [moves](TextGame& game) {
    for (const auto& [axis, value] : moves) {
      game.send({.jaxis = {.type = SDL_JOYAXISMOTION, .which = 0, .axis = axis, .value = value}});
    }
  };
}

// The script puts this into %0 before it waits. It can't be mistaken for an answer, as the
// expected answers are all 0 or less.
constexpr int kUnanswered = 99;

// What a button wait gets from the player, or kUnanswered while it is still waiting.
int answerTo(const Act& act, std::string_view define = "", std::string_view before = "") {
  TextGame game;
  // The text in before is joined straight to the mov, so it has to end with its own colon, as in
  // "gettab:".
  game.tell(std::string(before) + "mov %0,99:btnwait %0", define);
  act(game);
  return game.num(0);
}

TEST(ButtonWait, IsAnsweredByKeysClicksTheWheelAndTheStick) {
  struct Case {
    const char* name;
    Act act;
    int result;
    std::string_view define = "";
    std::string_view before = "";
  };
  // A key mostly needs its command or define before it counts; without that the wait goes on. The
  // stick answers only when it comes back to the middle, and with the last direction it had, so
  // left, right and back gives -41. It counts as pushed at 3200 and as back at 3199, and a stick
  // that stays out gives no answer.
  const Case cases[] = {
      {"left click", clicking(SDL_BUTTON_LEFT), 0},
      {"right click", clicking(SDL_BUTTON_RIGHT), -1},
      {"wheel up", clicking(SDL_BUTTON_WHEELUP), -2, "usewheel"},
      {"wheel down", clicking(SDL_BUTTON_WHEELDOWN), -3, "usewheel"},
      {"wheel without usewheel", clicking(SDL_BUTTON_WHEELUP), kUnanswered},
      {"middle button", clicking(SDL_BUTTON_MIDDLE), kUnanswered},
      {"Return", typing(SDLK_RETURN), 0},
      {"Space", typing(SDLK_SPACE), 0},
      {"Escape", typing(SDLK_ESCAPE), -1},
      {"Escape with useescspc", typing(SDLK_ESCAPE), -10, "useescspc"},
      {"Space with useescspc", typing(SDLK_SPACE), -11, "useescspc"},
      {"k with usewheel", typing(SDLK_k), -2, "usewheel"},
      {"Down with usewheel", typing(SDLK_DOWN), -3, "usewheel"},
      {"k without usewheel", typing(SDLK_k), kUnanswered},
      {"Page Up", typing(SDLK_PAGEUP), -12, "", "getpageup:"},
      {"Page Down", typing(SDLK_PAGEDOWN), -13, "", "getpage:"},
      {"Page Down without getpage", typing(SDLK_PAGEDOWN), kUnanswered, "", "getpageup:"},
      {"Return with getenter", typing(SDLK_RETURN), -19, "", "getenter:"},
      {"Tab", typing(SDLK_TAB), -20, "", "gettab:"},
      {"F1", typing(SDLK_F1), -21, "", "getfunction:"},
      {"F12", typing(SDLK_F12), -32, "", "getfunction:"},
      {"Up", typing(SDLK_UP), -40, "", "getcursor:"},
      {"Left", typing(SDLK_LEFT), -43, "", "getcursor:"},
      {"Insert", typing(SDLK_INSERT), -50, "", "getinsert:"},
      {"x", typing(SDLK_x), -52, "", "getzxc:"},
      {"a key of no meaning", typing(SDLK_g), kUnanswered},
      {"h without buttons", typing(SDLK_h), kUnanswered},
      {"Right without buttons", typing(SDLK_RIGHT), kUnanswered},
      {"Ctrl, even when held", [](TextGame& game) { game.keyDown(SDLK_LCTRL); }, 0},
      {"stick to the left and back", stick({{0, -20000}, {0, 0}}), -43, "", "getcursor:"},
      {"stick down and back", stick({{1, 3200}, {1, 3199}}), -42, "", "getcursor:"},
      {"stick left, then right, then back", stick({{0, -20000}, {0, 20000}, {0, 0}}), -41, "", "getcursor:"},
      {"stick held to the left", stick({{0, -32768}, {0, -20000}}), kUnanswered, "", "getcursor:"},
      {"stick on another axis", stick({{2, -20000}, {2, 0}}), kUnanswered, "", "getcursor:"},
  };
  for (const Case& c : cases) EXPECT_EQ(answerTo(c.act, c.define, c.before), c.result) << c.name;
}

TEST(ButtonWait, TakesPressesOnlyAfterBtndown) {
  // These acts press without letting go. A plain wait answers to the release, and so stays
  // unanswered here, while btndown 1 makes the press enough.
  const Act pressReturn = [](TextGame& game) { game.keyDown(SDLK_RETURN); };
  const Act pressButton = [](TextGame& game) { game.press(SDL_BUTTON_LEFT); };
  EXPECT_EQ(answerTo(pressReturn), kUnanswered);
  EXPECT_EQ(answerTo(pressButton), kUnanswered);
  EXPECT_EQ(answerTo(pressReturn, "", "btndown 1:"), 0);
  EXPECT_EQ(answerTo(pressButton, "", "btndown 1:"), 0);
}

TEST(ClickWait, IsAdvancedByClicksAndTheAdvanceKeysOnly) {
  struct Case {
    const char* name;
    Act act;
    bool advances;
    std::string_view define = "";
  };
  const Case cases[] = {
      {"left click", clicking(SDL_BUTTON_LEFT), true},
      {"Return", typing(SDLK_RETURN), true},
      {"keypad Enter", typing(SDLK_KP_ENTER), true},
      {"Space", typing(SDLK_SPACE), true},
      {"right click after roff", clicking(SDL_BUTTON_RIGHT), false, "roff"},
      {"wheel down", clicking(SDL_BUTTON_WHEELDOWN), false},
      {"j without the wheel's advance", typing(SDLK_j), false},
      {"Escape after roff", typing(SDLK_ESCAPE), false, "roff"},
      {"x", typing(SDLK_x), false},
  };
  for (const Case& c : cases) {
    TextGame game;
    game.tell("あ@い", c.define);
    c.act(game);
    // An input that advances brings い and the end of the line at once, as nothing else stops the
    // script. Otherwise the page stays as it was at the @.
    EXPECT_EQ(game.page(), c.advances ? "あい\n" : "あ") << c.name;
  }
}

TEST(ClickWait, AdvancesOnTheWheelAfterTheOptionThatAsksForIt) {
  TextGame game;
  // Has to be set before tell starts the game.
  game.options.wheelDownAdvance = true;
  game.tell("あ@い@う");
  game.type(SDLK_j);
  EXPECT_EQ(game.page(), "あ") << "the key only sets the result";
  game.click(SDL_BUTTON_WHEELDOWN);
  EXPECT_EQ(game.page(), "あい");
}

TEST(ModeKeys, SwitchTheModesInAClickWaitAndSaySo) {
  struct Case {
    SDLKey key;
    std::string_view define;
    std::string_view output;
    std::string_view page;  // at once
  };
  // The first two modes run through every wait to the end of the text. The automatic mode passes
  // only the wait it is switched on in and then stops at the next. Without mode_ext the key
  // neither says nor does anything.
  const Case cases[] = {
      {SDLK_s, "", "toggle skip to true\n", "あいう\n"},
      {SDLK_o, "", "toggle draw one page flag to true\n", "あいう\n"},
      {SDLK_a, "mode_ext", "change to automode\n", "あい"},
      {SDLK_a, "", "", "あ"},
  };
  for (const Case& c : cases) {
    TextGame game;
    game.tell("あ@い@う", c.define);
    EXPECT_EQ(outputOf([&] { game.type(c.key); }), c.output) << c.key;
    EXPECT_EQ(game.page(), c.page) << c.key;
  }

  TextGame game;
  game.tell("あ@い@う@え", "mode_ext");
  // The key itself leads on to い, and the next wait then takes about 3 seconds: it still holds at
  // 2900 ms and is over by 3200. After x, a whole minute brings nothing more.
  game.type(SDLK_a);
  game.runFor(2900);
  EXPECT_EQ(game.page(), "あい");
  game.runFor(300);
  EXPECT_EQ(game.page(), "あいう") << "the automatic mode waits its time, and the cursor's last step";
  game.type(SDLK_x);
  game.runFor(60'000);
  EXPECT_EQ(game.page(), "あいう") << "a key leaves the automatic mode, and is not taken as a click";
}

TEST(ModeKeys, EndTheSkipModeOnTheAdvanceKeysAndClicks) {
  for (const Act& stop : {typing(SDLK_RETURN), typing(SDLK_s), clicking(SDL_BUTTON_LEFT)}) {
    TextGame game;
    game.tell("@\nあ@い\nwait 1000\nう@え");
    // Skipping passes both click waits but is held by the wait of 1000 ms, where the mode is
    // ended. That え doesn't follow う shows that the last @ waits again.
    game.type(SDLK_s);
    EXPECT_EQ(game.page(), "あい\n");
    stop(game);
    game.runFor(1000);
    EXPECT_EQ(game.page(), "あい\nう");
  }
}

// The speed goes into the settings file when the game ends.
int textSpeedAfter(std::initializer_list<SDLKey> keys) {
  TextGame game;
  game.tell("あ@");
  for (const SDLKey key : keys) game.type(key);
  game.closeWindow();
  const std::string settings = game.folder.read("envdata");
  // The tests below find the speed in byte 8 of the file. at() throws if the file is shorter,
  // instead of reading past its end.
  return static_cast<uint8_t>(settings.at(8));
}

TEST(ModeKeys, ChooseTheTextSpeed) {
  // Without a key the speed is 1. Keys 1 to 3 choose 0 to 2 directly, and 0 goes one step on and
  // round: from 1 to 2, and then to 0.
  EXPECT_EQ(textSpeedAfter({}), 1);
  EXPECT_EQ(textSpeedAfter({SDLK_3}), 2);
  EXPECT_EQ(textSpeedAfter({SDLK_1, SDLK_2}), 1);
  EXPECT_EQ(textSpeedAfter({SDLK_0}), 2);
  EXPECT_EQ(textSpeedAfter({SDLK_0, SDLK_0}), 0);
}

TEST(ShiftQ, EndsTheGameOutsideTheDefineSection) {
  TextGame game;
  game.tell("あ@");
  game.type(SDLK_q);
  EXPECT_TRUE(game.running());
  // Shift is pressed and not let go, so it is still held when q comes. The same q without it left
  // the game running.
  game.keyDown(SDLK_RSHIFT);
  game.type(SDLK_q);
  EXPECT_FALSE(game.running());
  EXPECT_TRUE(game.folder.has("envdata"));
}

}  // namespace
}  // namespace tarvelline
