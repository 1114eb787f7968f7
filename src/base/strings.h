// Small tools for byte strings. Letter case means 'A' to 'Z' only, whatever the locale.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tarvelline {

constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char toLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char toUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string lowerCased(std::string_view text);
std::string upperCased(std::string_view text);

// A file name as archives and read logs hold it: upper case, with '\' between folders.
std::string foldedName(std::string_view name);
constexpr char foldedChar(char c) { return c == '/' ? '\\' : toUpper(c); }

// The text after the last '.', or nothing.
std::string_view extensionOf(std::string_view name);

// These take something off the front of a text that is being parsed.
void skipBlanks(std::string_view& text);
bool skipPrefix(std::string_view& text, std::string_view prefix);
// As much of the length as there is.
std::string_view takeFront(std::string_view& text, size_t length);
// Decimal digits only: none give 0, too many the largest int.
int scanNumber(std::string_view& text);

// As atoi: blanks, a sign and digits.
int leadingInt(std::string_view text);

[[gnu::format(printf, 1, 2)]] std::string formatText(const char* format, ...);

// A hash map that is searched with a string_view, without a copy of the key.
struct StringHash : std::hash<std::string_view> {
  using is_transparent = void;
};
template <typename Value>
using StringMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;

}  // namespace tarvelline
