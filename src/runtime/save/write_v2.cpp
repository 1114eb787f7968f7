// Writes the body of the current version. The bare numbers fill fields that are part of the format and mean nothing.
#include <algorithm>
#include <initializer_list>

#include "runtime/save/save_format.h"
#include "script/script_positions.h"

namespace tarvelline {
namespace {

// Goes into the fourth byte of the box colour. readLayout tests only for 0, so it takes any other
// value for a picture too.
constexpr uint8_t kPictureWindow = 0xFF;

// Flags can stand in the list as well: a bool becomes 0 or 1 and takes up a full integer.
void putInts(SaveWriter& out, std::initializer_list<int> values) {
  for (const int value : values) out.putInt32(value);
}

void putBgrAnd(SaveWriter& out, Color color, uint8_t fourth) {
  for (const uint8_t byte : {color.b, color.g, color.r, fourth}) out.putByte(byte);
}

// Points (1, 2) and (3, 4) are written as 1, 3, 2, 4.
void putPositions(SaveWriter& out, std::span<const SavedLayer> layers) {
  for (const SavedLayer& layer : layers) out.putInt32(layer.position.x);
  for (const SavedLayer& layer : layers) out.putInt32(layer.position.y);
}

// The first eight integers also serve to recognise a body without a header: looksLikeCurrentBody
// expects the 1, the 0 and the ink colour at exactly these places.
void writeTextWindow(SaveWriter& out, const SavedGame& game) {
  const TextLayout& layout = game.sentenceLayout;
  putInts(out, {1, layout.styleFlag, layout.dropShadow, 0, game.rightMenuOn});
  putInts(out, {layout.inkColor.r, layout.inkColor.g, layout.inkColor.b});
  for (const SavedLayer& cursor : game.cursors) out.putString(cursor.tag);

  putInts(out, {static_cast<int>(game.windowEffect.effectType), game.windowEffect.duration});
  out.putString(game.windowEffect.maskTag);

  putInts(out, {layout.left, layout.top, layout.columns, layout.rows});
  putInts(out, {layout.fontWidth, layout.fontHeight, layout.stepX, layout.stepY});
  putBgrAnd(out, layout.boxTint, layout.boxWindow ? 0 : kPictureWindow);
  out.putInt32(layout.charDelay);

  const Rect& window = game.windowRect;
  // The file wants the last pixel inside the window, not the size: x 10 and width 10 give 19. A
  // width of 0 gives 9, which readCorners turns back into 0. The sum is made in 64 bits so that it
  // cannot overflow before it is wrapped.
  const Point corner{wrapped(int64_t{window.x} + window.w - 1), wrapped(int64_t{window.y} + window.h - 1)};
  putInts(out, {window.x, window.y, corner.x, corner.y});
  out.putString(game.windowTag);

  for (const SavedLayer& cursor : game.cursors) out.putInt32(!cursor.absolute);
  putPositions(out, game.cursors);
}

void writePictures(SaveWriter& out, const SavedGame& game) {
  out.putString(game.background);
  for (const SavedLayer& picture : game.standing) out.putString(picture.tag);
  putPositions(out, game.standing);
  putInts(out, {0, 0, 0, -1, -1, -1});

  for (const SavedLayer& sprite : game.sprites) {
    out.putString(sprite.tag);
    // The closing -1 is the padding that readPictures skips from 2.03 on.
    putInts(out, {sprite.position.x, sprite.position.y, sprite.shown, sprite.cellIndex, -1});
  }
}

void writeNestStack(SaveWriter& out, std::span<const NestRecord> stack, const ScriptHandler& script) {
  const auto isLoop = [](const NestRecord& level) { return level.kind == NestRecord::Kind::kFor; };
  const auto loops = std::ranges::count_if(stack, isLoop);
  // Counts integers, not levels: one call and one loop give 2 - 1 + 1 * 4 = 5. readNestStack reads
  // exactly this many.
  out.putInt32(std::ssize(stack) - loops + loops * kIntsPerLoop);
  for (const NestRecord& level : stack) {
    const int offset = script.toOffset(level.position);
    if (isLoop(level)) {
      // The offset goes last and negative because readNestStack starts from the end and tells a
      // loop by that sign. A call has its offset alone and positive.
      putInts(out, {level.varNo, level.limit, level.step, -offset});
    } else {
      out.putInt32(offset);
    }
  }
}

void writeFilters(SaveWriter& out, const SavedGame& game) {
  const Color tint = game.monochromeColor;
  // Blue before red, unlike the ink colour; readFilters swaps them back.
  putInts(out, {game.monochromeOn, tint.b, tint.g, tint.r, static_cast<int>(game.negativeMode)});
}

void writeMusic(SaveWriter& out, const SoundState& sound) {
  out.putString(sound.midiFileName);
  out.putString(sound.waveFileName);
  // Anything below kNoTrack is written as kNoTrack. For a looping MIDI file readMusic sets
  // kMidiTrack again from the flag.
  out.putInt32(std::max(sound.cdTrack, SoundState::kNoTrack));
  putInts(out, {sound.midiLoop, sound.waveLoop, sound.cdLoop, sound.musicLoop, sound.musicSaved});
  // Without saved music an empty string still fills the field, so that what follows stays in its
  // place.
  out.putString(sound.musicSaved ? sound.musicFileName : std::string_view());
}

void writeBar(SaveWriter& out, const SavedBar& bar) {
  // Seven integers are 28 bytes, the same as the six integers and four colour bytes of a real bar.
  // readBar relies on the equal length.
  if (bar.value == 0) return putInts(out, {0, -1, 0, 0, 0, 0, 0});
  putInts(out, {bar.value, bar.fullRect.x, bar.fullRect.y, bar.fullRect.w, bar.fullRect.h, bar.maxValue});
  putBgrAnd(out, bar.color, 0);
}

void writeNumber(SaveWriter& out, const SavedNumber& number) {
  // Six integers match the five integers and four colour bytes below.
  if (number.value == 0) return putInts(out, {0, -1, 0, 0, 0, 0});
  putInts(out, {number.value, number.position.x, number.position.y, number.fontSize.x, number.fontSize.y});
  putBgrAnd(out, number.color, 0);
}

void writePages(SaveWriter& out, std::span<const std::string> pages) {
  out.putInt32(std::ssize(pages));
  for (const std::string& page : pages) {
    out.putString(page);
    out.putByte(0);
  }
}

void writePosition(SaveWriter& out, const char* position, const ScriptHandler& script) {
  // The text up to the start of the outer statement is searched backwards to the last line break,
  // and each ':' on the way is counted. In "a:b:c" a statement at c gives 2. On the first line
  // there is no line break and the search runs to the start of the script.
  const std::string_view before = script.scriptText().substr(0, script.toOffset(outerStatementStart(script, position)));
  const auto lineStart = std::find(before.rbegin(), before.rend(), '\n');
  out.putInt32(script.lineNumberOf(position));
  out.putInt32(std::count(before.rbegin(), lineStart, ':'));
}

}  // namespace

// Puts the fields in the order in which readStateV2 takes them. It writes the current version
// only, so ruby, arrays and padding go out without a test. A field added here needs a version test
// on the reading side, because older files lack it.
void writeStateV2(SaveWriter& out, const SavedGame& game, const ScriptHandler& script) {
  writeTextWindow(out, game);
  writePictures(out, game);
  out.putVariables(game.variables);
  writeNestStack(out, game.nestStack, script);
  writeFilters(out, game);
  writeMusic(out, game.sound);
  // Settings 1 and 2 both become 1 here; the flag after the array elements tells them apart.
  putInts(out, {game.eraseWindowSetting > 0, 1});

  for (const SavedBar& bar : game.bars) writeBar(out, bar);
  for (const SavedNumber& number : game.numbers) writeNumber(out, number);
  putInts(out, {1, 0, 1});
  out.putString(game.buttonSheetTag);
  // No count goes before the elements, so the reader has to know it from the script.
  for (const int element : game.arrayElements) out.putInt32(element);
  putInts(out, {0, game.eraseWindowSetting == kSecondEraseSetting});  // a byte, and three unused ones

  out.putString(game.sound.loopIntroName);
  out.putString(game.sound.loopPartName);
  putInts(out, {game.ruby.rubyOn, game.ruby.rubyFontSize.x, game.ruby.rubyFontSize.y});
  out.putString(game.ruby.rubyFontName);
  writePages(out, game.pages);
  writePosition(out, game.scriptPosition, script);
}

}  // namespace tarvelline
