/*
 * Keeps the place of the next character on a page and turns it into pixels. The cursor counts half
 * cells, two to a cell, and cursorPixelX and cursorPixelY multiply it by the steps and add the
 * window's corner, the shift of the line and the room for ruby. alongLine picks the axis, so that
 * one piece of code serves both directions of writing. Sums are made in 64 bits and then
 * saturated, as a script may give extreme numbers.
 */
#include "render/text_layout.h"

#include <cstdlib>

namespace tarvelline {
namespace {

int halfCellsOf(int64_t cells) { return saturated(cells * 2); }

// How far a number of half cells reaches.
int64_t extentOf(int64_t halfCells, int step) { return int64_t{saturated(halfCells)} * step / 2; }

// The fields that count along a line: x for horizontal writing, y for vertical.
auto& alongLine(const TextLayout& layout, auto& x, auto& y) { return layout.vertical ? y : x; }

void addTo(int& value, int64_t amount) { value = saturated(value + amount); }

}  // namespace

// What is not listed, such as the cursor and the direction of writing, falls back to its initial
// value. The new layout is complete before it is assigned, so it can read the old fields.
void TextLayout::restoreDefaults() {
  *this = {.fontWidth = fontWidth,
           .fontHeight = fontHeight,
           .left = left,
           .top = top,
           .columns = columns,
           .rows = rows,
           .stepX = stepX,
           .stepY = stepY,
           .charDelay = charDelay,
           .boxTint = boxTint};
}

void TextLayout::setVertical(bool on) {
  vertical = on;
  // The first line lies elsewhere in vertical writing, and the ruby room changes its axis.
  homeCursor();
}

void TextLayout::setRubyMode(bool on) {
  rubyEnabled = on;
  // Ruby goes to the right of a vertical line and above a horizontal one. With a font of 26 and a
  // step of 30, the text moves 4 pixels left or 4 down to leave the gap on that side. setFont does
  // not renew this; homeCursor does.
  rubyRoomX = on && vertical ? saturated(int64_t{fontWidth} - stepX) : 0;
  rubyRoomY = on && !vertical ? saturated(int64_t{stepY} - fontHeight) : 0;
}

void TextLayout::setSingleLine(int cells) {
  columns = vertical ? 1 : cells;
  rows = vertical ? cells : 1;
}

void TextLayout::setFont(Point size, Point gap) {
  fontWidth = size.x;
  fontHeight = size.y;
  stepX = saturated(int64_t{size.x} + gap.x);
  stepY = saturated(int64_t{size.y} + gap.y);
}

void TextLayout::setCursor(Point halfCells) {
  cursorX = halfCells.x;
  cursorY = halfCells.y;
}

void TextLayout::moveCursor(int column, int row) {
  if (column != kKeep) cursorX = halfCellsOf(column);
  if (row != kKeep) cursorY = halfCellsOf(row);
}

void TextLayout::homeCursor() {
  if (!vertical) {
    cursorX = 0;
  } else if (columns != 0) {
    // Vertical lines run from right to left: with 10 columns the cursor starts at 18. Without
    // columns it stays where it is, rather than at -2.
    cursorX = halfCellsOf(int64_t{columns} - 1);
  }
  cursorY = 0;
  lineShiftX = lineShiftY = 0;
  setRubyMode(rubyEnabled);
}

void TextLayout::breakLine() {
  setCursor(vertical ? Point{saturated(int64_t{cursorX} - 2), 0} : Point{0, saturated(int64_t{cursorY} + 2)});
  lineShiftX = lineShiftY = 0;
}

void TextLayout::advanceHalfCells(int count) { addTo(alongLine(*this, cursorX, cursorY), count); }

void TextLayout::shiftLine(int distance) { addTo(alongLine(*this, lineShiftX, lineShiftY), distance); }

// Games count on `rows` here and in the page's capacity even in vertical writing, where the lines are the columns.
int TextLayout::linesLeft() const {
  // The line that the cursor is on counts as left. With 10 columns and cursorX at 14, 10 - 1 - 7 =
  // 2 lines are used.
  const int64_t linesUsed = vertical ? int64_t{columns} - 1 - cursorX / 2 : cursorY / 2;
  return saturated(rows - linesUsed);
}

int TextLayout::cursorPixelX() const { return saturated(extentOf(cursorX, stepX) + left + lineShiftX + rubyRoomX); }

int TextLayout::cursorPixelY() const { return saturated(extentOf(cursorY, stepY) + top + lineShiftY + rubyRoomY); }

bool TextLayout::wouldOverflow(int halfCells) const {
  // Reaching the end exactly counts as well: with 20 columns, 2 half cells from 38 give true, 1
  // gives false.
  return int64_t{alongLine(*this, cursorX, cursorY)} + halfCells >= int64_t{alongLine(*this, columns, rows)} * 2;
}

bool TextLayout::atLineStart() const { return alongLine(*this, cursorX, cursorY) == 0; }

int TextLayout::pageCapacity() const {
  // One byte for each half cell: 23 columns and 9 rows give 9 * 47 = 423.
  const int64_t bytesPerLine = int64_t{halfCellsOf(alongLine(*this, columns, rows))} + 1;  // with the line feed
  return std::max(saturated(rows * bytesPerLine), 0);
}

Rect TextLayout::textAreaSince(Point savedCursor, Scale scale) const {
  const auto toScreen = [scale](int64_t length) { return scale.toScreen(saturated(length)); };
  const int64_t movedX = int64_t{cursorX} - savedCursor.x;
  const int64_t movedY = int64_t{cursorY} - savedCursor.y;
  if (vertical) {
    // Within one line only the stretch since the saved cursor is taken, otherwise whole lines. The
    // cursor moves left from line to line, so it marks the left edge: from 18 to 14 the width is 2
    // + 4 half cells, or three lines.
    const bool oneLine = movedX == 0;
    return {toScreen(left + extentOf(cursorX, stepX)), toScreen(top + extentOf(oneLine ? savedCursor.y : 0, stepY)),
            toScreen(extentOf(2 - movedX, stepX)), toScreen(extentOf(oneLine ? movedY : halfCellsOf(rows), stepY) + 1)};
  }
  const bool oneLine = movedY == 0;
  return {toScreen(left + extentOf(oneLine ? savedCursor.x : 0, stepX)), toScreen(top + extentOf(savedCursor.y, stepY)),
          toScreen(extentOf(oneLine ? movedX : halfCellsOf(columns), stepX) + 1),
          toScreen(extentOf(movedY + 2, stepY))};
}

Rect TextLayout::widenForShadow(Rect rect, Point shadeDistance) const {
  if (!dropShadow) return rect;
  // A shadow to the left or upwards moves the corner, and either direction adds to the size: -2
  // takes 2 from x and adds 2 to the width.
  addTo(rect.x, std::min(shadeDistance.x, 0));
  addTo(rect.y, std::min(shadeDistance.y, 0));
  addTo(rect.w, std::abs(int64_t{shadeDistance.x}));
  addTo(rect.h, std::abs(int64_t{shadeDistance.y}));
  return rect;
}

int TextLayout::placeRuby(TextLayout& ruby, TextLayout& body, int bodyCells, int rubyCells) {
  ruby.left = body.cursorPixelX();
  ruby.top = body.cursorPixelY();
  ruby.stepX = ruby.fontWidth;
  ruby.stepY = ruby.fontHeight;
  ruby.setSingleLine(rubyCells);
  if (ruby.vertical) {
    addTo(ruby.left, body.fontWidth);
  } else {
    addTo(ruby.top, -int64_t{ruby.fontHeight});
  }

  int& rubyStep = alongLine(ruby, ruby.stepX, ruby.stepY);
  const int64_t spare =
      saturated(int64_t{bodyCells} * alongLine(ruby, body.stepX, body.stepY)) - int64_t{rubyCells} * rubyStep;
  int bodyShift = 0;
  if (spare <= 0) {
    // Ruby as long as the body or longer keeps its start, and the body moves to its middle: 26
    // pixels under 40 give (1 + 14) / 2 = 7.
    bodyShift = saturated((1 - spare) / 2);
    body.shiftLine(bodyShift);
  } else if (rubyCells > 0) {
    // Half a gap goes before and after each ruby character, rounded to the nearest pixel: 38 spare
    // pixels for 4 characters give 42 / 8 = 5, so the step grows by 10.
    const int64_t gap = (spare + rubyCells) / (int64_t{rubyCells} * 2);
    addTo(alongLine(ruby, ruby.left, ruby.top), gap);
    addTo(rubyStep, gap * 2);
  }
  // Comes last, as it needs the final columns and steps.
  ruby.homeCursor();
  return bodyShift;
}

}  // namespace tarvelline
