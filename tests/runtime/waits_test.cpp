/*
 * Measures in milliseconds how long waits and effects hold up a script, and what a click, a key or
 * a full event queue changes about that. Almost every test goes through timeOf, which resets the
 * script's timer, plays the statements under test and reads the timer into %0.
 */
#include <gtest/gtest.h>

#include "support/text_game.h"

namespace tarvelline {
namespace {

// Runs the script, lets the player act after 50 ms, and gives the time that the script took.
int timeOf(const std::string& script, const std::function<void(TextGame&)>& act = {}, std::string_view define = "") {
  TextGame game;
  game.folder.write("blink.bmp", bmpFile(8, 4, kBlue));
  // The -1 stays in %0 if the script never gets to gettimer, which is how an endless click wait
  // shows.
  game.tell("mov %0,-1:resettimer\n" + script + "\ngettimer %0", define);
  game.runFor(50);
  if (act) act(game);
  game.runFor(2000);
  return game.num(0);
}

void click(TextGame& game) { game.click(); }
void pressCtrl(TextGame& game) { game.keyDown(SDLK_RCTRL); }
void typeEscape(TextGame& game) { game.type(SDLK_ESCAPE); }

// Only its small area takes part in the effect.
const std::string kFade = "print 1:lsp 1,\":c;blink.bmp\",0,0:print 10,100";

TEST(Waits, TakeTheirTime) {
  EXPECT_EQ(timeOf("wait 300:delay 200:wait 0:wait -5"), 500);
  // waittimer counts from resettimer, not from its own start: 300 goes on to 700, and 500 is
  // already past.
  EXPECT_EQ(timeOf("wait 300:waittimer 700:waittimer 500"), 700);
  EXPECT_EQ(timeOf("click"), -1);
}

TEST(Waits, AreEndedOnlyByTheirOwnCause) {
  EXPECT_EQ(timeOf("wait 1000", click), 1000);
  EXPECT_EQ(timeOf("click:wait 1000", click), 1050);
  EXPECT_EQ(timeOf("delay 100:wait 1000", click), 1050);
  EXPECT_EQ(timeOf("delay 1000", typeEscape), 1000);
  EXPECT_EQ(timeOf("!d500", typeEscape), 500);
}

TEST(Waits, AllGiveWayToCtrl) {
  for (const char* script : {"wait 1000", "!w1000", "click"}) EXPECT_EQ(timeOf(script, pressCtrl), 50) << script;
}

TEST(Waits, KeepTheirTimeWhenTheAutomaticModeIsLeft) {
  EXPECT_EQ(timeOf("menu_automode:wait 1000", click), 1000);
  EXPECT_EQ(timeOf("menu_automode:delay 1000", click), 1000);
  // The instant print 1 adds no blank, so this is 10 ms of effect and 500 ms of blank.
  EXPECT_NEAR(timeOf("menu_automode:print 1:print 10,10", click, "effectblank 500"), 510, 1);
}

TEST(Waits, EndEvenWhenTheEventQueueIsFull) {
  const auto flood = [](TextGame&) {
    SDL_Event event{.type = SDL_JOYBUTTONDOWN};
    while (SDL_PushEvent(&event) == 0) continue;
  };
  // The queue fills at 50 ms, inside the first wait, so the rest of that wait and the whole second
  // one must end without room for a new event.
  EXPECT_EQ(timeOf("wait 51:wait 49", flood), 100);
}

TEST(Waits, RunOnToTheNextStepOfAnAnimation) {
  const std::string animation = "lsp 1,\":c/2,300,0;blink.bmp\",0,0:print 1:";
  // The picture changes every 300 ms, and the first change after 1000 is at 1200. A wait of 200 is
  // shorter than one step and is not stretched to 300.
  EXPECT_EQ(timeOf(animation + "wait 1000"), 1200);
  EXPECT_EQ(timeOf(animation + "wait 200"), 200);
  EXPECT_EQ(timeOf(animation + "vsp 1,0:wait 1000"), 1000);
}

TEST(Effects, AreFollowedByTheBlankUnlessTheyAreInstant) {
  EXPECT_NEAR(timeOf(kFade), 110, 1);
  EXPECT_NEAR(timeOf(kFade, click, "effectblank 0"), 100, 1);
  EXPECT_EQ(timeOf("print 0:print 1", {}, "effectblank 500"), 0);
}

TEST(Effects, AreCutWhileSkippingIfTheScriptAllowsIt) {
  const auto skip = [](TextGame& game) { game.type(SDLK_s); };
  EXPECT_EQ(timeOf("@\n" + kFade, skip, "effectcut"), 50);
  // The key ends the @ wait at 50 ms; the uncut effect adds 100 and the blank 10.
  EXPECT_NEAR(timeOf("@\n" + kFade, skip), 160, 1);
}

TEST(Isskip, TellsTheMode) {
  TextGame game;
  game.tell("@\nisskip %0:skipoff:isskip %1:menu_automode:isskip %2");
  game.type(SDLK_s);
  EXPECT_EQ(game.num(0), 1);
  EXPECT_EQ(game.num(1), 0);
  EXPECT_EQ(game.num(2), 2);
}

}  // namespace
}  // namespace tarvelline
