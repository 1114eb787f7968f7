// One area in which characters are placed: its geometry, its colours and its cursor.
//
// The cursor counts half-width cells: a full-width character moves it by two, and so does a new line. All lengths are
// in script units. The fields come from scripts and saved games, so every operation is safe for any values.
#pragma once

#include "render/geometry.h"

namespace tarvelline {

struct TextLayout {
  // As charDelay: the speed that the player has chosen.
  static constexpr int kPlayerSpeed = -1;
  // A wide character is two half cells wide, and a line two half cells high.
  static constexpr int kWideCharCells = 2;
  // As an argument of moveCursor: leave this coordinate alone.
  static constexpr int kKeep = -1;

  Color inkColor = kWhite;
  Color highlightColor = kWhite;
  Color normalColor{0xAA, 0xAA, 0xAA};
  Color disabledColor{0x55, 0x55, 0x99};
  int fontWidth = 0;
  int fontHeight = 0;
  int left = 0;
  int top = 0;
  int columns = 0;
  int rows = 0;
  int cursorX = 0;
  int cursorY = 0;
  int stepX = 0;
  int stepY = 0;
  int charDelay = 0;
  bool styleFlag = true;
  bool dropShadow = true;
  bool boxWindow = true;  // the window is a tinted box, not a picture
  bool backslashBreaks = false;
  Color boxTint;
  int lineShiftX = 0;
  int lineShiftY = 0;
  int rubyRoomX = 0;
  int rubyRoomY = 0;
  bool rubyEnabled = false;
  bool vertical = false;

  // Colours, flags, direction and cursor; the geometry, the delay and the tint stay.
  void restoreDefaults();
  void setVertical(bool on);
  void setRubyMode(bool on);
  void setSingleLine(int cells);
  // The font's size, and the steps that leave this gap between its characters.
  void setFont(Point size, Point gap);

  Point cursor() const { return {cursorX, cursorY}; }
  void setCursor(Point halfCells);
  void moveCursor(int column, int row);
  void homeCursor();
  void breakLine();
  void advanceHalfCells(int count);
  void shiftLine(int distance);

  int linesLeft() const;
  int cursorPixelX() const;
  int cursorPixelY() const;
  bool wouldOverflow(int halfCells) const;
  bool atLineStart() const;

  // How many bytes of text one page keeps for the look-back.
  int pageCapacity() const;

  // The screen area between an earlier cursor and the present one.
  Rect textAreaSince(Point savedCursor, Scale scale) const;
  Rect widenForShadow(Rect rect, Point shadeDistance) const;

  // Places the ruby over the body text that begins at the body's cursor. Returns how far the body had to move to
  // stand centred under a longer ruby.
  static int placeRuby(TextLayout& ruby, TextLayout& body, int bodyCells, int rubyCells);
};

}  // namespace tarvelline
