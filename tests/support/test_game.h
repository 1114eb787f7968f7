// The real application in a temporary folder, on SDL's dummy drivers and under a clock that the test turns.
// Scripts and texts pass through here in UTF-8.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/tarvelline_label.h"
#include "support/pictures.h"
#include "support/temp_folder.h"

namespace tarvelline {

// Time passes only while the program sleeps, and only as far as the test allows.
class TestClock final : public Clock {
 public:
  Ticks ticks() override { return now; }
  void sleep(int ms) override;

  void allow(int ms);
  bool exhausted() const { return sleptAtLimit; }

 private:
  Ticks now = 0;
  Ticks limit = 0;
  bool sleptAtLimit = false;
};

class TestGame {
 public:
  // The default click cursors: three cells of this size, red for a click wait and green for the end of a page.
  static constexpr int kCursorSize = 8;

  // The folder starts with the default click cursors and look-back arrows in it.
  TestGame();

  // Writes a script of these two sections and launches it. After the story the game waits for ever.
  void start(std::string_view story, std::string_view define = "");
  // Starts the program on the folder as it is, in place of one that is running, and runs it until it is idle.
  void launch();

  void runFor(int ms);
  // The milliseconds that have passed while the program never slept.
  int busyTime() const { return busyMilliseconds; }

  // Each of these is followed by all that the program does at once.
  void moveTo(Point position);
  void press(int mouseButton);
  void release(int mouseButton);
  void click(int mouseButton = SDL_BUTTON_LEFT);
  void clickAt(Point position);
  void keyDown(SDLKey key);
  void keyUp(SDLKey key);
  void type(SDLKey key);
  void closeWindow();
  void send(SDL_Event event);

  bool running() const { return app->running(); }
  int num(int variable) const { return app->scriptHandler.variable(variable).num; }
  std::string str(int variable) const;
  // The text of the current page, as the look-back will hold it.
  std::string page() const;
  Color pixel(int x, int y) const;
  // Every pixel of the screen, without alpha.
  std::vector<Pixel> picture() const;

  TempFolder folder;
  Options options;
  TestClock clock;
  std::unique_ptr<TarvellineLabel> app;

 private:
  void sendButton(Uint8 type, int mouseButton);
  void sendKey(Uint8 type, SDLKey key);

  int busyMilliseconds = 0;
};

}  // namespace tarvelline
