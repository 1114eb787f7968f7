/*
 * Turns numbers and strings into bytes and back. Nothing in the data tells one kind of field from
 * another, so the reader must ask for the fields in the order they were written.
 */
#include "script/save_buffer.h"

#include <algorithm>

namespace tarvelline {

void SaveWriter::putByte(uint8_t value) { bytes.push_back(value); }

void SaveWriter::putInt32(int32_t value) {
  for (const int shift : {0, 8, 16, 24}) putByte(static_cast<uint32_t>(value) >> shift);
}

void SaveWriter::putString(std::string_view text) {
  // A NUL inside the text would end it early on reading and shift all later fields.
  text = text.substr(0, text.find('\0'));
  bytes.insert(bytes.end(), text.begin(), text.end());
  putByte(0);
}

void SaveWriter::putVariables(std::span<const VariableData> variables) {
  for (const VariableData& variable : variables) {
    putInt32(variable.num);
    putString(variable.str);
  }
}

uint8_t SaveReader::getByte() {
  if (rest.empty()) {
    cutShort = true;
    return 0;
  }
  const uint8_t value = rest.front();
  rest = rest.subspan(1);
  return value;
}

int32_t SaveReader::getInt32() {
  // With one to three bytes left nothing is consumed, so remaining() stays above zero.
  if (rest.size() < sizeof(int32_t)) {
    cutShort = true;
    return 0;
  }
  uint32_t value = 0;
  for (const int shift : {0, 8, 16, 24}) value |= uint32_t{getByte()} << shift;
  return static_cast<int32_t>(value);
}

std::string SaveReader::getString() {
  std::string text(rest.begin(), std::ranges::find(rest, 0));
  rest = rest.subspan(text.size());
  // Passes the NUL. If the data ended without one, this sets cutShort, but the text is still
  // returned.
  getByte();
  return text;
}

void SaveReader::getVariables(std::span<VariableData> variables) {
  for (VariableData& variable : variables) {
    variable.num = getInt32();
    variable.str = getString();
  }
}

}  // namespace tarvelline
