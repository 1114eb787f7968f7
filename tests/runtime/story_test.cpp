/*
 * Plays one short story through a background, two waits and a selection, using simulated clicks
 * and keys, until its `end` stops the game and leaves the settings file behind.
 */
#include <gtest/gtest.h>

#include "support/test_game.h"

namespace tarvelline {
namespace {

TEST(Story, IsReadToItsEnd) {
  TestGame game;
  game.start("bg #0000ff,10,100\nあい@う\\\nselnum %0,\"はい\",\"いいえ\"\nend");
  game.runFor(1000);
  EXPECT_EQ(game.page(), "あい");
  EXPECT_EQ(game.pixel(600, 400), (Color{0, 0, 150}));

  game.click();
  game.runFor(1000);
  EXPECT_EQ(game.page(), "あいう");

  game.type(SDLK_RETURN);
  game.clickAt({30, 55});
  EXPECT_EQ(game.num(0), 1);
  EXPECT_FALSE(game.running());
  EXPECT_TRUE(game.folder.has("envdata"));
}

}  // namespace
}  // namespace tarvelline
