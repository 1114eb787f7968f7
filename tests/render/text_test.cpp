/*
 * Checks where text is placed, how it wraps, how ruby and shadows are drawn, and whether a
 * recorded page can be drawn again with the same result. Characters go through the painter, which
 * moves the layout's cursor, draws on the composed picture and the text layer, and appends to the
 * page string. Replaying that string on an empty layer and comparing the pictures closes the
 * circle. Cursor positions count half cells, so a full-width character advances by 2 and a line
 * break by 2 across the lines. The default line has 23 cells, or 46 half cells.
 */
#include <utility>

#include "base/sjis.h"
#include "formulas.h"
#include "support/render_rig.h"

namespace tarvelline {
namespace {

RubyStyle halfSizeRuby() { return {true, {RubyStyle::kHalfSize, RubyStyle::kHalfSize}}; }

struct Text : testing::Test, RenderRig {
  Rect put(std::string_view character) { return painter.putChar(sjisFromUtf8(character), layout, window); }

  // Draws into a layer of its own, so the text layer of the fixture stays available for
  // comparison.
  SurfacePtr replayed(std::string_view text, const RubyStyle& style = halfSizeRuby()) {
    AnimationInfo layer{.cellCount = 1};
    layer.prepareImage(640, 480);
    painter.replayTextPage(text, layout, style, layer);
    return std::move(layer.image);
  }

  // An alpha of 1 still counts as blank.
  static Rect inkOf(const SDL_Surface& surface) {
    return boxAround(surface, [](Pixel pixel) { return alphaOf(pixel) > 1; });
  }

