/*
 * Tells stories in a text window and reads the result back as strings, from the page's text or
 * from the pixels. The checks by pixel divide the screen into the window's character cells.
 */
#include "support/text_game.h"

#include <gtest/gtest.h>

namespace tarvelline {
namespace {

constexpr int kBright = 128;
constexpr int kPassageDone = 199;  // the variable of kAfterPassage
// The variable is 1 exactly while the script waits at this click, which tells the end of a passage
// from a stop inside it. The next click sets it back and clears the text.
constexpr std::string_view kAfterPassage = "\ninc %199:click:dec %199:textclear\n";
constexpr int kMaxClicks = 10;
constexpr int kLongestPause = 1000;

// When there is nothing but filler, the search gives npos, and adding 1 makes it 0, so the whole
// text goes.
void trimEnd(std::string& text, char filler) { text.erase(text.find_last_not_of(filler) + 1); }

}  // namespace

void TextGame::tell(std::string_view story, std::string_view define, std::string_view routines) {
  // The goto keeps the story from running on into the routines.
  start(std::string(kWindow).append(story).append("\ngoto *for_ever\n").append(routines), define);
}

void TextGame::expectPassages(std::initializer_list<Passage> passages, std::string_view define,
                              std::string_view routines) {
  std::string story;
  for (const Passage& passage : passages) {
    story.append(passage.script).append(kAfterPassage);
  }
  tell(story, define, routines);

  for (const Passage& passage : passages) {
    std::string pages;
    for (int clicks = 0; clicks < kMaxClicks; ++clicks) {
      runFor(kLongestPause);
      // The current page is added at each stop, so a page that goes on after a click appears again
      // in full: "ab|abcd".
      pages += page();
      if (num(kPassageDone) != 0) break;
      pages += '|';
      click();
    }
    EXPECT_EQ(pages, passage.pages) << passage.script;
    click();
  }
}

Point TextGame::cornerOf(Point cell) { return offsetBy(kTextCorner, {cell.x * kCellSize, cell.y * kCellSize}); }

Rect TextGame::inkIn(const Rect& area) const {
  Rect ink;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      const Color color = pixel(x, y);
      // The darkest channel decides, so white text counts while the red and green cursors, with
      // channels at 0, don't.
      if (std::min({color.r, color.g, color.b}) >= kBright) ink = DirtyRect::unionRect(ink, {x, y, 1, 1});
    }
  }
  return ink;
}

std::string TextGame::cells() const {
  std::string lines;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const Point corner = cornerOf({column, row});
      lines += inkIn({corner.x, corner.y, kFontSize, kFontSize}).empty() ? '.' : '#';
    }
    // The slash of the row before stops the trimming, so no earlier row is touched. Ink in cells 0
    // and 2 of the first row and cell 1 of the third gives "#.#//.#".
    trimEnd(lines, '.');
    lines += '/';
  }
  trimEnd(lines, '/');
  return lines;
}

std::string TextGame::cursorIn(Point cell) const {
  const Point centre = offsetBy(cornerOf(cell), {kCursorSize / 2, kCursorSize / 2});
  const Color color = pixel(centre.x, centre.y);
  if (color == drawn(kRed)) return "click";
  return color == drawn(kGreen) ? "page" : "";
}

}  // namespace tarvelline
