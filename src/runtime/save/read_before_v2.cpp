// Reads the layouts before version 2.00. They hold a page as a grid of cells, and a position by its label.
#include <algorithm>

#include "base/sjis.h"
#include "base/strings.h"
#include "runtime/save/save_format.h"
#include "script/script_positions.h"

namespace tarvelline {
namespace {

// The versions that added something.
constexpr int kFontHeightVersion = 100;
constexpr int kSecondTintVersion = 101;
constexpr int kLongPositionVersion = 102;
constexpr int kEraseSettingVersion = 103;
constexpr int kNegativeVersion = 104;
constexpr int kTextOffsetVersion = 105;
constexpr int kVerticalVersion = 107;

// A page begins with its columns and rows and two numbers that nothing reads.
constexpr size_t kPageHeaderSize = 4 * sizeof(int32_t);
constexpr int kUnreadPageInts = 2;
// A cell of the grid holds a wide character, or a one-byte one and a zero, and fills two half cells.
constexpr int kCellSize = kWideCharBytes;
constexpr int kCellHalfCells = TextLayout::kWideCharCells;
// Of the text window's fields, one before the font and eight after its flags are read and dropped.
constexpr int kUnreadIntsBeforeFont = 1;
constexpr int kUnreadIntsAfterFlags = 8;
// Below that version a position carries one number that nothing reads, up to its version with a text offset two.
constexpr int kUnreadPositionInts = 1;
constexpr int kUnreadLongPositionInts = 2;
constexpr int kLastClickState = static_cast<int>(ClickState::kIgnoreNext);
constexpr int kFirstStatementLine = 2;
constexpr size_t kSavedVariables = 200;
constexpr size_t kSavedSprites = 256;
constexpr uint8_t kPlainBackground = 0;

// Returns how many half cells the cell fills.
int readCell(FieldReader& in, TextBuffer& page) {
  const uint8_t cell[kCellSize] = {in.getByte(), in.getByte()};
  std::string_view text = asText(cell);
  if (text == kWideSpace) return kCellHalfCells;
  if (cell[0] <= INT8_MAX && cell[1] == 0) text.remove_suffix(1);
  if (cell[0] == 0 && !text.empty()) text.remove_prefix(1);
  page.append(text);
  return static_cast<int>(text.size());
}

std::string readPage(FieldReader& in, const TextLayout& layout) {
  TextLayout grid = layout;
  grid.columns = in.getIntIn(0, INT32_MAX);
  grid.rows = in.getIntIn(0, INT32_MAX);
  in.skipInts(kUnreadPageInts);
  const int64_t cellCount = int64_t{grid.columns} * grid.rows;
  if (!in.require(cellCount <= static_cast<int64_t>(in.remaining() / kCellSize))) return {};

  TextBuffer page;
  page.capacity = grid.pageCapacity();
  int64_t halfCells = 0;
  for (int64_t i = 0; i < cellCount; ++i) {
    halfCells += readCell(in, page);
    if (halfCells < int64_t{grid.columns} * kCellHalfCells) continue;
    page.append("\n");
    halfCells = 0;
  }
  return std::move(page.bytes);
}

// The file holds the whole of the current page, also what had not been shown yet. The cursor counts half cells: a
// byte is one wide, and a line two high.
void cutAtCursor(std::string& page, Point cursor) {
  Point place;
  for (size_t i = 0; i < page.size(); ++i) {
    const bool lineEnds = page[i] == '\n';
    if (place.y == cursor.y && (lineEnds || place.x >= cursor.x)) return page.resize(i);
    place = lineEnds ? Point{0, place.y + TextLayout::kWideCharCells} : Point{place.x + 1, place.y};
  }
}

void readLayout(FieldReader& in, int version, TextLayout& layout) {
  in.skipInts(kUnreadIntsBeforeFont);
  layout.fontWidth = in.getFontSize();
  layout.fontHeight = version >= kFontHeightVersion ? in.getFontSize() : layout.fontWidth;
  for (int* field : {&layout.left, &layout.top, &layout.columns, &layout.rows}) *field = in.getInt32();
  const Point cell{in.getInt32(), in.getInt32()};
  for (int* field : {&layout.stepX, &layout.stepY, &layout.charDelay}) *field = in.getInt32();
  for (bool* flag : {&layout.styleFlag, &layout.dropShadow, &layout.boxWindow}) *flag = in.getFlag();
  in.skipInts(kUnreadIntsAfterFlags);
  layout.boxTint = in.getRgbInts();
  layout.inkColor = kWhite;

  layout.homeCursor();  // for the ruby room, which follows from the new sizes
  layout.setCursor({saturated(int64_t{cell.x} * kCellHalfCells), saturated(int64_t{cell.y} * kCellHalfCells)});
}

void readTextWindow(FieldReader& in, int version, SavedGame& game, SavedPageInProgress& current) {
  TextLayout& layout = game.sentenceLayout;
  layout.vertical = version >= kVerticalVersion && in.getFlag();

  // The current page comes first, then the history.
  game.pages.clear();
  const int pageCount = in.getCount(kPageHeaderSize);
  if (pageCount > 0) current.text = readPage(in, layout);
  for (int i = 1; i < pageCount; ++i) game.pages.push_back(readPage(in, layout));
  readLayout(in, version, layout);
  cutAtCursor(current.text, layout.cursor());

  // A half-width kana brings the empty half of its cell along, which no page may hold.
  std::erase(current.text, '\0');
  for (std::string& page : game.pages) std::erase(page, '\0');

  game.windowTag = in.getTag();
  game.windowRect = {in.getCoordinate(), in.getCoordinate(), in.getInt32(), in.getInt32()};
  current.clickState = static_cast<ClickState>(in.getIntIn(0, kLastClickState));
  current.lineJoined = in.getFlag();
  if (version >= kEraseSettingVersion) game.eraseWindowSetting = in.getInt32();
}

const char* readPosition(FieldReader& in, int version, const ScriptHandler& script) {
  const LabelRecord* label = script.findLabel(lowerCased(in.getString()));
  const int64_t storedLine = in.getInt32();
  int64_t offset = in.getInt32();
  if (version >= kTextOffsetVersion) {
    offset += in.getInt32();
  } else {
    in.skipInts(version >= kLongPositionVersion ? kUnreadLongPositionInts : kUnreadPositionInts);
  }
  if (!label) {
    in.require(false);
    return script.toAddress(0);
  }

  const int64_t line = storedLine + kFirstStatementLine - std::count(label->labelLine, label->start, '\n');
  in.require(line >= 0 && offset >= 0);
  const char* lineStart = in.checkedLine(script, label->lineNo + line);
  const char* position = in.checkedAddress(script, script.toOffset(lineStart) + offset);
  in.require(script.lineNumberOf(position) == script.lineNumberOf(lineStart));
  return position;
}

// Every position but the last is where a call returns to, which is never the very start of the script. The last one
// goes on where a statement begins or, after a click wait, at the click mark of a text.
void readCallsAndPosition(FieldReader& in, int version, SavedGame& game, ScriptHandler& script) {
  ScriptPlaces places(script);
  game.nestStack.clear();
  game.scriptPosition = readPosition(in, version, script);
  while (in.getByte() != 0 && in.require(script.toOffset(game.scriptPosition) > 0)) {
    in.require(places.isReturnPosition(game.scriptPosition));
    game.nestStack.emplace_back().position = game.scriptPosition;
    game.scriptPosition = readPosition(in, version, script);
  }
  in.require(game.nestStack.size() <= kMaxNestLevels);
  in.require(places.isStatementStart(game.scriptPosition) || places.isClickMark(game.scriptPosition));
  in.require(!places.isInDefineSection(game.scriptPosition));
}

// Neither the buttons nor the pictures of an effect are in the file, so those waits cannot go on.
WaitFlags resumedWait(WaitFlags flags) {
  if (hasAny(flags, kButtonWait)) return kNoWait;
  flags = hasAny(flags, kTextPause) ? without(flags, kTextPause) : flags | kTimed;
  if (hasAny(flags, kClickWait)) flags |= kMenuAllowed;
  return without(flags, kEffectWait);
}

// There are always as many in the file, wherever the script has put the border of the global ones.
void readVariables(FieldReader& in, std::span<VariableData> variables) {
  const size_t local = std::min(variables.size(), kSavedVariables);
  in.getVariables(variables.first(local));
  std::vector<VariableData> global(kSavedVariables - local);
  in.getVariables(global);
}

void readFilters(FieldReader& in, int version, SavedGame& game) {
  const bool twice = version >= kSecondTintVersion;
  game.monochromeOn = in.getByteFlag();
  if (twice) game.monochromeOn = in.getByteFlag();
  game.monochromeColor = in.getRgbBytes();
  if (twice) {
    game.monochromeColor = in.getRgbBytes();
    in.skipBytes(1);  // a byte that nothing reads
  }
  game.negativeMode = version >= kNegativeVersion ? static_cast<NegativeMode>(in.getByte()) : NegativeMode::kOff;
}

std::string readBackground(FieldReader& in) {
  const Color color = in.getRgbBytes();
  std::string name = in.getString();
  if (in.getByte() == kPlainBackground) return formatText("#%02x%02x%02x", color.r, color.g, color.b);
  return in.checkedBackground(std::move(name));
}

void readPictures(FieldReader& in, SavedGame& game) {
  game.background = readBackground(in);
  for (SavedLayer& picture : game.standing) {
    picture = {};
    picture.tag = in.getTag();
    picture.shown = !picture.tag.empty();
  }

  std::ranges::fill(game.sprites, SavedLayer());
  for (SavedLayer& sprite : std::span(game.sprites).first(kSavedSprites)) {
    sprite.shown = in.getFlag();
    sprite.position = in.getPosition();
    sprite.alpha = in.getInt32();
    sprite.tag = in.getTag();
  }
  game.bars = {};
  game.numbers = {};
}

// A track starts again in any case, a file only when it loops.
SoundState readSound(FieldReader& in) {
  const auto track = static_cast<int8_t>(in.getByte());
  const bool loops = !in.getByteFlag();
  const std::string name = in.getString();

  SoundState sound;
  if (track == SoundState::kMidiTrack) {
    sound.cdTrack = SoundState::kMidiTrack;
    sound.midiFileName = name;
    sound.midiLoop = loops;
  } else if (track >= 0) {
    sound.cdTrack = static_cast<uint8_t>(track);
    sound.cdLoop = loops && name.empty();
  } else if (loops && !name.empty()) {
    sound.musicFileName = name;
    sound.musicLoop = sound.musicSaved = true;
  }
  return sound;
}

}  // namespace

void readStateBeforeV2(FieldReader& in, int version, SavedGame& game, ScriptHandler& script) {
  SavedPageInProgress& current = game.pageInProgress.emplace();
  readTextWindow(in, version, game, current);
  readCallsAndPosition(in, version, game, script);
  current.waitFlags = resumedWait(static_cast<WaitFlags>(in.getByte()));
  readVariables(in, game.variables);
  readFilters(in, version, game);
  readPictures(in, game);
  game.sound = readSound(in);
  game.rightMenuOn = in.getByteFlag();
  in.skipBytes(1);  // whether text is on, which nothing depends on
}

}  // namespace tarvelline
