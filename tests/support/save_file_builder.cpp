/*
 * Builds a saved game as a list of byte strings in file order. The constructor adds each field
 * that the version has, with a default value; set and setIfPresent then swap the bytes of a field
 * found by name, and file puts the header before the joined fields. The order of the add calls is
 * therefore the file format itself: one call moved or left out shifts what follows it. Fields
 * without a name hold their place in the layout and aren't meant to be set.
 */
#include "support/save_file_builder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace tarvelline {
namespace {

// Nothing marks where one value ends and the next begins, so types and order must fit the layout.
// An empty list gives a field of no bytes.
std::string joined(const std::vector<Stored>& values) {
  std::string bytes;
  for (const Stored& value : values) bytes += value.bytes;
  return bytes;
}

// Major and minor are single bytes, not digits: 203 gives T, V, L, 2, 3, five bytes in all.
std::string headerOf(int version) { return "TVL" + rawBytes({version / 100, version % 100}).bytes; }

}  // namespace

// Lowest byte first, whatever the host's own order: 0x01020304 becomes 04 03 02 01, and -1 becomes
// four bytes of FF.
Stored::Stored(int number) : Stored(rawBytes({number, number >> 8, number >> 16, number >> 24})) {}

// Each number is cut to its low eight bits, which the constructor above relies on for its shifted
// values. Zero bytes are kept, because the text is passed on with its length.
Stored rawBytes(std::initializer_list<int> values) { return rawText(std::string(values.begin(), values.end())); }

// Stored's own constructors for text add a NUL. Here the assignment replaces the one that the
// empty string brought, so nothing follows the text.
Stored rawText(std::string_view text) {
  Stored stored("");
  stored.bytes = text;
  return stored;
}

// The add functions read the version, so it's set before they run. Below 200 the variable count is
// ignored.
SaveFileBuilder::SaveFileBuilder(int fileVersion, int variableCount) : version(fileVersion) {
  if (version >= 200) {
    addV2Scene();
    addV2State(variableCount);
  } else {
    addOldScene();
    addOldState();
  }
}

void SaveFileBuilder::addV2Scene() {
  add("", {1});
  add("style, shadow", {1, 1});
  add("", {0});
  add("right menu", {1});
  add("ink", {255, 255, 255});
  add("cursor tags", {"", ""});
  add("window effect", {1, 0, ""});   // type, duration, mask
  add("text area", {8, 16, 23, 16});  // left, top, columns, rows
  add("font", {26, 26});
  add("steps", {26, 28});
  // One byte for each part, where "ink" above takes four: 3 bytes against 12.
  add("tint", {rawBytes({0x99, 0x99, 0x99})});  // blue, green, red
  add("picture window", {rawBytes({0})});
  add("delay", {20});
  add("window corners", {0, 0, 639, 479});
  add("window tag", {""});
  add("cursors relative", {1, 1});
  add("cursor positions", {0, 0, 0, 0});  // both x, both y
  add("background", {"black"});
  add("standing tags", {"", "", ""});
  add("standing positions", {0, 0, 0, 0, 0, 0});  // all x, all y
  add("", {0, 0, 0});
  addSince(203, "", {-1, -1, -1});
  for (int i = 0; i < 1000; ++i) {
    add("sprite " + std::to_string(i), {"", 0, 0, 0, 0});  // tag, x, y, shown, cell
    // The extra number follows each sprite, not the whole list, so a default sprite takes 17 bytes
    // up to 202 and 21 from 203 on.
    addSince(203, "", {-1});
  }
}

void SaveFileBuilder::addV2State(int variableCount) {
  addNumbered("variable", variableCount, {0, ""});
  add("stack", {0});
  add("monochrome", {0, 0, 0, 0});  // on, blue, green, red
  add("negative", {0});
  add("midi, wave", {"", ""});
  add("track", {-1});
  add("loops", {0, 0, 0, 0});  // midi, wave, track, music
  add("music", {0, ""});       // saved, name
  add("erase window", {1});
  add("", {1});
  addNumbered("bar", 100, {0, -1, 0, 0, 0, 0, 0});  // value, x, y, width, height, maximum, colour
  addNumbered("number", 100, {0, -1, 0, 0, 0, 0});  // value, x, y, font width, font height, colour
  add("", {1, 0, 1});
  add("button sheet", {""});
  // Empty by default, but the field must exist under its name for set to find it.
  addSince(202, "arrays", {});
  add("", {0});
  add("erase window is 2", {rawBytes({0})});
  add("", {rawBytes({0, 0, 0})});
  add("two-part loop", {"", ""});
  addSince(201, "ruby", {0, 0, 0, ""});
  add("pages", {0});
  add("position", {0, 0});  // line, colons
}

