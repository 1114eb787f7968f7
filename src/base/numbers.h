// Arithmetic on numbers that come from a script. Work in 64 bits, then say how the result returns to 32.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tarvelline {

constexpr int wrapped(int64_t value) { return static_cast<int32_t>(value); }

constexpr int saturated(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// Toward zero, and no further than an int reaches.
constexpr int truncated(double value) { return static_cast<int>(std::clamp<double>(value, INT32_MIN, INT32_MAX)); }

constexpr bool inRange(int64_t value, int64_t lowest, int64_t highest) { return value >= lowest && value <= highest; }

}  // namespace tarvelline
