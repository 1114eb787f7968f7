// The commands of one class, found by name.
#pragma once

#include <span>
#include <string_view>
#include <unordered_map>

#include "script/result.h"

namespace tarvelline {

template <typename Owner>
struct CommandEntry {
  std::string_view name;
  Result (Owner::*handler)();
};

template <typename Entry>
class CommandTable {
 public:
  // The rows must outlive the table.
  explicit CommandTable(std::span<const Entry> entries) : rows(entries) {
    for (const Entry& row : rows) index.emplace(row.name, &row);
  }

  const Entry* find(std::string_view name) const {
    const auto found = index.find(name);
    return found == index.end() ? nullptr : found->second;
  }

  const std::span<const Entry> rows;

 private:
  std::unordered_map<std::string_view, const Entry*> index;
};

}  // namespace tarvelline
