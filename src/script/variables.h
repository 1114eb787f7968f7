// A script's numbered variables, and the references through which commands reach them.
#pragma once

#include <array>
#include <string>

#include "base/flags.h"
#include "base/numbers.h"

namespace tarvelline {

inline constexpr int kVariableCount = 4096;
// Stands in for every variable number that is out of range.
inline constexpr int kGuardSlot = kVariableCount;
inline constexpr int kMaxDimensions = 20;

// %n and $n are the two halves of one slot.
struct VariableData {
  int num = 0;
  bool limited = false;
  int lower = 0;
  int upper = 0;
  std::string str;
};

constexpr int slotOf(int64_t number) {
  return inRange(number, 0, kVariableCount - 1) ? static_cast<int>(number) : kGuardSlot;
}

enum RefType : unsigned {
  kNoRef = 0,
  kIntVariable = 0x01,
  kArrayElement = 0x02,
  kStringVariable = 0x04,
  kConstant = 0x08,
  kByNumber = 0x10,  // written with 'i' or 'f' in front
};
constexpr bool isFlagSet(RefType) { return true; }

// Those that a script leaves out are 0.
using Subscripts = std::array<int, kMaxDimensions>;

struct VariableRef {
  RefType type = kNoRef;
  int varNo = 0;
  Subscripts index{};  // of an array element

  bool isNumber() const { return type == kIntVariable || type == kArrayElement; }
  bool isString() const { return type == kStringVariable; }
};

}  // namespace tarvelline
