// The argument patterns that commands share. A check reports what it refuses; the command then reads the rest of its
// arguments and changes nothing.
#include "runtime/tarvelline_label.h"

namespace tarvelline {

bool TarvellineLabel::checkSize(Point size) const {
  if (isSaneImageSize(size.x, size.y)) return true;
  reportOutOfRange(isSaneImageSize(size.x, 1) ? size.y : size.x);
  return false;
}

// Reads the next argument if it is this bare word, and not an alias that begins like it.
bool TarvellineLabel::readKeyword(std::string_view word) {
  if (!scriptHandler.peekKeyword(word)) return false;
  const char* start = scriptHandler.nextPos();
  if (scriptHandler.readLabelToken() == word) return true;
  scriptHandler.continueAt(start);
  return false;
}

std::optional<int> TarvellineLabel::readIndexArg(int count) {
  const int index = scriptHandler.readIntArg();
  return isWithin(index, 0, count - 1) ? std::optional(index) : std::nullopt;
}

AnimationInfo* TarvellineLabel::readSpriteArg() {
  const std::optional<int> number = readIndexArg(Stage::kSpriteCount);
  return number ? &stage.spriteLayers[*number] : nullptr;
}

// Here -1 is the text window.
AnimationInfo* TarvellineLabel::readSpriteOrWindowArg() {
  const int number = scriptHandler.readIntArg();
  if (!isWithin(number, -1, Stage::kSpriteCount - 1)) return nullptr;
  return number < 0 ? &stage.windowLayer : &stage.spriteLayers[number];
}

std::optional<int> TarvellineLabel::readOptionalInt() {
  return scriptHandler.commaFollows() ? std::optional(scriptHandler.readIntArg()) : std::nullopt;
}

Point TarvellineLabel::readPair() { return {scriptHandler.readIntArg(), scriptHandler.readIntArg()}; }

Point TarvellineLabel::readScaledPair() { return display.scale.toScreen(readPair()); }

Rect TarvellineLabel::readScaledRect() {
  const Point position = readScaledPair();
  const Point size = readScaledPair();
  return {position.x, position.y, size.x, size.y};
}

Point TarvellineLabel::readPosition() { return wrappedPosition(readScaledPair()); }

Color TarvellineLabel::readColorArg() { return readColor(scriptHandler.readStr()); }

// Three numbers, each taken modulo 256.
Color TarvellineLabel::readRgb() {
  const auto readChannel = [this] { return static_cast<uint8_t>(scriptHandler.readIntArg()); };
  return {readChannel(), readChannel(), readChannel()};
}

// Passes the variables that a command has nothing to tell.
Result TarvellineLabel::dropTargets() {
  while (scriptHandler.commaFollows()) readIntTarget();
  return kGoOn;
}

// Stores the value in the variable that the next argument names.
Result TarvellineLabel::storeInTarget(int value) {
  scriptHandler.setInt(readIntTarget(), value);
  return kGoOn;
}

void TarvellineLabel::setString(const VariableRef& target, std::string_view text) {
  if (target.type != kNoRef) scriptHandler.variable(target.varNo).str = text;
}

}  // namespace tarvelline
