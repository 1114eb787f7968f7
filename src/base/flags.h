// Bit operations for enums whose values are flags. An enum opts in with
//   constexpr bool isFlagSet(MyFlags) { return true; }
#pragma once

#include <type_traits>

namespace tarvelline {

template <typename T>
concept FlagSet = std::is_enum_v<T> && isFlagSet(T{});

template <FlagSet T>
constexpr T operator|(T a, T b) {
  return static_cast<T>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

template <FlagSet T>
constexpr T& operator|=(T& a, T b) {
  return a = a | b;
}

template <FlagSet T>
constexpr T without(T flags, T removed) {
  return static_cast<T>(static_cast<unsigned>(flags) & ~static_cast<unsigned>(removed));
}

template <FlagSet T>
constexpr bool hasAny(T flags, T wanted) {
  return (static_cast<unsigned>(flags) & static_cast<unsigned>(wanted)) != 0;
}

}  // namespace tarvelline
