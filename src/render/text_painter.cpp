/*
 * Turns Shift_JIS text into glyphs on a surface, in an animation layer, or in both. Characters are
 * taken off the front of a string view, while the layout that is passed along holds the cursor, so
 * each character decides where the next one goes. putChar is the common path: it finds the font,
 * wraps a full line, paints through the glyph cache and advances the cursor. Strings, ruby and
 * replayed pages all end there, and differ in how they break lines and whether they keep a
 * transcript. beginRuby has to run before a group's body is drawn, because it may move the body's
 * cursor.
 */
#include "render/text_painter.h"

#include <optional>
#include <utility>

#include "base/sjis.h"
#include "base/strings.h"
#include "render/dirty_rect.h"
#include "render/glyph_blend.h"

namespace tarvelline {
namespace {

// Wider than any window. It bounds what a script's number can add to the transcript.
constexpr int kMaxIndent = 1024;

// Both ends belong to the range, so a single code is written twice, as with 0x815B.
struct CodeRange {
  int first;
  int last;
};

// 、 。 ？ ！ ー 」 』
constexpr CodeRange kNeverBeginALine[] = {
    {0x8141, 0x8142}, {0x8148, 0x8149}, {0x815B, 0x815B}, {0x8176, 0x8176}, {0x8178, 0x8178}};
// Lines, dashes, ellipses, brackets and the division sign.
constexpr CodeRange kTurnedWhenVertical[] = {
    {0x8150, 0x8151}, {0x815B, 0x815D}, {0x8160, 0x8164}, {0x8169, 0x817A}, {0x8180, 0x8180}};
// 、 。 ， ．
constexpr CodeRange kRaisedWhenVertical[] = {{0x8141, 0x8144}};

// Joins two bytes into one code with the lead byte on top: 0x81 and 0x41 give 0x8141. The casts
// keep bytes above 0x7F from turning negative where char is signed. Text of fewer than two bytes
// matches nothing.
bool beginsWithOneOf(std::string_view text, std::span<const CodeRange> ranges) {
  if (text.size() < 2) return false;
  const int code = static_cast<uint8_t>(text[0]) << 8 | static_cast<uint8_t>(text[1]);
  return std::ranges::any_of(ranges, [code](CodeRange range) { return inRange(code, range.first, range.last); });
}

// Whether one of the marks after the text's first character meets the end of the line, when the first mark is taken to
// be so many half cells ahead of the cursor.
bool punctuationOverflows(std::string_view text, const TextLayout& layout, int halfCells) {
  // This also keeps the first remove_prefix within the text, since a view must not be cut by more
  // than it holds.
  if (firstChar(text).size() < kWideCharBytes) return false;
  // Each further mark is tested two cells further on. With a start of 2, a character followed by
  // two marks tests 2 and then 4 cells ahead, so a whole run of marks stays with its character.
  for (text.remove_prefix(kWideCharBytes); beginsWithOneOf(text, kNeverBeginALine);
       text.remove_prefix(kWideCharBytes), halfCells += TextLayout::kWideCharCells) {
    if (layout.wouldOverflow(halfCells)) return true;
  }
  return false;
}

std::string_view takeChar(std::string_view& text) { return takeFront(text, firstChar(text).size()); }

// The rest of a ruby group, without its ')'. A group that is never closed ends with its line.
std::string_view takeRestOfGroup(std::string_view& text) {
  size_t length = 0;
  while (length < text.size() && text[length] != ')' && text[length] != '\n') length += charBytes(text[length]);
  // The ')' stays in the text, so that the caller can tell a closed group from one that ended with
  // its line.
  return takeFront(text, length);
}

// Counts two bytes as one cell and drops an odd one: 6 bytes give 3 cells, and 5 give 2.
int wholeCellsOf(std::string_view text) { return saturated(std::ssize(text) / 2); }

void drawGlyph(const PlacedGlyph& glyph, Color color, const TextTarget& target) {
  if (target.layer) target.layer->compositeGlyph(glyph.coverage, glyph.position, color, glyph.rotated);
  if (target.surface) blendGlyph(*target.surface, glyph, color);
}

TextTarget withoutTranscript(const TextTarget& target) { return {target.surface, target.layer}; }

}  // namespace

// The settings are held by reference, so they must outlive the painter.
TextPainter::TextPainter(const DisplaySettings& displaySettings, std::string fontFile,
                         std::function<void()> onMissingFont)
    : settings(displaySettings), glyphCache(std::move(fontFile)), missingFont(std::move(onMissingFont)) {}

TTF_Font* TextPainter::fontFor(const TextLayout& layout) {
  // The smaller side decides: a layout of 24 by 20 opens the font for 20 script units, scaled to
  // the screen.
  return glyphCache.loadFont(settings.scale.toScreen(std::min(layout.fontWidth, layout.fontHeight)));
}

bool TextPainter::loadFont(const TextLayout& layout) { return fontFor(layout) != nullptr; }

Rect TextPainter::paintGlyph(std::string_view character, TTF_Font& font, const TextLayout& layout,
                             const TextTarget& target) {
  const GlyphCacheEntry& entry = glyphCache.cachedGlyph(font, utf16FromSjis(character));
  // A character without a picture leaves an empty area, but putChar still moves the cursor past
  // it.
  if (!entry.surface) return {};

  // In vertical text every one-byte character is turned, but a two-byte one only if the table
  // lists it.
  const bool rotated = layout.vertical && (character.size() == 1 || beginsWithOneOf(character, kTurnedWhenVertical));
  Point position = settings.scale.toScreen(Point{layout.cursorPixelX(), layout.cursorPixelY()});
  position = offsetBy(position, {rotated ? entry.minY : entry.minX, entry.top});
  if (layout.vertical && beginsWithOneOf(character, kRaisedWhenVertical)) {
    // A font width of 24 moves the mark by 12 to the right and 12 up.
    position = offsetBy(position, {layout.fontWidth / 2, -(layout.fontWidth / 2)});
  }

  // The shadow goes first, so that the glyph covers it where they overlap.
  if (layout.dropShadow)
    drawGlyph({*entry.surface, offsetBy(position, settings.shadeDistance), rotated}, kBlack, target);
  const PlacedGlyph glyph{*entry.surface, position, rotated};
  drawGlyph(glyph, layout.inkColor, target);
  return glyph.box();
}

Rect TextPainter::putChar(std::string_view character, TextLayout& layout, const TextTarget& target) {
  TTF_Font* font = fontFor(layout);
  // This comes before any wrapping, so the layout is unchanged when no font opens.
  if (!font) {
    missingFont();
    return {};
  }
  // The line must wrap before painting, because paintGlyph takes its position from the cursor.
  if (layout.wouldOverflow(0)) wrapLine(layout, target.transcript);
  const Rect area = paintGlyph(character, *font, layout, target);
  // One byte is one half cell, so the byte count is also the distance: 2 for a full-width
  // character.
  layout.advanceHalfCells(static_cast<int>(character.size()));
  if (target.transcript) *target.transcript += character;
  return area;
}

// One-byte characters go in pairs, whatever the second byte would mean by itself: the text window shows them so.
void TextPainter::putCharUnit(std::string_view& text, TextLayout& layout, const TextTarget& target) {
  const std::string_view character = takeChar(text);
  putChar(character, layout, target);
  // A line feed is left in the text for the caller's loop, which breaks the line there.
  if (character.size() == 1 && !text.empty() && text.front() != '\n') putChar(takeFront(text, 1), layout, target);
}

Rect TextPainter::putString(std::string_view text, Color color, TextLayout& layout, const TextTarget& target) {
  const Point start = layout.cursor();
  const Color inkColor = std::exchange(layout.inkColor, color);
  const TextTarget canvas = withoutTranscript(target);
  while (!text.empty()) {
    // Only a space that begins a unit is dropped. In "a b" the first letter takes the space along
    // as the second half of its pair.
    if (skipPrefix(text, " ")) continue;
    if (skipPrefix(text, "\n") || (layout.backslashBreaks && skipPrefix(text, "\\"))) {
      layout.breakLine();
      continue;
    }
    // A string looks only one character ahead.
    if (breaksBefore(text.substr(0, 4), layout)) layout.breakLine();
    putCharUnit(text, layout, canvas);
  }
  // The layout is the caller's, so it gets its colour back, while its cursor stays behind the
  // text.
  layout.inkColor = inkColor;
  return layout.widenForShadow(layout.textAreaSince(start, settings.scale), settings.shadeDistance);
}

void TextPainter::wrapLine(TextLayout& layout, std::string* transcript) const {
  layout.breakLine();
  if (!transcript) return;
  // Cursor and transcript advance together: an indent of 2 moves the cursor by four half cells and
  // records two spaces. A negative indent adds nothing.
  for (int i = 0; i < std::min(wrapIndent, kMaxIndent); ++i) {
    layout.advanceHalfCells(TextLayout::kWideCharCells);
    *transcript += kWideSpace;
  }
}

bool TextPainter::breaksBefore(std::string_view text, const TextLayout& layout) {
  return punctuationOverflows(text, layout, 2);
}

RubyGroup TextPainter::beginRuby(std::string_view text, TextLayout& body, const RubyStyle& style) {
  std::string_view ruby = takeRestOfGroup(text);
  const std::string_view bodyText = takeFront(ruby, findChar(ruby, '/'));
  skipPrefix(ruby, "/");

  // The ruby starts as a copy of the body's layout, so it inherits colours, direction and cursor
  // before its own size and place are set.
  RubyGroup group{body};
  const auto sizeOf = [](int wanted, int bodySize) { return wanted == RubyStyle::kHalfSize ? bodySize / 2 : wanted; };
  group.rubyLayout.fontWidth = sizeOf(style.rubyFontSize.x, body.fontWidth);
  group.rubyLayout.fontHeight = sizeOf(style.rubyFontSize.y, body.fontHeight);
  group.rubyShift = TextLayout::placeRuby(group.rubyLayout, body, wholeCellsOf(bodyText), wholeCellsOf(ruby));
  return group;
}

Rect TextPainter::finishRuby(std::string_view ruby, RubyGroup& group, const TextTarget& target) {
  // The ruby is recorded in one piece and then drawn without the transcript, which would otherwise
  // receive it twice.
  if (target.transcript) *target.transcript += ruby;
  group.rubyLayout.homeCursor();
  Rect area;
  while (!ruby.empty()) {
    area = DirtyRect::unionRect(area, putChar(takeChar(ruby), group.rubyLayout, withoutTranscript(target)));
  }
  return area;
}

void TextPainter::replayTextPage(std::string_view page, TextLayout layout, const RubyStyle& style,
                                 AnimationInfo& layer) {
  layer.fillImage(kBlack, 0);
  layout.homeCursor();
  const TextTarget target{.layer = &layer};
  std::optional<RubyGroup> group;
  while (!page.empty()) {
    if (skipPrefix(page, "\n")) {
      layout.breakLine();
      // With the group gone, a later '/' or ')' is drawn as ordinary text.
      group.reset();
    } else if (skipPrefix(page, "(")) {
      group = beginRuby(page, layout, style);
    } else if (group && skipPrefix(page, "/")) {
      // The body has already moved by this distance to stand centred, and the same room is now
      // left behind it for the text that follows.
      layout.shiftLine(group->rubyShift);
      const std::string_view ruby = takeRestOfGroup(page);
      // The ')' is tested first, so that it is taken off the page even when ruby is switched off.
      // The ruby of an unclosed group is skipped without being drawn.
      if (skipPrefix(page, ")") && style.rubyOn) finishRuby(ruby, *group, target);
      group.reset();
    } else if (group && skipPrefix(page, ")")) {
      group.reset();
    } else {
      // A replayed page keeps the last cell of a line free of punctuation as well.
      if (punctuationOverflows(page, layout, 4)) layout.breakLine();
      putCharUnit(page, layout, target);
    }
  }
}

}  // namespace tarvelline