void SaveFileBuilder::addOldScene() {
  // When present, this comes before everything else in the body and moves the pages back by four
  // bytes.
  addSince(107, "vertical", {0});
  add("pages", {0});  // the count, the current page, the history
  add("", {77});
  add("font width", {26});
  addSince(100, "font height", {26});
  add("text area", {8, 16, 23, 16});
  add("cursor", {0, 0});
  add("steps", {26, 28});
  add("delay", {20});
  add("style, shadow, box", {1, 1, 1});
  add("", {71, 72, 73, 74, 75, 76, 77, 78});
  // Three whole numbers with red first, unlike the three single bytes with blue first in the
  // layout from 200 on.
  add("tint", {0x99, 0x99, 0x99});  // red, green, blue
  add("window tag", {""});
  add("window", {0, 0, 640, 480});
  add("click state", {0});
  add("line joined", {0});
  addSince(103, "erase window", {1});
}

void SaveFileBuilder::addOldState() {
  // Just one position, so no calls are open.
  add("positions", oldPositions(version, {{"start"}}));
  add("wait flags", {rawBytes({0})});
  addNumbered("variable", 200, {0, ""});
  add("monochrome", {rawBytes({0})});
  addSince(101, "second monochrome", {rawBytes({0})});
  add("monochrome colour", {rawBytes({0, 0, 0})});
  addSince(101, "second monochrome colour", {rawBytes({0, 0, 0})});
  addSince(101, "", {rawBytes({77})});
  addSince(104, "negative", {rawBytes({0})});
  add("background", {rawBytes({0, 0, 0}), "black", rawBytes({0})});  // colour, name, kind
  add("standing tags", {"", "", ""});
  addNumbered("sprite", 256, {0, 0, 0, 256, ""});  // shown, x, y, alpha, tag
  add("sound", {rawBytes({-1, 0}), ""});           // track, once, name
  add("right menu", {rawBytes({1})});
  add("text on", {rawBytes({1})});
}

void SaveFileBuilder::add(std::string name, const std::vector<Stored>& values) {
  fields.push_back({std::move(name), joined(values)});
}

// For an older version no field is made at all: set then ends the program, while setIfPresent does
// nothing.
void SaveFileBuilder::addSince(int firstVersion, std::string name, const std::vector<Stored>& values) {
  if (version >= firstVersion) add(std::move(name), values);
}

void SaveFileBuilder::addNumbered(const std::string& kind, int count, const std::vector<Stored>& values) {
  for (int i = 0; i < count; ++i) add(kind + " " + std::to_string(i), values);
}

// A misspelt name stops the test here; otherwise the file would quietly keep its default.
SaveFileBuilder& SaveFileBuilder::set(std::string_view name, const std::vector<Stored>& values) {
  if (std::ranges::find(fields, name, &Field::name) == fields.end()) {
    std::fprintf(stderr, "a saved game of version %d has no field '%s'\n", version, std::string(name).c_str());
    std::abort();
  }
  return setIfPresent(name, values);
}

// The new bytes may be longer or shorter than the old ones, because offsets are worked out afresh
// when asked for.
SaveFileBuilder& SaveFileBuilder::setIfPresent(std::string_view name, const std::vector<Stored>& values) {
  const auto field = std::ranges::find(fields, name, &Field::name);
  if (field != fields.end()) field->bytes = joined(values);
  return *this;
}

std::string SaveFileBuilder::body() const {
  std::string bytes;
  for (const Field& field : fields) bytes += field.bytes;
  return bytes;
}

std::string SaveFileBuilder::file() const { return headerOf(version) + body(); }

// Unnamed fields are left out of the result but still count towards the offset. In version 202 the
// first one fills bytes 5 to 8, so the list begins with 9 for "style, shadow" and 21 for "right
// menu".
std::vector<size_t> SaveFileBuilder::fieldOffsets() const {
  std::vector<size_t> offsets;
  size_t offset = headerOf(version).size();
  for (const Field& field : fields) {
    if (!field.name.empty()) offsets.push_back(offset);
    offset += field.bytes.size();
  }
  return offsets;
}

std::vector<Stored> oldPositions(int version, const std::vector<OldPosition>& positions) {
  std::vector<Stored> values;
  for (const OldPosition& position : positions) {
    values.insert(values.end(), {position.label, position.line, position.offset, position.textOffset});
    if (version >= 102 && version <= 104) values.emplace_back(77);
    // One byte tells whether another position follows, 1 for yes and 0 after the last. A lone
    // "start" takes 6 + 12 + 1 = 19 bytes, or 23 in versions 102 to 104.
    values.push_back(rawBytes({&position != &positions.back()}));
  }
  return values;
}

// A page of 3 by 2 needs 12 bytes, so "aabb" gets four blanks of two bytes. Longer text isn't cut.
Stored oldPage(int columns, int rows, std::string cells) {
  while (std::ssize(cells) < columns * rows * 2) cells += "\x81\x40";
  return rawText(joined({columns, rows, 77, 78}) + cells);
}

}  // namespace tarvelline
