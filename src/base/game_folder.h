// The folder that a game is read from and that its saved games and settings are written to.
#pragma once

#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace tarvelline {

struct FileCloser {
  void operator()(std::FILE* file) const;
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// No real game has a file of this size, packed or unpacked. A larger one counts as unreadable.
inline constexpr uint64_t kMaxFileSize = uint64_t{1} << 30;

uint64_t fileLength(std::FILE* file);

class GameFolder {
 public:
  // The root is put before every name as it stands: it is empty or ends in '/'.
  explicit GameFolder(std::string root = {}) : rootPath(std::move(root)) {}

  std::string pathOf(std::string_view name) const { return rootPath + std::string(name); }

  // Opens for reading. Only a regular file opens: a folder would report an absurd length, and a pipe would block.
  FilePtr openUnderRoot(std::string_view name) const;

  std::optional<Bytes> readWhole(std::string_view name) const;

  // The old file stays as it was unless the new one is written to its end.
  [[nodiscard]] bool replaceWhole(std::string_view name, ByteView contents) const;

  // In local time; nothing when there is no such file.
  std::optional<std::tm> modificationTime(std::string_view name) const;

 private:
  std::string rootPath;
};

}  // namespace tarvelline
