// Shift_JIS, the encoding of every text and file name in a game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvelline {

// A wide character is a lead byte and a trail byte; every other character is one byte.
inline constexpr size_t kWideCharBytes = 2;

inline constexpr std::string_view kWideSpace = "\x81\x40";

constexpr bool isLeadByte(char c) {
  const auto byte = static_cast<uint8_t>(c);
  return (byte >= 0x80 && byte <= 0x9F) || byte >= 0xE0;
}

// The length of the character that begins with this byte.
constexpr size_t charBytes(char first) { return isLeadByte(first) ? kWideCharBytes : 1; }

// The character that the text begins with. A lead byte that ends the text stands alone.
constexpr std::string_view firstChar(std::string_view text) {
  return text.substr(0, text.empty() ? 0 : charBytes(text.front()));
}

// Like find(), but never matches the second byte of a two-byte character.
size_t findChar(std::string_view text, char wanted);

// A file name with '/' for every '\' that is a character of its own.
std::string withForwardSlashes(std::string_view name);

// The code of a two-byte character is lead * 256 + trail; a code outside the table gives 0.
char16_t utf16FromSjis(uint16_t code);

// The same for a character of one or two bytes.
char16_t utf16FromSjis(std::string_view character);

// Both put '?' for a character that the other side lacks. sjisFromUtf8 searches the table for each character: it is
// there so that the program's few own texts can be read in the source.
std::string utf8FromSjis(std::string_view text);
std::string sjisFromUtf8(std::string_view text);

}  // namespace tarvelline
