// A read log: the labels that the player has reached, or the files that have been shown, in the order of their entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/game_folder.h"
#include "script/name_map.h"

namespace tarvelline {

class LogInfo {
 public:
  explicit LogInfo(const char* name) : fileName(name) {}

  bool contains(std::string_view name) const { return index.contains(name); }
  void add(std::string_view name);
  void clearLog();

  // A missing file leaves the log empty; a damaged one gives the names before the damage.
  void loadReadLog(const GameFolder& folder);
  std::string encoded() const;

  const char* fileName;

 private:
  std::vector<std::string> names;
  NameSet index;
};

}  // namespace tarvelline
