// The encoding shared by saved games, the settings and the global variables: little-endian integers, and strings that
// end in a NUL.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "script/variables.h"

namespace tarvelline {

class SaveWriter {
 public:
  void putByte(uint8_t value);
  void putInt32(int32_t value);
  void putString(std::string_view text);
  void putVariables(std::span<const VariableData> variables);

  Bytes bytes;
};

// Past the end of the data every getter gives 0 or an empty string.
class SaveReader {
 public:
  explicit SaveReader(ByteView data) : rest(data) {}

  uint8_t getByte();
  int32_t getInt32();
  std::string getString();
  // Sets the numbers and the strings, whatever limits the variables have.
  void getVariables(std::span<VariableData> variables);

  size_t remaining() const { return rest.size(); }
  // Whether a getter has wanted more than there was.
  bool overran() const { return cutShort; }

 private:
  ByteView rest;
  bool cutShort = false;
};

}  // namespace tarvelline
