#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// With the mixer standing still no sound ever ends, and the movie, which its sound times, is ended as one that no
// longer advances. On a running mixer a voice would end after its length on the wall clock, and whether the automatic
// mode still waited for it would rest on how busy the machine was.
void launchWithStillSounds(TestGame& game) {
  game.launch();
  SDL_PauseAudio(1);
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

bool near(Color seen, Color wanted) {
  const auto close = [](int a, int b) { return std::abs(a - b) <= 24; };
  return close(seen.r, wanted.r) && close(seen.g, wanted.g) && close(seen.b, wanted.b);
}

int whitePixels(const TestGame& game, const Rect& area) {
  int count = 0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) count += near(game.pixel(x, y), {255, 255, 255}) ? 1 : 0;
  }
  return count;
}

// The title's first button, in its plain cell.
bool titleShown(const TestGame& game) { return near(game.pixel(126, 352), {69, 67, 112}); }

// The menu and its lists put white text across the top middle, and its questions on the answers' line, where the
// story never has any; the title's name stands there too.
bool menuShown(const TestGame& game) {
  return !titleShown(game) &&
         (whitePixels(game, {240, 105, 130, 20}) >= 100 || whitePixels(game, {222, 260, 50, 20}) >= 40);
}

// The arrow that marks the look-back.
bool lookingBack(const TestGame& game) { return near(game.pixel(599, 353), {135, 143, 199}); }

// The story's last command turns the whole screen black.
bool storyEnded(const TestGame& game) {
  const Point places[] = {{10, 10}, {320, 240}, {630, 470}, {30, 350}, {600, 60}};
  return !game.running() && std::ranges::all_of(places, [&](Point at) { return game.pixel(at.x, at.y) == kBlack; });
}

// A patient player who leaves any menu and the look-back with right clicks, then reads on, takes the first choice, and
// starts from the title's first button.
void playToTheEnd(TestGame& game) {
  game.keyUp(SDLK_LCTRL);
  for (int turn = 0; turn < 2000 && game.running(); ++turn) {
    if (menuShown(game) || lookingBack(game)) {
      game.click(SDL_BUTTON_RIGHT);
    } else if (turn % 3 == 0) {
      game.type(SDLK_RETURN);
    } else {
      game.clickAt(turn % 3 == 1 ? Point{180, 404} : Point{210, 352});
    }
    game.runFor(700);
  }
}

// Random keys, clicks and pauses over the example game; then its story must still go on to its last page. A game
// that the random player ended through the menu starts again.
// TARVELLINE_RANDOM_PLAYS sets how many seeds are tried.
TEST(RandomPlay, NeitherCrashesNorLeavesTheGameStuck) {
  const char* plays = std::getenv("TARVELLINE_RANDOM_PLAYS");
  const int seeds = plays ? std::atoi(plays) : 3;
  for (int seed = 1; seed <= seeds; ++seed) {
    TestGame game;
    copyExample(game.folder);
    launchWithStillSounds(game);
    std::mt19937 random(seed);
    for (int step = 0; step < 400 && game.running(); ++step) actAtRandom(game, random);
    if (!game.running()) launchWithStillSounds(game);
    playToTheEnd(game);
    EXPECT_TRUE(storyEnded(game)) << "seed " << seed;
  }
}

}  // namespace
}  // namespace tarvelline
