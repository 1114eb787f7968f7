// Reads the bodies of versions 2.00 to 2.03.
#include <algorithm>

#include "runtime/save/save_format.h"
#include "script/script_positions.h"

namespace tarvelline {
namespace {

// The versions that added something.
constexpr int kRubyVersion = 201;
constexpr int kArraysVersion = 202;
constexpr int kPaddingVersion = 203;  // one more unused field for each picture and page

// Replaces each whole record, so a cell index or position left from the caller's record falls back
// to its default. It therefore has to run before readLayerPoints and before the loop that sets
// absolute. Whether a layer is shown is not in the file: a layer with a tag counts as shown.
void readTags(FieldReader& in, std::span<SavedLayer> layers) {
  for (SavedLayer& layer : layers) {
    layer = {.tag = in.getTag(), .position = {}};
    layer.shown = !layer.tag.empty();
  }
}

// All x values come first and then all y values, as putPositions writes them, so the two loops
// cannot be merged.
void readLayerPoints(FieldReader& in, std::span<SavedLayer> layers) {
  for (SavedLayer& layer : layers) layer.position.x = in.getCoordinate();
  for (SavedLayer& layer : layers) layer.position.y = in.getCoordinate();
}

void readWindowEffect(FieldReader& in, EffectRecord& effect) {
  effect.effectType = static_cast<EffectType>(in.getInt32());
  effect.duration = in.getInt32();
  effect.maskTag = in.getString();
  // The tag is checked for the two mask effects only. With another effect the string is still
  // read, to keep the place in the file, but it may hold anything.
  if (effect.effectType == EffectType::kMaskFade || effect.effectType == EffectType::kMaskCrossfade) {
    in.checkTag(effect.maskTag);
  }
}

void readLayout(FieldReader& in, TextLayout& layout) {
  for (int* field : {&layout.left, &layout.top, &layout.columns, &layout.rows}) *field = in.getInt32();
  layout.fontWidth = in.getFontSize();
  layout.fontHeight = in.getFontSize();
  layout.stepX = in.getInt32();
  layout.stepY = in.getInt32();
  layout.boxTint = in.getBgrBytes();
  // The byte after the three colour bytes: 0 means a plain box, any other value a picture.
  layout.boxWindow = in.getByte() == 0;
  layout.charDelay = in.getInt32();
  // The cursor is not among the fields read here, so it is set once the new measures are in.
  layout.homeCursor();
}

// Any size will do: nothing is allocated for a box, and a picture brings its own.
Rect readCorners(FieldReader& in) {
  // Braces evaluate their elements from left to right, which fixes the order of the reads. As
  // arguments in parentheses they could be read in any order.
  const Point first{in.getInt32(), in.getInt32()};
  const Point last{in.getInt32(), in.getInt32()};
  // The second corner belongs to the window, hence the + 1: x from 10 to 19 gives a width of 10.
  // The difference is taken in 64 bits because two corners far apart would overflow an int.
  return {wrappedCoordinate(first.x), wrappedCoordinate(first.y), wrapped(int64_t{last.x} - first.x + 1),
          wrapped(int64_t{last.y} - first.y + 1)};
}

void readTextWindow(FieldReader& in, SavedGame& game) {
  TextLayout& layout = game.sentenceLayout;
  in.skipInts(1);
  layout.styleFlag = in.getFlag();
  layout.dropShadow = in.getFlag();
  in.skipInts(1);
  game.rightMenuOn = in.getFlag();
  layout.inkColor = in.getRgbInts();
  readTags(in, game.cursors);
  readWindowEffect(in, game.windowEffect);
  readLayout(in, layout);
  game.windowRect = readCorners(in);
  game.windowTag = in.getTag();
  // The file holds the opposite of absolute. The points follow for all cursors together, so they
  // need a pass of their own.
  for (SavedLayer& cursor : game.cursors) cursor.absolute = !in.getFlag();
  readLayerPoints(in, game.cursors);
}

void readPictures(FieldReader& in, int version, SavedGame& game) {
  const int padding = version >= kPaddingVersion ? 1 : 0;
  game.background = in.checkedBackground(in.getString());
  readTags(in, game.standing);
  readLayerPoints(in, game.standing);
  // At 2.03 this is twice kStandingCount and must match the six constants that writePictures puts
  // after the positions.
  in.skipInts(Stage::kStandingCount * (1 + padding));

  for (SavedLayer& sprite : game.sprites) {
    // Initializers in braces run in the order written, which is the order in the file. Members not
    // named here, absolute among them, return to their defaults.
    sprite = {.tag = in.getTag(), .position = in.getPosition(), .shown = in.getFlag(), .cellIndex = in.getInt32()};
    in.skipInts(padding);
  }
}

// Only its last integer tells a call from a loop, so the stack is taken apart from the end.
std::vector<NestRecord> readNestStack(FieldReader& in, ScriptHandler& script, ScriptPlaces& places) {
  std::vector<int> ints(in.getCount(sizeof(int32_t)));
  for (int& value : ints) value = in.getInt32();
  const auto takeLast = [&ints] {
    const int value = ints.back();
    ints.pop_back();
    return value;
  };

  std::vector<NestRecord> stack;
  while (!ints.empty()) {
    // Zero goes with the loops, because a loop at offset 0 has no minus sign to show for it.
    const bool isLoop = ints.back() <= 0;
    // Without the break, takeLast would go on to pop from an empty vector. The size still includes
    // the offset itself, which is one of the four.
    if (isLoop && !in.require(ints.size() >= kIntsPerLoop)) break;
    NestRecord& level = stack.emplace_back();
    // Widened before abs, since the lowest int has no positive counterpart in 32 bits.
    level.position = in.checkedAddress(script, std::abs(int64_t{takeLast()}));
    if (!isLoop) {
      in.require(places.isReturnPosition(level.position));
      continue;
    }
    level.kind = NestRecord::Kind::kFor;
    in.require(places.isLoopStart(level.position));
    // Backwards from the order in which writeNestStack puts them: variable, limit, step, offset.
    for (int* field : {&level.step, &level.limit, &level.varNo}) *field = takeLast();
    in.require(inRange(level.varNo, 0, kGuardSlot));
  }
  in.require(stack.size() <= kMaxNestLevels);
  // The levels were collected from the last to the first, and this restores the order that
  // writeNestStack walked.
  std::ranges::reverse(stack);
  return stack;
}

void readFilters(FieldReader& in, SavedGame& game) {
  game.monochromeOn = in.getFlag();
  // The file has blue first, so getRgbInts leaves blue in r and red in b. Stored values 1, 2, 3
  // become r 3, g 2, b 1.
  const Color reversed = in.getRgbInts();
  game.monochromeColor = {reversed.b, reversed.g, reversed.r};
  game.negativeMode = static_cast<NegativeMode>(in.getInt32());
}

void readMusic(FieldReader& in, SoundState& sound) {
  sound.midiFileName = in.getString();
  sound.waveFileName = in.getString();
  sound.cdTrack = std::max(in.getInt32(), SoundState::kNoTrack);
  for (bool* flag : {&sound.midiLoop, &sound.waveLoop, &sound.cdLoop, &sound.musicLoop, &sound.musicSaved}) {
    *flag = in.getFlag();
  }
  sound.musicFileName = in.getString();
  // Has to come after the track is read, as a looping MIDI file replaces whatever number was
  // stored there.
  if (sound.midiLoop) sound.cdTrack = SoundState::kMidiTrack;
}

// A script may give a bar any numbers that leave it without a picture, and a value far beyond its maximum.
bool hasPlausibleSize(const SavedBar& bar) {
  const Rect& full = bar.fullRect;
  if (full.empty() || bar.maxValue == 0) return true;
  const int64_t drawnWidth = int64_t{full.w} * bar.value / bar.maxValue;
  return drawnWidth <= 0 || isSaneImageSize(std::min<int64_t>(drawnWidth, full.w), full.h);
}

SavedBar readBar(FieldReader& in) {
  const SavedBar bar{.value = in.getInt32(),
                     .fullRect = {in.getCoordinate(), in.getCoordinate(), in.getInt32(), in.getInt32()},
                     .maxValue = in.getInt32(),
                     .color = in.getBgrBytes()};
  in.skipBytes(1);
  // Tested only after every field is read, so that an empty bar takes up its 28 bytes like any
  // other. Its remaining fields are dropped.
  if (bar.value == 0) return {};
  in.require(hasPlausibleSize(bar));
  return bar;
}

SavedNumber readNumber(FieldReader& in) {
  const SavedNumber number{.value = in.getInt32(),
                           .position = in.getPosition(),
                           .fontSize = {in.getInt32(), in.getInt32()},
                           .color = in.getBgrBytes()};
  in.skipBytes(1);
  if (number.value == 0) return {};
  // The lower bound is kFromLayout, so that value passes as well as a real size.
  for (const int size : {number.fontSize.x, number.fontSize.y}) {
    in.require(inRange(size, AnimationInfo::kFromLayout, kMaxFontSize));
  }
  return number;
}

void readRuby(FieldReader& in, SavedGame& game) {
  game.ruby = {.rubyOn = in.getFlag(),
               .rubyFontSize = {in.getFontSize(RubyStyle::kHalfSize), in.getFontSize(RubyStyle::kHalfSize)},
               .rubyFontName = in.getString()};
  // The layout was filled earlier by readTextWindow; here it only learns whether ruby is on.
  game.sentenceLayout.setRubyMode(game.ruby.rubyOn);
}

std::vector<std::string> readPages(FieldReader& in, int version) {
  // One byte for each page, whereas the padding of a picture is a whole integer.
  const int padding = version >= kPaddingVersion ? 1 : 0;
  std::vector<std::string> pages(in.getCount(1 + padding));
  for (std::string& page : pages) {
    page = in.getString();
    in.skipBytes(padding);
  }
  return pages;
}

// A count of ':' that a changed script leaves inside a string or a text goes on nowhere that a statement begins.
const char* readPosition(FieldReader& in, const ScriptHandler& script, ScriptPlaces& places) {
  std::string_view rest = script.scriptText().substr(script.toOffset(in.checkedLine(script, in.getInt32())));
  rest = rest.substr(0, rest.find('\n'));
  // The upper limit is the number of ':' in the line, so each find below succeeds.
  for (int colons = in.getIntIn(0, std::ranges::count(rest, ':')); colons > 0; --colons) {
    rest.remove_prefix(rest.find(':') + 1);
  }
  in.require(places.isStatementStart(rest.data()));
  // Points into the script's own text, not into a copy.
  return rest.data();
}

}  // namespace

// The calls follow the order of the fields in the file, which has no marks between them: one field
// too many or too few shifts everything after it. Steps for later versions are skipped for older
// files, and the record then keeps what the caller put there.
void readStateV2(FieldReader& in, int version, SavedGame& game, ScriptHandler& script) {
  ScriptPlaces places(script);
  readTextWindow(in, game);
  readPictures(in, version, game);
  in.getVariables(game.variables);
  game.nestStack = readNestStack(in, script, places);
  readFilters(in, game);
  readMusic(in, game.sound);
  game.eraseWindowSetting = in.getInt32();
  in.skipInts(1);

  for (SavedBar& bar : game.bars) bar = readBar(in);
  for (SavedNumber& number : game.numbers) number = readNumber(in);
  in.skipInts(3);
  game.buttonSheetTag = in.getTag();
  if (version >= kArraysVersion) {
    // The file holds no count. The size that the vector already has decides how many integers are
    // read, so the caller must pass a record sized for the script's arrays.
    for (int& element : game.arrayElements) element = in.getInt32();
  }
  in.skipInts(1);
  // The integer read earlier tells only zero from positive. A setting of 2 arrives as 1 there and
  // is raised to 2 by this byte.
  if (in.getByteFlag()) game.eraseWindowSetting = kSecondEraseSetting;
  in.skipBytes(3);

  game.sound.loopIntroName = in.getString();
  game.sound.loopPartName = in.getString();
  if (version >= kRubyVersion) readRuby(in, game);
  game.pages = readPages(in, version);
  game.scriptPosition = readPosition(in, script, places);
  in.require(!places.isInDefineSection(game.scriptPosition));
  // The record handed in may still hold one from elsewhere, and these versions have no such part.
  game.pageInProgress.reset();
}

}  // namespace tarvelline
