// Makes a saved-game file of any version, field by field, without any of the program's own code.
//
//   folder.write("save1.dat", SaveFileBuilder(202).set("background", {"sky.bmp"}).set("position", {12, 0}).file());
//
// The fields and their names are listed in save_file_builder.cpp. They start out as an empty game with a usual window.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelline {

// One value as a file holds it: a number takes four bytes, and a string ends in a NUL.
struct Stored {
  Stored(int number);
  Stored(const char* text) : Stored(std::string(text)) {}
  Stored(const std::string& text) : bytes(text + '\0') {}

  std::string bytes;
};

Stored rawBytes(std::initializer_list<int> values);
Stored rawText(std::string_view text);

class SaveFileBuilder {
 public:
  // The version is major * 100 + minor. The layouts before 2.00 always hold 200 variables.
  explicit SaveFileBuilder(int fileVersion, int variableCount = 200);

  // Replaces the whole field. Ends the program when this version has no such field.
  SaveFileBuilder& set(std::string_view name, const std::vector<Stored>& values);
  SaveFileBuilder& setIfPresent(std::string_view name, const std::vector<Stored>& values);

  std::string body() const;
  std::string file() const;
  // Where in the file each named field begins.
  std::vector<size_t> fieldOffsets() const;

 private:
  struct Field {
    std::string name;
    std::string bytes;
  };

  void add(std::string name, const std::vector<Stored>& values);
  void addSince(int firstVersion, std::string name, const std::vector<Stored>& values);
  // Named "kind 0", "kind 1" and so on.
  void addNumbered(const std::string& kind, int count, const std::vector<Stored>& values);
  void addV2Scene();
  void addV2State(int variableCount);
  void addOldScene();
  void addOldState();

  int version;
  std::vector<Field> fields;
};

// For the field "positions" before 2.00. Under a label that stands alone on its line, the first statement is line 0.
// The offset into a text counts from 1.05 on.
struct OldPosition {
  std::string label;
  int line = 0;
  int offset = 0;
  int textOffset = 0;
};

// The return positions from the outermost call on, then the current one.
std::vector<Stored> oldPositions(int version, const std::vector<OldPosition>& positions);

// For the field "pages" before 2.00. The cells take two bytes each, and are filled up with full-width blanks.
Stored oldPage(int columns, int rows, std::string cells);

}  // namespace tarvelline
