// Reads the kinds of field that saved games of every version are made of, and remembers whether one of them could not
// be right. Reading on after that is harmless, so the callers ask only at the end.
#pragma once

#include <string>

#include "render/geometry.h"
#include "script/save_buffer.h"
#include "script/script_handler.h"

namespace tarvelline {

class FieldReader : public SaveReader {
 public:
  using SaveReader::SaveReader;

  // Anything but 1 is off.
  bool getFlag() { return getInt32() == 1; }
  bool getByteFlag() { return getByte() == 1; }

  void skipInts(int count);
  void skipBytes(int count);

  // Each of these gives the lowest value in place of one that is out of range.
  int getIntIn(int lowest, int highest);
  int getFontSize(int lowest = 0) { return getIntIn(lowest, kMaxFontSize); }
  // Of items that follow, and take at least this many bytes each.
  int getCount(size_t itemSize);

  int getCoordinate() { return wrappedCoordinate(getInt32()); }
  Point getPosition();

  Color getRgbInts();
  Color getRgbBytes();
  Color getBgrBytes();

  std::string getTag();
  // These two check a string that has been read, once it is known to be used.
  void checkTag(std::string_view tag);
  std::string checkedBackground(std::string name);

  // Both give the start of the text in place of an address that the script does not have.
  const char* checkedAddress(const ScriptHandler& script, int64_t offset);
  const char* checkedLine(const ScriptHandler& script, int64_t line);

  // Notes damage unless the condition holds, and gives the condition back.
  bool require(bool condition);
  bool damaged() const { return implausible || overran(); }

 private:
  bool implausible = false;
};

}  // namespace tarvelline
