/*
 * Turns raw saved values into ones that the decoders can go on with. Each getter takes its bytes
 * from the file whether or not the value is plausible, so the fields behind it stay aligned. The
 * checks all go through require, whose flag is set once and never cleared here.
 */
#include "runtime/save/field_reader.h"

#include <algorithm>

#include "base/strings.h"

namespace tarvelline {
namespace {

constexpr size_t kColorLength = 7;  // "#rrggbb"

bool isHexDigit(char c) { return isDigit(c) || inRange(toLower(c), 'a', 'f'); }

bool startsWithColor(std::string_view text) {
  // The first character is left to the callers, which have already found '#' there. Text may
  // follow the six digits.
  return text.size() >= kColorLength && std::ranges::all_of(text.substr(1, kColorLength - 1), isHexDigit);
}

// A malformed key colour ends the program when the tag is parsed. In a text tag one only ends the row of colours.
bool hasSoundKey(std::string_view tag) {
  // After the colon and blanks, ":#00ff00" passes and ":#00ff0" does not, being one digit short.
  if (!skipPrefix(tag, ":")) return true;
  skipBlanks(tag);
  return !tag.starts_with('#') || startsWithColor(tag);
}

}  // namespace

void FieldReader::skipInts(int count) {
  for (int i = 0; i < count; ++i) getInt32();
}

void FieldReader::skipBytes(int count) {
  for (int i = 0; i < count; ++i) getByte();
}

int FieldReader::getIntIn(int lowest, int highest) {
  const int value = getInt32();
  return require(inRange(value, lowest, highest)) ? value : lowest;
}

int FieldReader::getCount(size_t itemSize) {
  const int count = getInt32();
  // With 40 bytes left and items of 16, at most 2 are accepted, which bounds the caller's loop.
  // itemSize must not be 0.
  return require(inRange(count, 0, static_cast<int64_t>(remaining() / itemSize))) ? count : 0;
}

// Braces evaluate from left to right, so x is read before y.
Point FieldReader::getPosition() { return {getCoordinate(), getCoordinate()}; }

Color FieldReader::getRgbInts() {
  // Keeps the low byte without noting damage: 256 becomes 0.
  const auto lowByte = [this] { return static_cast<uint8_t>(getInt32()); };
  return {lowByte(), lowByte(), lowByte()};
}

Color FieldReader::getRgbBytes() { return {getByte(), getByte(), getByte()}; }

Color FieldReader::getBgrBytes() {
  const Color reversed = getRgbBytes();
  return {reversed.b, reversed.g, reversed.r};
}

std::string FieldReader::getTag() {
  std::string tag = getString();
  checkTag(tag);
  return tag;
}

void FieldReader::checkTag(std::string_view tag) { require(hasSoundKey(tag)); }

std::string FieldReader::checkedBackground(std::string name) {
  if (name.empty()) return "black";
  require(name.starts_with('#') ? startsWithColor(name) : hasSoundKey(name));
  return name;
}

const char* FieldReader::checkedAddress(const ScriptHandler& script, int64_t offset) {
  // The offset just behind the last character is accepted too.
  const bool inside = require(inRange(offset, 0, std::ssize(script.scriptText())));
  return script.toAddress(inside ? static_cast<int>(offset) : 0);
}

const char* FieldReader::checkedLine(const ScriptHandler& script, int64_t line) {
  const char* start = script.addressOfLine(saturated(line));
  // Compared unnarrowed, so a line number too large for an int fails.
  return require(script.lineNumberOf(start) == line) ? start : script.toAddress(0);
}

bool FieldReader::require(bool condition) {
  if (!condition) implausible = true;
  return condition;
}

}  // namespace tarvelline
