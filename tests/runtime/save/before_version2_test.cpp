/*
 * Checks how saved games with versions below 200 are turned into the present SavedGame. A test
 * builds a save with sampleSave() or SaveFileBuilder, replaces single parts of it with set(), and
 * compares what load() returns. What an old layout does not hold is either cleared or taken from
 * running, the state of the game that does the loading, so some tests change running before they
 * load.
 */
#include "runtime/save/saved_game_fixture.h"

namespace tarvelline {
namespace {

using namespace std::string_literals;
using testing::Each;
using testing::ElementsAre;
using testing::Field;

class OldSavedGame : public SavedGameFixture {};

// On both sides of every change to the layout.
class EveryOldVersion : public SavedGameFixture, public testing::WithParamInterface<int> {};
// The version itself becomes the end of each test's name, so a failure shows at once which layout
// broke.
INSTANTIATE_TEST_SUITE_P(, EveryOldVersion, testing::Values(0, 99, 100, 101, 102, 103, 104, 105, 106, 107, 199),
                         testing::PrintToStringParamName());

TEST_P(EveryOldVersion, GivesItsTextWindow) {
  const int version = GetParam();
  const SavedGame game = load(sampleSave(version));
  const TextLayout& layout = game.sentenceLayout;
  EXPECT_THAT((std::array{layout.fontWidth, layout.fontHeight, layout.stepX, layout.stepY, layout.charDelay}),
              ElementsAre(22, version >= 100 ? 24 : 22, 23, 33, 15));
  EXPECT_THAT((std::array{layout.left, layout.top, layout.columns, layout.rows, layout.cursorX, layout.cursorY}),
              ElementsAre(30, 320, 3, 2, 4, 2));
  EXPECT_THAT((std::array{layout.styleFlag, layout.dropShadow, layout.boxWindow, layout.vertical}),
              ElementsAre(false, true, false, false));
  EXPECT_EQ(layout.boxTint, (Color{1, 2, 3}));
  EXPECT_EQ(game.windowTag, ":a;window.bmp");
  EXPECT_EQ(game.windowRect, (Rect{10, 300, 620, 170}));
  // A save older than 103 has no say in this setting, so the running game's value stays.
  EXPECT_EQ(game.eraseWindowSetting, version >= 103 ? 0 : running.eraseWindowSetting);
  EXPECT_THAT(game.pages, ElementsAre("old1\n", "old2\n"));
  // FieldsAre goes through the fields in the order of their declaration and needs a matcher for
  // each, so a change to the struct has to be followed here.
  EXPECT_THAT(game.pageInProgress.value(), testing::FieldsAre("aabbcc\nddee", ClickState::kNewPage, true, 0x12C));
}

TEST_P(EveryOldVersion, GivesItsPicturesAndItsPlaceInTheScript) {
  const int version = GetParam();
  const SavedGame game = load(sampleSave(version));
  EXPECT_THAT(game.nestStack,
              ElementsAre(Field(&NestRecord::position, at(":end")), Field(&NestRecord::position, at(":next"))));
  // From version 105 on the sample resumes at another command than before, so a mix-up of the two
  // ways to store the position would show.
  EXPECT_EQ(game.scriptPosition, version >= 105 ? at("click") : at("wait 5"));
  EXPECT_EQ(game.variables[0].str, "zero");
  EXPECT_EQ(game.variables[199].num, 5);
  EXPECT_EQ(game.monochromeOn, version >= 101);
  EXPECT_EQ(game.monochromeColor, (version >= 101 ? Color{11, 12, 13} : Color{1, 2, 3}));
  EXPECT_EQ(game.negativeMode, version >= 104 ? NegativeMode::kAfterMonochrome : NegativeMode::kOff);
  EXPECT_EQ(game.background, "sky.jpg");
  EXPECT_THAT(game.standing[1], testing::FieldsAre("", Point{}, false, true, 0, kOpaque));
  EXPECT_THAT(game.standing[2], testing::FieldsAre(":a;right.bmp", Point{}, true, true, 0, kOpaque));
  EXPECT_THAT(game.sprites[255], testing::FieldsAre("last.bmp", Point{-7, 8}, true, true, 0, 128));
  EXPECT_EQ(game.sound.musicFileName, "theme.mp3");
  EXPECT_FALSE(game.rightMenuOn);
}

TEST_F(OldSavedGame, WithoutAHeaderIsVersionZero) {
  // Only the body is decoded here, with no header to name a version; the message then reports 0.0.
  EXPECT_EQ(decode(sampleSave(0).body()).value().scriptPosition, at("wait 5"));
  EXPECT_EQ(output, "Save file version is 0.0\n");
}

TEST_F(OldSavedGame, ClearsThePictureButKeepsTheSettingsThatItLacks) {
  // Nothing is set in this save. Pictures, pages and the nest stack must come out empty, while the
  // cursors and array sizes at the end must equal those of the running game.
  const SavedGame game = load(SaveFileBuilder(107));
  EXPECT_THAT(game.sprites, Each(testing::FieldsAre("", Point{}, false, true, 0, kOpaque)));
  EXPECT_THAT(game.bars, Each(Field(&SavedBar::value, 0)));
  EXPECT_THAT(game.numbers, Each(Field(&SavedNumber::value, 0)));
  EXPECT_THAT(game.pages, testing::IsEmpty());
  EXPECT_THAT(game.nestStack, testing::IsEmpty());
  EXPECT_EQ(game.pageInProgress.value().text, "");
  EXPECT_EQ(game.sentenceLayout.inkColor, kWhite);
  EXPECT_EQ(game.sentenceLayout.lineShiftY, 0);
  EXPECT_EQ(game.scriptPosition, at("mov %0"));

  EXPECT_EQ(game.cursors[0].tag, running.cursors[0].tag);
  EXPECT_EQ(game.arrayElements, running.arrayElements);
}

TEST_F(OldSavedGame, TurnsCellsIntoText) {
  // A cell holds two bytes. In the first case the blank ends row one and another opens row two, so
  // both vanish and only the line breaks tell the rows apart. Zero bytes vanish too: the eight
  // bytes of the second case leave four letters and one break. A page without columns gives no
  // text, even with five rows.
  const std::pair<Stored, std::string> cases[] = {
      {oldPage(2, 2, "\x82\xA0\x81\x40\x81\x40\x82\xA2"), "\x82\xA0\n\x82\xA2\n"},  // blanks only move on
      {oldPage(2, 2, "a\0\0b\0\0cd"s), "abcd\n"},
      {oldPage(1, 1, "\xB1\0"s), "\xB1\n"},
      {oldPage(0, 5, ""), ""}};
  for (const auto& [page, text] : cases) {
    // The first stored page is the current one, and those after it become the earlier pages; so an
    // empty page goes in front of the one under test.
    EXPECT_THAT(load(sampleSave(107).set("pages", {2, oldPage(0, 0, ""), page})).pages, ElementsAre(text));
  }
}

TEST_F(OldSavedGame, SizesAVerticalPageByItsRows) {
  const SavedGame game =
      load(sampleSave(107).set("vertical", {1}).set("pages", {2, oldPage(0, 0, ""), oldPage(3, 1, "aabbcc")}));
  EXPECT_TRUE(game.sentenceLayout.vertical);
  EXPECT_EQ(game.sentenceLayout.cursor(), (Point{4, 2}));
  EXPECT_THAT(game.pages, ElementsAre("aab"));
}

TEST_F(OldSavedGame, CutsTheCurrentPageAtTheCursor) {
  // The cursor counts cells, and the text before it is kept: {1, 0} keeps one cell, "aa". A column
  // past the edge, as in {9, 0}, stops at the end of its row without a line break, while {0, 1}
  // includes the break. Huge values keep the whole page.
  const std::pair<Point, const char*> cases[] = {{{0, 0}, ""},           {{1, 0}, "aa"},
                                                 {{9, 0}, "aabbcc"},     {{0, 1}, "aabbcc\n"},
                                                 {{2, 1}, "aabbcc\ndd"}, {{INT32_MAX, INT32_MAX}, "aabbcc\ndd\n"}};
  for (const auto& [cursor, text] : cases) {
    const auto save = sampleSave(107).set("pages", {1, oldPage(3, 2, "aabbccdd")}).set("cursor", {cursor.x, cursor.y});
    EXPECT_EQ(load(save).pageInProgress.value().text, text);
  }
}

TEST_F(OldSavedGame, ResumesOnlyTheWaitsThatCanGoOn) {
  // Old flags are translated, not copied: 0x08 becomes 0x128. 0x10 alone resumes nothing, but 0x14
  // gives 0x104.
  const std::pair<int, unsigned> cases[] = {{0x00, 0x20},  {0x0E, 0},     {0x10, 0},
                                            {0x14, 0x104}, {0x08, 0x128}, {0x11, 0}};
  for (const auto& [stored, resumed] : cases) {
    EXPECT_EQ(load(sampleSave(107).set("wait flags", {rawBytes({stored})})).pageInProgress.value().waitFlags, resumed);
  }
}

TEST_F(OldSavedGame, NamesAPlainBackgroundByItsColour) {
  const auto backgroundOf = [&](const char* name, int kind) {
    // With kind 0 the name is ignored and the three bytes are written as lower-case hex digits,
    // with the leading zero kept: 0x0A, 0xB0, 0xFF gives "#0ab0ff".
    return load(sampleSave(107).set("background", {rawBytes({0x0A, 0xB0, 0xFF}), name, rawBytes({kind})})).background;
  };
  EXPECT_EQ(backgroundOf("#unused", 0), "#0ab0ff");
  EXPECT_EQ(backgroundOf("", 2), "black");
}

TEST_F(OldSavedGame, StartsATrackOrAFileThatLoops) {
  struct Case {
    int track;
    int once;
    const char* name;
    SoundState sound;
  };
  // The track number decides where the sound goes: 3 is kept as a track, and -2 and -1 put the
  // file's name into different fields. A file under -1 that was to play once is not started again,
  // so the state stays at its defaults, as it does for -9.
  const Case cases[] = {{3, 0, "", {"", false, "", false, 3, true, "", false, false, "", ""}},
                        {3, 1, "", {"", false, "", false, 3, false, "", false, false, "", ""}},
                        {0, 0, "a.mp3", {"", false, "", false, 0, false, "", false, false, "", ""}},
                        {-2, 0, "a.mid", {"", false, "a.mid", true, -2, false, "", false, false, "", ""}},
                        {-2, 1, "a.mid", {"", false, "a.mid", false, -2, false, "", false, false, "", ""}},
                        {-1, 0, "a.mp3", {"", false, "", false, -1, false, "a.mp3", true, true, "", ""}},
                        {-1, 1, "a.mp3", {}},
                        {-9, 0, "", {}}};
  for (const auto& [track, once, name, sound] : cases) {
    EXPECT_EQ(load(sampleSave(107).set("sound", {rawBytes({track, once}), name})).sound, sound) << track << " " << once;
  }
}

TEST_F(OldSavedGame, LeavesTheGlobalVariablesAndThoseThatItLacks) {
  // The save holds more variables than this game has. The surplus must be read and dropped, or the
  // parts stored after it would be misread.
  running.variables.resize(50);
  const SavedGame few = load(sampleSave(107));
  EXPECT_EQ(few.variables.size(), 50);
  EXPECT_EQ(few.background, "sky.jpg");

  // Index 199 is the last variable that a save restores; index 200 is global and keeps its 9.
  running.variables.resize(201, {.num = 9, .str = ""});
  const SavedGame many = load(sampleSave(107));
  EXPECT_EQ(many.variables[199].num, 5);
  EXPECT_EQ(many.variables[200].num, 9);
}

}  // namespace
}  // namespace tarvelline
