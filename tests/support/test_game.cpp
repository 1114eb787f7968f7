/*
 * Runs the application in the test's own thread, with time and input supplied by the test. Each
 * action pushes an event or moves the pointer and then calls runFor, which turns the main loop
 * until the clock reports that the program slept with no time left. A call with 0 therefore means
 * "until idle", and the state can be read right after it.
 */
#include "support/test_game.h"

#include <algorithm>
#include <cstdlib>

#include "base/console.h"
#include "base/sjis.h"

namespace tarvelline {
namespace {

// A program that never sleeps still takes time.
constexpr int kBusyTurnsPerMillisecond = 500;

// Begins with a line break because the story may not end in one.
constexpr std::string_view kWaitForEver = "\n*for_ever\nclick\ngoto *for_ever\n";

// The first pixel is the key colour.
Bytes keyedPicture(int width, int height, Color color) {
  return bmpFile(width, height, [color](int x, int y) { return x + y == 0 ? kBlack : color; });
}

}  // namespace

void TestClock::sleep(int ms) {
  // Reaching the limit isn't enough; the program must ask to sleep once more, so it can still act
  // on the last millisecond. With 100 allowed, two sleeps of 60 take 60 and 40, and a third ends
  // the run.
  sleptAtLimit = now == limit;
  now += std::min(ms, ticksBetween(now, limit));
}

void TestClock::allow(int ms) {
  // Counted from now, so time left over from an earlier call is dropped.
  limit = now + ms;
  sleptAtLimit = false;
}

TestGame::TestGame() : options{.rootPath = folder.pathOf(""), .fontOption = TEST_FONT} {
  // SDL reads these when it starts, so they must be set before launch.
  setenv("SDL_VIDEODRIVER", "dummy", /*replace=*/1);
  setenv("SDL_AUDIODRIVER", "dummy", /*replace=*/1);
  folder.write("cursor0.bmp", keyedPicture(3 * kCursorSize, kCursorSize, kRed));
  folder.write("cursor1.bmp", keyedPicture(3 * kCursorSize, kCursorSize, kGreen));
  bool lit = true;
  for (const char* name : kLookbackArrowFiles) {
    folder.write(name, keyedPicture(2 * kCursorSize, 2 * kCursorSize, lit ? kRed : kBlue));
    lit = !lit;
  }
}

void TestGame::start(std::string_view story, std::string_view define) {
  const std::string script = std::string("*define\n").append(define).append("\ngame\n*start\n").append(story);
  folder.write("0.txt", sjisFromUtf8(script).append(kWaitForEver));
  launch();
}

void TestGame::launch() {
  // The old program must be gone before the new one is made; the assignment alone would have both
  // alive for a while.
  app.reset();
  app = std::make_unique<TarvellineLabel>(options, clock);
  if (!app->startUp()) std::exit(kExitFailure);
  runFor(0);
}

void TestGame::runFor(int ms) {
  clock.allow(ms);
  int busyTurns = 0;
  while (app->running() && !clock.exhausted()) {
    const Ticks before = clock.ticks();
    app->runOnce();
    // A turn in which no time passes counts as busy. Past 500 in a row the clock is moved on from
    // here, so a script that loops without sleeping still reaches the limit.
    busyTurns = clock.ticks() == before ? busyTurns + 1 : 0;
    if (busyTurns > kBusyTurnsPerMillisecond) {
      clock.sleep(1);
      busyMilliseconds += ticksBetween(before, clock.ticks());
    }
  }
}

void TestGame::send(SDL_Event event) {
  SDL_PushEvent(&event);
  runFor(0);
}

void TestGame::moveTo(Point position) {
  SDL_WarpMouse(position.x, position.y);
  runFor(0);
}

void TestGame::sendButton(Uint8 type, int mouseButton) {
  Point pointer;
  // The event carries the pointer's present place, so moveTo has to come before a click.
  SDL_GetMouseState(&pointer.x, &pointer.y);
  send({.button = {.type = type,
                   .button = static_cast<Uint8>(mouseButton),
                   .x = static_cast<Uint16>(pointer.x),
                   .y = static_cast<Uint16>(pointer.y)}});
}

void TestGame::press(int mouseButton) { sendButton(SDL_MOUSEBUTTONDOWN, mouseButton); }

void TestGame::release(int mouseButton) { sendButton(SDL_MOUSEBUTTONUP, mouseButton); }

// The program deals with the press until it is idle, and only then gets the release.
void TestGame::click(int mouseButton) {
  press(mouseButton);
  release(mouseButton);
}

void TestGame::clickAt(Point position) {
  moveTo(position);
  click();
}

void TestGame::sendKey(Uint8 type, SDLKey key) { send({.key = {.type = type, .keysym = {.sym = key}}}); }

void TestGame::keyDown(SDLKey key) { sendKey(SDL_KEYDOWN, key); }

void TestGame::keyUp(SDLKey key) { sendKey(SDL_KEYUP, key); }

void TestGame::type(SDLKey key) {
  keyDown(key);
  keyUp(key);
}

void TestGame::closeWindow() { send({.type = SDL_QUIT}); }

std::string TestGame::str(int variable) const { return utf8FromSjis(app->scriptHandler.variable(variable).str); }

std::string TestGame::page() const { return utf8FromSjis(app->pageRing.currentPage().bytes); }

Color TestGame::pixel(int x, int y) const { return colorAt(*SDL_GetVideoSurface(), x, y); }

std::vector<Pixel> TestGame::picture() const {
  const SDL_Surface& screen = *SDL_GetVideoSurface();
  std::vector<Pixel> pixels;
  pixels.reserve(boundsOf(screen).area());
  for (int y = 0; y < screen.h; ++y) {
    // Row by row, so the pixel at x, y has the index y * width + x.
    for (int x = 0; x < screen.w; ++x) pixels.push_back(makePixel(colorAt(screen, x, y), 0));
  }
  return pixels;
}

}  // namespace tarvelline
