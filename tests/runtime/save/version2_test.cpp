/*
 * Checks the reading and writing of version 2 save files against a file that `sampleSave` builds
 * field by field. The first test fixes the bytes that `encode` writes; several later ones load a
 * changed file, encode the result and compare bytes, so a field that was read wrongly shows as a
 * difference. The fixture holds the `running` game and the captured `output` and `errors`. The
 * running game has to be set up before a load, because it supplies what an older file does not
 * hold.
 */
#include "runtime/save/saved_game_fixture.h"

namespace tarvelline {
namespace {

// Names the first byte that differs, where printing two whole files would say nothing.
testing::AssertionResult sameBytes(std::string_view actual, std::string_view expected) {
  if (actual == expected) return testing::AssertionSuccess();
  // When one text is the beginning of the other, the offset given is the length of the shorter
  // one.
  return testing::AssertionFailure() << actual.size() << " bytes for " << expected.size() << ", differing at "
                                     << std::ranges::mismatch(actual, expected).in1 - actual.begin();
}

// Neighbouring fields get different numbers, so two of them exchanged in the file change its
// bytes.
void setSampleWindow(SavedGame& game) {
  game.sentenceLayout = {.inkColor = {250, 251, 252},
                         .fontWidth = 22,
                         .fontHeight = 24,
                         .left = 30,
                         .top = 320,
                         .columns = 20,
                         .rows = 4,
                         .stepX = 23,
                         .stepY = 33,
                         .charDelay = TextLayout::kPlayerSpeed,
                         .styleFlag = false,
                         .boxWindow = false,
                         .boxTint = {1, 2, 3}};
  game.windowRect = {10, 300, 620, 170};
  game.windowTag = ":a;window.bmp";
  game.windowEffect = {0, EffectType::kMaskFade, 300, "mask.bmp"};
  game.eraseWindowSetting = 2;
  game.rightMenuOn = false;
  game.ruby = {true, {11, RubyStyle::kHalfSize}, "ruby.ttf"};
  game.pages = {"first\npage", "second"};
  game.cursors = {{{":l/3,160,2;wait.bmp", {4, -5}, true, false}, {":#00ff7F;page.bmp", {600, 440}, true, true}}};
}

void setSamplePictures(SavedGame& game) {
  game.background = "sky.jpg";
  // The middle picture has a place but an empty tag, the case in which a loaded layer must come
  // back as not shown.
  game.standing = {{{":a;left.bmp", {41, 51}}, {"", {42, 52}}, {":a;right.bmp", {43, 53}}}};
  game.sprites[0] = {":s/20,20,2;#ffffff#ffff00go", {-7, 8}, true, true, 1};
  game.sprites[999] = {"last.bmp", {9, 10}, false, true, 2};
  game.bars[99] = {50, {61, 62, 200, 16}, 100, {21, 22, 23}};
  game.numbers[1] = {-12, {71, 72}, {18, 19}, {31, 32, 33}};
  game.buttonSheetTag = "buttons.bmp";
  game.monochromeOn = true;
  game.monochromeColor = {11, 12, 13};
  game.negativeMode = NegativeMode::kAfterMonochrome;
}

class SavedGameV2 : public SavedGameFixture {
 protected:
  SavedGame sampleGame() const {
    SavedGame game = blankSampleGame();
    setSampleWindow(game);
    setSamplePictures(game);
    game.sound = {"rain.wav", true, "tune.mid", false, 5, false, "theme.ogg", true, true, "intro.wav", "loop.wav"};
    game.variables[0] = {.num = -2, .str = "zero"};
    // The four bytes of 0x01020304 all differ, so a number stored in the wrong byte order cannot
    // pass.
    game.variables[199] = {.num = 0x01020304, .str = "last"};
    game.arrayElements = {7, -8, 9};
    game.nestStack = {{NestRecord::Kind::kGosub, at(":end"), 0, 0, 1, ""},
                      {NestRecord::Kind::kFor, at(":gosub *inner"), 1, 9, 3, ""},
                      {NestRecord::Kind::kGosub, at(":next"), 0, 0, 1, ""}};
    game.scriptPosition = at("5:click");
    return game;
  }
};

// A round trip cannot see a mistake that reader and writer share. This comparison can, as its
// expected file does not come from `encode`.
TEST_F(SavedGameV2, IsWrittenRightToTheByte) { EXPECT_TRUE(sameBytes(encode(sampleGame()), sampleSave(203).file())); }

TEST_F(SavedGameV2, LeavesOutWhatIsNotToComeBack) {
  SavedGame game = sampleGame();
  game.bars[99].value = game.numbers[1].value = 0;
  game.sound.musicSaved = false;
  game.sound.cdTrack = SoundState::kMidiTrack;
  game.eraseWindowSetting = -3;

  SaveFileBuilder save = sampleSave(203);
  // A bar or number whose value is 0 is stored as 0, -1 and zeros, so its place and colours do not
  // outlive the save.
  save.set("bar 99", {0, -1, 0, 0, 0, 0, 0}).set("number 1", {0, -1, 0, 0, 0, 0}).set("music", {0, ""});
  // kMidiTrack is stored as track -1. An erase setting of -3 becomes 0, and the separate byte that
  // marks a setting of 2 is 0 as well.
  save.set("track", {-1}).set("erase window", {0}).set("erase window is 2", {rawBytes({0})});
  EXPECT_TRUE(sameBytes(encode(game), save.file()));
}

// The writer is known to be right, so what it makes of a loaded game shows every field that was read.
TEST_F(SavedGameV2, ReadsEveryVersionAndKeepsWhatItLacks) {
  for (const int version : {200, 201, 202, 203}) {
    // The expected file is of version 203 for each input, since `encode` writes that version
    // whatever was loaded.
    SaveFileBuilder expected = sampleSave(203);
    // What an old file lacks stays as it is in the running game: 200 keeps both the ruby settings
    // and the arrays, 201 only the arrays, and 202 and 203 keep neither.
    if (version < 201) expected.set("ruby", {0, 5, 6, "running.ttf"});
    if (version < 202) expected.set("arrays", {4, 5, 6});
    EXPECT_TRUE(sameBytes(encode(load(sampleSave(version))), expected.file())) << version;
    // The whole output is compared, so one load must print this line and nothing else.
    EXPECT_EQ(output, "Save file version is 2." + std::to_string(version - 200) + "\n");
    EXPECT_EQ(errors, "");
  }
}

TEST_F(SavedGameV2, TellsTheFlagsApart) {
  // Each change touches one field of an otherwise normal file. A flag read into the wrong member
  // would be written back in the wrong place; the two sets of loop flags differ in their second
  // and fourth values for that reason. Monochrome that is off must still keep its colour of 1, 2,
  // 3.
  const std::pair<const char*, std::vector<Stored>> changes[] = {
      {"style, shadow", {1, 0}}, {"right menu", {1}},          {"loops", {0, 0, 1, 1}},
      {"loops", {0, 1, 1, 0}},   {"monochrome", {0, 1, 2, 3}}, {"picture window", {rawBytes({0})}}};
  for (const auto& [field, values] : changes) {
    const SaveFileBuilder save = sampleSave(203).set(field, values);
    EXPECT_TRUE(sameBytes(encode(load(save)), save.file())) << field;
  }
}

TEST_F(SavedGameV2, ShowsNothingOfTheGameBefore) {
  const SavedGame game = load(sampleSave(203));
  EXPECT_THAT(game.sprites, testing::Each(testing::Field(&SavedLayer::alpha, kOpaque)));
  EXPECT_TRUE(game.sprites[0].absolute);
  // Both outcomes are covered: standing picture 1 has no tag and must be hidden, while the other
  // two layers have one and must be shown.
  for (const SavedLayer& layer : {game.standing[0], game.standing[1], game.cursors[0]}) {
    EXPECT_EQ(layer.shown, !layer.tag.empty());
    EXPECT_EQ(layer.alpha, kOpaque);
    EXPECT_EQ(layer.cellIndex, 0);
  }
  EXPECT_FALSE(game.pageInProgress);
  EXPECT_TRUE(game.variables[1].limited);

  // Vertical writing is not in the file; the cursor starts at its first column, which leaves room for ruby.
  EXPECT_EQ(game.sentenceLayout.cursor(), (Point{38, 0}));
  EXPECT_EQ(game.sentenceLayout.lineShiftY, 0);
  // The room is the font width less the horizontal step, here -1; it is not raised to 0.
  EXPECT_EQ(game.sentenceLayout.rubyRoomX, 22 - 23);
}

TEST_F(SavedGameV2, GoesOnAfterTheCountedColons) {
  const char* end = script.toAddress(std::ssize(script.scriptText()));
  // Each pair is the address saved and the address at which the loaded game goes on. The colon
  // that ends `mov %0` leads back to the start of `mov %0`, so a statement that was already
  // finished there runs again. The start of a statement and the end of the text come back
  // unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {at("*start"), at("*start")},    {at("mov %0"), at("mov %0")}, {at(":gosub *sub"), at("mov %0")},
      {at("*sub:"), at("gosub *sub")}, {at("click"), at("click")},   {end, end}};
  for (const auto& [saved, resumed] : cases) {
    SavedGame game = sampleGame();
    game.scriptPosition = saved;
    EXPECT_EQ(decode(encode(game)).value().scriptPosition, resumed);
  }
}

TEST_F(SavedGameV2, PutsValuesInTheFormThatTheGameUses) {
  SaveFileBuilder save = sampleSave(203);
  // Positions keep their low 16 bits as a signed number, so 0x10005 becomes 5 and 0x8000 becomes
  // -0x8000. Colours keep their low 8 bits, so 0x101 becomes 1 and -1 becomes 255.
  save.set("background", {""}).set("sprite 5", {"", 0x10005, 0x8000, 2, 9999}).set("ink", {0x101, -1, 3});
  save.set("window corners", {0x10002, 0, 0x10004, 0}).set("loops", {1, 2, 0, 0});
  const SavedGame game = load(save);
  EXPECT_EQ(game.background, "black");
  EXPECT_EQ(game.sprites[5].position, (Point{5, -0x8000}));
  EXPECT_FALSE(game.sprites[5].shown);
  EXPECT_EQ(game.sentenceLayout.inkColor, (Color{1, 255, 3}));
  // The file holds two corners, both inside the window. After the cut to 16 bits they are (2, 0)
  // and (4, 0), so the width is 4 - 2 + 1 = 3 and the height is 0 - 0 + 1 = 1.
  EXPECT_EQ(game.windowRect, (Rect{2, 0, 3, 1}));
  // The save's track field was left alone; the loop values alone turn the track into kMidiTrack.
  EXPECT_EQ(game.sound.cdTrack, SoundState::kMidiTrack);
  EXPECT_FALSE(game.sound.waveLoop);
  EXPECT_EQ(load(sampleSave(203).set("track", {-9})).sound.cdTrack, SoundState::kNoTrack);
}

TEST_F(SavedGameV2, AcceptsTheOddestValuesThatAScriptCanSet) {
  SavedGame game = sampleGame();
  TextLayout& layout = game.sentenceLayout;
  layout.left = layout.rows = layout.stepX = layout.charDelay = INT32_MIN;
  layout.top = layout.columns = layout.stepY = INT32_MAX;
  layout.fontWidth = 0;
  layout.fontHeight = kMaxFontSize;
  game.windowRect = {-5, 32767, INT32_MIN, INT32_MAX};
  game.windowEffect = {0, static_cast<EffectType>(-77), -1, ":#never parsed"};
  game.negativeMode = static_cast<NegativeMode>(99);
  game.sprites[1].tag = ":s#ffffff#1 of 3";
  game.sprites[2].tag = ":a;#1.bmp";
  // Some of these bars pair a value with 0, or INT32_MIN with -1. C++ leaves both quotients
  // undefined, so code that divides the one by the other has to check first.
  game.bars[0] = {5, {0, 0, INT32_MAX, -4}, 1, {}};
  game.bars[1] = {5, {0, 0, INT32_MAX, INT32_MAX}, 0, {}};
  game.bars[2] = {INT32_MIN, {0, 0, INT32_MAX, INT32_MAX}, 1, {}};
  game.bars[3] = {INT32_MIN, {0, 0, 200, 16}, -1, {}};
  game.bars[4] = {1, {0, 0, 1000000, 16}, 10000, {}};
  game.numbers[0] = {1, {}, {AnimationInfo::kFromLayout, 0}, {}};
  game.nestStack = {{NestRecord::Kind::kFor, at(":gosub *inner"), kGuardSlot, -1, 0, ""},
                    {NestRecord::Kind::kGosub, script.toAddress(std::ssize(script.scriptText())), 0, 0, 1, ""}};
  game.pages = {"", std::string(100000, 'x')};

  const std::string file = encode(game);
  // Files are compared instead of games because a value may load in another form, as the window
  // corners do, and still has to give the same bytes.
  EXPECT_TRUE(sameBytes(encode(decode(file).value()), file));
}

TEST_F(SavedGameV2, HoldsTheVariablesBelowTheBorder) {
  // The running game is cut down before the load to the 3 variables that the builder is told of.
  // Variable 2 is then the last one, and finding 8 in it shows that the reader stopped at the
  // right place.
  running.variables.resize(3);
  running.arrayElements.clear();
  const SaveFileBuilder save = SaveFileBuilder(203, 3).set("variable 2", {8, "x"}).set("position", {2, 0});
  const SavedGame game = load(save);
  EXPECT_EQ(game.variables.back().num, 8);
  EXPECT_TRUE(sameBytes(encode(game), save.file()));
}

TEST_F(SavedGameV2, IsKnownWithoutItsHeaderByItsWhiteInk) {
  const SaveFileBuilder save = sampleSave(203).set("ink", {255, 255, 255});
  // A body without its header is accepted when its ink is 255, 255, 255, and encoding it puts the
  // header back. One component at 254 is enough to have it refused.
  EXPECT_TRUE(sameBytes(encode(decode(save.file().substr(kSaveHeaderSize)).value()), save.file()));
  EXPECT_EQ(output, "Save file version is unknown\n");

  EXPECT_FALSE(decode(sampleSave(203).set("ink", {255, 255, 254}).body()));
  EXPECT_EQ(output, "Save file version is 0.0\n");
}

TEST_F(SavedGameV2, RefusesANewerVersion) {
  // The version is printed before the file is refused, so both streams have something to show.
  EXPECT_FALSE(decode(sampleSave(204).file()));
  EXPECT_EQ(output, "Save file version is 2.4\n");
  EXPECT_EQ(errors, "Save file is newer than 2.3, please use the latest Tarvelline.\n");
}

}  // namespace
}  // namespace tarvelline
