#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "base/sjis.h"
#include "support/test_game.h"

namespace tarvelline {
namespace {

// Everything that a player could press, but the quitting Shift+q.
constexpr SDLKey kKeys[] = {SDLK_RETURN, SDLK_SPACE, SDLK_ESCAPE, SDLK_s,   SDLK_o,      SDLK_a,        SDLK_0,
                            SDLK_1,      SDLK_3,     SDLK_k,      SDLK_j,   SDLK_h,      SDLK_l,        SDLK_UP,
                            SDLK_DOWN,   SDLK_LEFT,  SDLK_RIGHT,  SDLK_TAB, SDLK_PAGEUP, SDLK_PAGEDOWN, SDLK_f,
                            SDLK_z,      SDLK_x,     SDLK_INSERT, SDLK_F1};

void copyExample(const TempFolder& folder) {
  const std::filesystem::path assets = EXAMPLE_SOURCE "/assets";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
    if (entry.is_regular_file()) {
      folder.write(entry.path().lexically_relative(assets).string(), *GameFolder().readWhole(entry.path().string()));
    }
  }
  folder.write("0.txt", sjisFromUtf8(asText(*GameFolder().readWhole(EXAMPLE_SOURCE "/story.txt"))));
}

void actAtRandom(TestGame& game, std::mt19937& random) {
  const auto below = [&](int limit) { return std::uniform_int_distribution(0, limit - 1)(random); };
  const Point somewhere{below(640), below(480)};
  switch (below(8)) {
    case 0:
    case 1:
      game.clickAt(somewhere);
      break;
    case 2:
      game.moveTo(somewhere);
      game.click(SDL_BUTTON_RIGHT);
      break;
    case 3:
      game.click(below(2) == 0 ? SDL_BUTTON_WHEELUP : SDL_BUTTON_WHEELDOWN);
      break;
    case 4:
      below(2) == 0 ? game.keyDown(SDLK_LCTRL) : game.keyUp(SDLK_LCTRL);
      break;
    case 5:
      game.moveTo(somewhere);
      break;
    default:
      game.type(kKeys[below(std::ssize(kKeys))]);
      break;
  }
  game.runFor(below(600));
}

// A patient player who knows where the buttons are: the title's first, the first choice, the first answer of a
// question, and a right click for the menu, whose last item is where the title's first button is.
void playToTheEnd(TestGame& game) {
  game.keyUp(SDLK_LCTRL);
  const Point places[] = {{210, 352}, {180, 404}, {245, 268}};
  for (int turn = 0; turn < 2000 && game.running(); ++turn) {
    if (turn % 5 == 4) {
      game.click(SDL_BUTTON_RIGHT);
    } else if (turn % 5 == 3) {
      game.type(SDLK_RETURN);
    } else {
      game.clickAt(places[turn % 5]);
    }
    game.runFor(700);
  }
}

// Random keys, clicks and pauses over the example game; then it must still be possible to play it to its end.
// TARVELLINE_RANDOM_PLAYS sets how many seeds are tried.
TEST(RandomPlay, NeitherCrashesNorLeavesTheGameStuck) {
  const char* plays = std::getenv("TARVELLINE_RANDOM_PLAYS");
  const int seeds = plays ? std::atoi(plays) : 3;
  for (int seed = 1; seed <= seeds; ++seed) {
    TestGame game;
    copyExample(game.folder);
    game.launch();
    std::mt19937 random(seed);
    for (int step = 0; step < 400 && game.running(); ++step) actAtRandom(game, random);
    playToTheEnd(game);
    EXPECT_FALSE(game.running()) << "seed " << seed;
  }
}

}  // namespace
}  // namespace tarvelline
