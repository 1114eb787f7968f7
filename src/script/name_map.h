// Hash containers for the names of labels, aliases and logged files. Names that foldedName() makes equal are one key,
// so a name is looked up where it stands in the script, without a folded copy.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/strings.h"

namespace tarvelline {

// FNV-1a.
struct NameHash {
  using is_transparent = void;

  size_t operator()(std::string_view name) const {
    constexpr uint64_t kBasis = 0xCBF29CE484222325;
    constexpr uint64_t kPrime = 0x100000001B3;
    uint64_t hash = kBasis;
    for (const char c : name) hash = (hash ^ static_cast<uint8_t>(foldedChar(c))) * kPrime;
    return hash;
  }
};

struct NameEqual {
  using is_transparent = void;

  bool operator()(std::string_view a, std::string_view b) const {
    return std::ranges::equal(a, b, [](char x, char y) { return foldedChar(x) == foldedChar(y); });
  }
};

using NameSet = std::unordered_set<std::string, NameHash, NameEqual>;

// The first definition of a name wins.
template <typename Value>
class NameMap {
 public:
  void define(std::string name, Value value) { values.try_emplace(std::move(name), std::move(value)); }

  const Value* find(std::string_view name) const {
    const auto found = values.find(name);
    return found == values.end() ? nullptr : &found->second;
  }

  void clear() { values.clear(); }

 private:
  std::unordered_map<std::string, Value, NameHash, NameEqual> values;
};

}  // namespace tarvelline
