// Steps through NUL-terminated script text. None of them passes the NUL.
#pragma once

#include <string_view>

#include "base/strings.h"

namespace tarvelline {

constexpr bool isNameStart(char c) { return (toLower(c) >= 'a' && toLower(c) <= 'z') || c == '_'; }
constexpr bool isLineEnd(char c) { return c == '\n' || c == '\0'; }

constexpr const char* afterBlanks(const char* position) {
  while (isBlank(*position)) ++position;
  return position;
}

constexpr const char* lineEndFrom(const char* position) {
  while (!isLineEnd(*position)) ++position;
  return position;
}

constexpr bool passByte(const char*& position, char wanted) {
  if (*position != wanted) return false;
  ++position;
  return true;
}

// Letters, digits and '_', as they are written.
constexpr std::string_view scanName(const char*& position) {
  const char* start = position;
  while (isNameStart(*position) || isDigit(*position)) ++position;
  return {start, position};
}

// The next bytes; fewer of them at the end of the text.
constexpr std::string_view peekBytes(const char* position, size_t count) {
  size_t length = 0;
  while (length < count && position[length] != '\0') ++length;
  return {position, length};
}

constexpr std::string_view withoutStar(std::string_view label) { return label.substr(label.starts_with('*') ? 1 : 0); }

}  // namespace tarvelline
