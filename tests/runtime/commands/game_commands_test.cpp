/*
 * Changes sprites, cursor, indent and text window after the first click, then resets and expects
 * the very picture seen before it.
 */
#include <gtest/gtest.h>

#include "support/text_game.h"

namespace tarvelline {
namespace {

TEST(Reset, BringsBackTheLookOfTheStart) {
  TestGame game;
  game.folder.write("green.bmp", bmpFile(10, 10, kGreen));
  game.start(
      "inc %200:lsp 1,\":c;green.bmp\",300,300:print 1\nあいう@\n"
      "allsphide:texthide:setcursor 0,\":l/3,160,2;cursor1.bmp\",0,0:indent 2\n"
      "setwindow 0,0,4,4,40,40,0,0,50,1,1,\"#00ff00\",0,0,399,399\nえ\n"
      "reset",
      TextGame::kWindow);
  const std::vector<Pixel> start = game.picture();
  EXPECT_EQ(game.pixel(305, 305), drawn(kGreen));
  game.click();
  game.runFor(1000);
  // This variable outlives the reset, so 2 shows that the script began again.
  EXPECT_EQ(game.num(200), 2);
  EXPECT_EQ(game.page(), "あいう");
  EXPECT_TRUE(game.picture() == start);
}

}  // namespace
}  // namespace tarvelline
