// A game for looking at text: a clear window of four lines of eight cells on a black screen, without character delay.
#pragma once

#include <initializer_list>

#include "support/test_game.h"

namespace tarvelline {

class TextGame : public TestGame {
 public:
  static constexpr Point kTextCorner{24, 24};
  static constexpr int kColumns = 8;
  static constexpr int kRows = 4;
  static constexpr int kFontSize = 20;
  static constexpr int kCellSize = 24;
  static constexpr std::string_view kWindow = "setwindow 24,24,8,4,20,20,4,4,0,0,0,\"#ffffff\",0,0,259,159\n";

  // A piece of script, and the page at each of its click waits, each followed by '|', and then at its end.
  struct Passage {
    std::string_view script;
    std::string_view pages;
  };

  // The routines stand after the story, which never runs into them.
  void tell(std::string_view story, std::string_view define = "", std::string_view routines = "");
  // Clicks through the passages, each on a fresh page.
  void expectPassages(std::initializer_list<Passage> passages, std::string_view define = "",
                      std::string_view routines = "");

  static Point cornerOf(Point cell);
  // Around the white ink that the screen shows within the area.
  Rect inkIn(const Rect& area) const;
  // The lines of the window with '#' for a cell that shows white ink, as in "##/.#". Empty ends are left out.
  std::string cells() const;
  // "click" or "page" when that default cursor stands in the cell, or else nothing.
  std::string cursorIn(Point cell) const;
};

}  // namespace tarvelline
