// The table of contents of one archive file, with an index by name.
#pragma once

#include <optional>
#include <vector>

#include "archive/file_cursor.h"
#include "base/strings.h"

namespace tarvelline {

inline constexpr size_t kLongestMemberName = 255;

class ArchiveTable {
 public:
  // Nothing when the table is cut short. The entries are as listed: no member's data is looked at.
  static std::optional<ArchiveTable> loadArchiveTable(const FilePlace& start, ArchiveType type);

  const std::vector<ArchiveEntry>& entries() const { return members; }

  // The first entry of that name, which is given as foldedName() makes it; null when there is none.
  const ArchiveEntry* find(std::string_view name) const;

 private:
  std::vector<ArchiveEntry> members;
  StringMap<size_t> indexOfName;
};

}  // namespace tarvelline
