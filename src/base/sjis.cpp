/*
 * Converts between Shift_JIS and Unicode through one table of UTF-16 codes, indexed by lead and
 * trail byte. Half-width katakana are not in the table but are found by a fixed offset, and ASCII
 * passes unchanged. Going to UTF-8 indexes the table directly; coming back searches it. The
 * functions that walk a text step by whole characters, so that a trail byte is not taken for a
 * character of its own.
 */
#include "base/sjis.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace tarvelline {
namespace {

// The table has a row for each lead byte. The half-width katakana lie between its two ranges of lead bytes.
constexpr int kFirstLead = 0x81;
constexpr int kLastLead = 0xFC;
constexpr int kFirstKatakana = 0xA0;
constexpr int kKatakanaCount = 0x40;
constexpr int kFirstTrail = 0x40;
constexpr int kLastTrail = 0xFC;
constexpr int kRowLength = kLastTrail - kFirstTrail + 1;

constexpr char16_t kTable[] = {
#include "base/sjis_table.inc"
};
// 60 rows of 189 codes: the lead bytes 0x81 to 0x9F and 0xE0 to 0xFC.
static_assert(std::size(kTable) == (kLastLead - kFirstLead + 1 - kKatakanaCount) * kRowLength);

constexpr char16_t kUnassigned = 0xFFFF;
// Added to the byte: 0xB1 becomes 0xFF71.
constexpr int kKatakanaToUtf16 = 0xFEC0;

constexpr bool isKatakana(int byte) { return byte >= kFirstKatakana && byte < kFirstKatakana + kKatakanaCount; }

void appendUtf8(std::string& text, char16_t code) {
  // Three bytes are enough for 16 bits. 0x3042 has two continuations and comes out as E3 81 82.
  const int continuations = code < 0x80 ? 0 : code < 0x800 ? 1 : 2;
  constexpr uint8_t kLeadBits[] = {0x00, 0xC0, 0xE0};
  text += static_cast<char>(kLeadBits[continuations] | code >> (6 * continuations));
  for (int i = continuations - 1; i >= 0; --i) text += static_cast<char>(0x80 | (code >> (6 * i) & 0x3F));
}

// The text must not be empty. A sequence cut short by the end of the text takes only the bytes
// that are left.
char32_t takeUtf8(std::string_view& text) {
  const auto lead = static_cast<uint8_t>(text.front());
  const int leadingOnes = std::countl_one(lead);
  const std::string_view continuations = text.substr(1, std::max(leadingOnes - 1, 0));
  // The mask keeps the payload of the lead byte: 0xE3 has three leading ones, so the mask is 0x0F
  // and two bytes follow.
  char32_t code = lead & (0x7F >> leadingOnes);
  for (const char byte : continuations) code = code << 6 | (byte & 0x3F);
  text.remove_prefix(1 + continuations.size());
  return code;
}

std::string sjisCharOf(char32_t code) {
  if (code < 0x80) return {static_cast<char>(code)};
  // For a code below the offset the subtraction wraps round and the cast makes it negative, which
  // isKatakana() rejects.
  if (const int byte = static_cast<int>(code - kKatakanaToUtf16); isKatakana(byte)) return {static_cast<char>(byte)};

  // Where the table holds a character twice, the first place wins.
  const auto index = std::ranges::find(kTable, code) - kTable;
  if (index == std::ssize(kTable)) return "?";
  const auto lead = kFirstLead + index / kRowLength;
  // Undoes the row number of utf16FromSjis(): row 31 gives 0xA0, which moves past the katakana to
  // 0xE0.
  return {static_cast<char>(lead < kFirstKatakana ? lead : lead + kKatakanaCount),
          static_cast<char>(kFirstTrail + index % kRowLength)};
}

}  // namespace

size_t findChar(std::string_view text, char wanted) {
  // A trail byte may equal '\\' (0x5C), so a plain search could match half a character. A lead
  // byte at the very end steps past the size, which also ends the loop.
  for (size_t i = 0; i < text.size(); i += charBytes(text[i])) {
    if (text[i] == wanted) return i;
  }
  return std::string_view::npos;
}

std::string withForwardSlashes(std::string_view name) {
  std::string path(name);
  for (size_t i = 0; i < path.size(); i += charBytes(path[i])) {
    if (path[i] == '\\') path[i] = '/';
  }
  return path;
}

char16_t utf16FromSjis(uint16_t code) {
  const int lead = code >> 8;
  const int trail = code & 0xFF;
  if (lead < kFirstLead || lead > kLastLead || isKatakana(lead) || trail < kFirstTrail || trail > kLastTrail) return 0;
  // Closes the gap that the katakana leave: lead 0xE0 is row 31, directly after 0x9F in row 30.
  const int row = lead - kFirstLead - (lead < kFirstKatakana ? 0 : kKatakanaCount);
  return kTable[row * kRowLength + trail - kFirstTrail];
}

// The character must hold at least one byte. A lead byte without its trail byte gives 0.
char16_t utf16FromSjis(std::string_view character) {
  const auto first = static_cast<uint8_t>(character.front());
  if (character.size() == kWideCharBytes) return utf16FromSjis(first << 8 | static_cast<uint8_t>(character[1]));
  if (isKatakana(first)) return first + kKatakanaToUtf16;
  return isLeadByte(character.front()) ? 0 : first;
}

std::string utf8FromSjis(std::string_view text) {
  std::string result;
  while (!text.empty()) {
    const std::string_view character = firstChar(text);
    const char16_t code = utf16FromSjis(character);
    // A NUL byte also has the code 0 and so comes out as '?'.
    appendUtf8(result, code == 0 || code == kUnassigned ? u'?' : code);
    text.remove_prefix(character.size());
  }
  return result;
}

std::string sjisFromUtf8(std::string_view text) {
  std::string result;
  while (!text.empty()) result += sjisCharOf(takeUtf8(text));
  return result;
}

}  // namespace tarvelline