  std::string page;
  // The target holds plain pointers into the rig, taken once at construction; they stay valid only
  // while the screen keeps the same composed surface.
  const TextTarget window{screen.composedSurface.get(), &stage.textSurfaceLayer, &page};
};

TEST_F(Text, HorizontalGeometry) {
  layout.stepY = 30;
  layout.setRubyMode(true);
  layout.advanceHalfCells(3);
  layout.moveCursor(TextLayout::kKeep, 2);
  layout.shiftLine(5);
  EXPECT_EQ((Point{layout.cursorPixelX(), layout.cursorPixelY()}), (Point{8 + 39 + 5, 16 + 60 + 4}));
  EXPECT_EQ(layout.linesLeft(), 3);
  EXPECT_EQ(layout.pageCapacity(), 5 * 47);
  // From 3, an advance of 43 reaches 46, the end of the line, and already counts as overflow.
  EXPECT_FALSE(layout.wouldOverflow(42));
  EXPECT_TRUE(layout.wouldOverflow(43));
  EXPECT_EQ(layout.textAreaSince({1, 4}, {}), (Rect{21, 76, 27, 30}));
  // The second point is a scale, here one half. The text began on an earlier line, so the area
  // takes the full 598 pixels of width, halved to 299.
  EXPECT_EQ(layout.textAreaSince({1, 2}, {1, 2}), (Rect{4, 23, 299, 30}));
  EXPECT_EQ(layout.widenForShadow({5, 5, 9, 9}, {-2, 3}), (Rect{3, 5, 11, 12}));
}

// The first column is 22 cells from the left, at 8 + 22 * 26 = 580. After the break the area
// covers two columns, 52 wide, over the whole line length of 130 and one pixel more.
TEST_F(Text, VerticalLinesRunFromTheRight) {
  layout.setVertical(true);
  EXPECT_EQ(layout.cursor(), (Point{44, 0}));
  layout.advanceHalfCells(4);
  EXPECT_EQ(layout.textAreaSince({44, 2}, {}), (Rect{580, 42, 26, 27}));
  layout.breakLine();
  EXPECT_EQ(layout.textAreaSince({44, 2}, {}), (Rect{554, 16, 52, 131}));
  EXPECT_EQ(layout.linesLeft(), 4);
  EXPECT_EQ(layout.pageCapacity(), 5 * 11);
}

TEST_F(Text, TheShorterOfRubyAndBodyIsCentredOnTheOther) {
  // The body is 52 pixels long and the ruby 26. The 26 left over give 6.5 to either side of the
  // two ruby characters, rounded up to 7, so the first starts 7 in and the step is 13 + 14. The
  // text after the closing bracket does not count.
  TextLayout spread = TextPainter::beginRuby(sjisFromUtf8("漢字/かな)字"), layout, halfSizeRuby()).rubyLayout;
  EXPECT_EQ((Rect{spread.left, spread.top, spread.stepX, spread.columns}), (Rect{8 + 7, 16 - 13, 13 + 14, 2}));
  // The ruby ends at the line break, after six characters or 78 pixels. Its excess over the body
  // is 26, and half of that moves the body, a shift that beginRuby itself applies to the layout.
  EXPECT_EQ(TextPainter::beginRuby(sjisFromUtf8("漢字/あいうえおか\nき)"), layout, halfSizeRuby()).rubyShift, 13);
  EXPECT_EQ(layout.lineShiftX, 13);
  layout.setVertical(true);
  spread = TextPainter::beginRuby(sjisFromUtf8("漢字/かな)"), layout, {true, {10, 12}}).rubyLayout;
  EXPECT_EQ((Rect{spread.left, spread.top, spread.stepY, spread.rows}), (Rect{580 + 26, 16 + 7, 12 + 14, 2}));
}

TEST_F(Text, ACharacterIsDrawnOverItsShadow) {
  layout.inkColor = kRed;
  settings.shadeDistance = {3, 2};
  const Rect area = put("■");
  EXPECT_EQ(clipRect(area, {8, 16, 26, 32}), area);
  const SDL_Surface& layer = *stage.textSurfaceLayer.image;
  // The ink must fill the character's box and its offset copy exactly, which is why a solid square
  // is drawn.
  EXPECT_EQ(inkOf(layer), layout.widenForShadow(area, settings.shadeDistance));
  EXPECT_EQ(pixelAt(layer, area.x + 9, area.y + 9), 0xFFFF0000);
  EXPECT_EQ(pixelAt(layer, area.right() + 1, area.y + 9), 0xFF000000);
  EXPECT_EQ(colorAt(*screen.composedSurface, area.x + 9, area.y + 9), drawn(kRed));
}

// Cell 23 is past the end of the line, so the character wraps behind two full-width blanks: three
// cells, cursor 6. The blanks go into the page, the break does not. The string in the other layout
// wraps without indent, and its red does not stay in that layout.
TEST_F(Text, OnlyTheWindowsOwnTextIsIndented) {
  painter.wrapIndent = 2;
  layout.moveCursor(23, 0);
  TextLayout other = layout;
  put("あ");
  EXPECT_EQ(page, sjisFromUtf8("　　あ"));
  EXPECT_EQ(layout.cursor(), (Point{6, 2}));
  painter.putString(sjisFromUtf8("あ"), kRed, other, window);
  EXPECT_EQ(other.cursor(), (Point{2, 2}));
  EXPECT_EQ(other.inkColor, kWhite);
}

TEST_F(Text, VerticalWritingTurnsDashesAndLettersAndRaisesCommas) {
  for (const auto& [character, turned] :
       {std::pair{"ー", true}, {"（", true}, {"l", true}, {"一", false}, {"、", false}}) {
    // With a single column, horizontal and vertical writing start at the same spot, so the two
    // boxes can be compared.
    layout.columns = 1;
    layout.setVertical(false);
    const Rect flat = put(character);
    layout.setVertical(true);
    const Rect upright = put(character);
    EXPECT_EQ((Point{upright.w, upright.h}), (turned ? Point{flat.h, flat.w} : Point{flat.w, flat.h})) << character;
    EXPECT_EQ(flat.y - upright.y, character == std::string_view("、") ? 13 : 0) << character;
  }
}

// One-byte characters are taken in pairs. A blank is skipped where a pair would begin, but counts
// as the second of one; a backslash likewise breaks the line only in first place, while a newline
// breaks in either. The string looks one character ahead: from 42, 字 stays and 。 goes down
// together with 」, giving {4, 2}.
TEST_F(Text, AStringSkipsBlanksPairsBytesAndKeepsPunctuationOffALinesStart) {
  struct Case {
    int start;
    std::string text;
    Point end;
  };
  layout.backslashBreaks = true;
  for (const auto& [start, text, end] : {Case{0, "ab c", {3, 0}},
                                         {0, "a b", {3, 0}},
                                         {0, "a\nb", {1, 2}},
                                         {0, "ab\\c\\", {2, 2}},
                                         {0, "ab\x82", {3, 0}},
                                         {44, sjisFromUtf8("字。"), {4, 2}},
                                         {44, sjisFromUtf8("字a"), {1, 2}},
                                         {42, sjisFromUtf8("字。」"), {4, 2}},
                                         {40, sjisFromUtf8("字。」"), {46, 0}}}) {
    layout.setCursor({start, 0});
    // An empty target draws nothing, so only the cursor's movement is tested.
    painter.putString(text, kWhite, layout, {});
    EXPECT_EQ(layout.cursor(), end) << utf8FromSjis(text);
  }
}

// Unlike the string above, breaksBefore follows the whole run of punctuation; another ordinary
// character ends the run. On four columns the text would just fill the line, and the replay still
// breaks after the first character.
TEST_F(Text, ARunOfPunctuationTakesItsCharacterToTheNextLine) {
  layout.setCursor({42, 0});
  EXPECT_TRUE(TextPainter::breaksBefore(sjisFromUtf8("字。」"), layout));
  EXPECT_FALSE(TextPainter::breaksBefore(sjisFromUtf8("字。字」"), layout));
  layout.columns = 4;
  EXPECT_TRUE(sameColors(*replayed(sjisFromUtf8("あ字。」")), *replayed(sjisFromUtf8("あ\n字。」"))));
}

TEST_F(Text, AReplayedPageLooksAsItDidAndLeavesAnOpenGroupAlone) {
  put("a");
  put("b");
  // The brackets and the slash are written here by the caller; the painter adds only the
  // characters it draws.
  page += '(';
  RubyGroup group = TextPainter::beginRuby(sjisFromUtf8("志/こころざし)"), layout, halfSizeRuby());
  put("志");
  // A replay with a group of its own must not disturb the group still open here, or the ruby below
  // would be misplaced.
  replayed(sjisFromUtf8("あああ(字/じ)"));
  page += '/';
  // beginRuby moved the line by half the excess to centre the body; this second shift moves the
  // following text past the end of the ruby.
  layout.shiftLine(group.rubyShift);
  const Rect ruby = painter.finishRuby(sjisFromUtf8("こころざし"), group, window);
  page += ')';
  put("だ");

  EXPECT_EQ(page, sjisFromUtf8("ab(志/こころざし)だ"));
  EXPECT_EQ(clipRect(ruby, {34, 3, 66, 16}), ruby);
  EXPECT_TRUE(sameColors(*replayed(page), *stage.textSurfaceLayer.image));
  EXPECT_LT(inkOf(*replayed(page)).y, layout.top);
  EXPECT_GE(inkOf(*replayed(page, {.rubyFontSize = {13, 13}})).y, layout.top);
}

TEST_F(Text, AReplayedPageKeepsOneByteCharactersInPairs) {
  // The second of a pair is drawn as it stands, though by itself it would open a group or begin a two-byte character.
  for (const std::string text : {"a(b/c)", "a\x82\xA0"}) {
    AnimationInfo shown{.cellCount = 1};
    shown.prepareImage(640, 480);
    // The string moves the cursor of a copy, so the fixture's layout stays at its start for the
    // next text.
    TextLayout homed = layout;
    painter.putString(text, layout.inkColor, homed, {.layer = &shown});
    EXPECT_TRUE(sameColors(*replayed(text), *shown.image)) << text;
  }
}

// The sanitizers are the judge of this one.
TEST_F(Text, AnyLayoutAndAnyCutOfAPageAreSafe) {
  const std::string text = sjisFromUtf8("a(字/じ)、\n(/)/(字");
  for (size_t length = 0; length <= text.size(); ++length) {
    // The cut gets a buffer of exactly its own length, so that reading past the end, after half a
    // character or an open group, leaves the allocation and is noticed.
    const std::vector<char> cut(text.begin(), text.begin() + length);
    replayed({cut.data(), cut.size()});
  }
  AnimationInfo layer;
  makeSolid(layer, {0, 0, 8, 8}, kRed);
  for (const int a : kExtremes) {
    for (const int b : kExtremes) {
      for (const bool vertical : {false, true}) {
        layout = {.fontWidth = a,
                  .fontHeight = b,
                  .left = a,
                  .top = b,
                  .columns = b,
                  .rows = a,
                  .cursorX = a,
                  .cursorY = b,
                  .stepX = b,
                  .stepY = a,
                  .rubyEnabled = true,
                  .vertical = vertical};
        settings.shadeDistance = {b, a};
        painter.wrapIndent = a;
        EXPECT_GE(layout.pageCapacity(), 0);
        layout.textAreaSince({b, a}, {});
        painter.putChar("a", layout, {.transcript = &page});
        painter.replayTextPage(text, layout, {true, {b, a}}, layer);
      }
    }
  }
}

// Loading and then drawing without a font produce one report together, not two.
TEST_F(Text, AMissingFontIsReported) {
  int reports = 0;
  TextPainter without(settings, folder.pathOf("none.ttf"), [&reports] { ++reports; });
  EXPECT_FALSE(without.loadFont(layout));
  without.putChar("a", layout, window);
  EXPECT_EQ(reports, 1);
}

TEST_F(Text, TheCacheKeepsTheThirtyGlyphsUsedLast) {
  GlyphCache cache(TEST_FONT);
  TTF_Font& font = *cache.loadFont(20);
  // A glyph that is rendered again loses the mark.
  const auto wasCached = [&](TTF_Font& of, char16_t code) {
    return std::exchange(cache.cachedGlyph(of, code).surface->unused1, 1) == 1;
  };
  for (char16_t code = 'A'; code < 'A' + 30; ++code) EXPECT_FALSE(wasCached(font, code));
  // Asking for A makes it the most recent of the thirty. The same letter in size 21 is a separate
  // entry and pushes out the oldest, now B.
  EXPECT_TRUE(wasCached(font, 'A'));
  EXPECT_FALSE(wasCached(*cache.loadFont(21), 'A'));
  // C has to be asked for before B: rendering B again would push out the oldest glyph, which would
  // then be C.
  EXPECT_TRUE(wasCached(font, 'C'));
  EXPECT_FALSE(wasCached(font, 'B'));
}

}  // namespace
}  // namespace tarvelline
