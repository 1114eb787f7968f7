/*
 * Writes the number in narrow decimal digits first, then turns each character into its two-byte
 * Shift_JIS form, with any filling on the left.
 */
#include "script/wide_number.h"

#include "base/sjis.h"

namespace tarvelline {
namespace {

constexpr std::string_view kWideZero = "\x82\x4F";
constexpr std::string_view kWideMinus = "\x81\x7C";

}  // namespace

std::string formatWideNumber(int value, int columns, Fill fill) {
  const std::string narrow = std::to_string(value);
  const size_t width = columns < 0 ? narrow.size() : columns;
  std::string wide;
  for (size_t i = narrow.size(); i < width; ++i) wide += fill == Fill::kZeros ? kWideZero : kWideSpace;
  for (const char c : narrow.substr(0, width)) {
    if (c == '-') {
      wide += kWideMinus;
    } else {
      // The full-width digits share their lead byte and run on from 4F, so '3' becomes 82 52.
      wide += {kWideZero[0], static_cast<char>(kWideZero[1] + (c - '0'))};
    }
  }
  return wide;
}

}  // namespace tarvelline
