/*
 * Turns names into paths below the root and reads or replaces whole files there. Reading checks
 * that the path is a regular file before it is opened, and checks the length before memory is
 * taken for it. Writing goes to a temporary file that then takes the place of the old one.
 */
#include "base/game_folder.h"

#include <sys/stat.h>

namespace tarvelline {
namespace {

std::optional<struct stat> regularFileStatus(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return status;
}

bool writeNewFile(const std::string& path, ByteView contents) {
  // Removing a leftover first makes fopen create a new file instead of writing through a link of
  // that name.
  std::remove(path.c_str());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  // fwrite returns 0 for an item of size 0, so empty contents have to count as written without it.
  const bool written = contents.empty() || std::fwrite(contents.data(), contents.size(), 1, file) == 1;
  // A full disk often shows only when the last buffer is flushed.
  return std::fclose(file) == 0 && written;
}

}  // namespace

void FileCloser::operator()(std::FILE* file) const { std::fclose(file); }

uint64_t fileLength(std::FILE* file) {
  struct stat status {};
  // A failed fstat gives 0, the same as an empty file.
  return fstat(fileno(file), &status) == 0 ? status.st_size : 0;
}

FilePtr GameFolder::openUnderRoot(std::string_view name) const {
  const std::string path = pathOf(name);
  return FilePtr(regularFileStatus(path) ? std::fopen(path.c_str(), "rb") : nullptr);
}

std::optional<Bytes> GameFolder::readWhole(std::string_view name) const {
  const FilePtr file = openUnderRoot(name);
  if (!file) return std::nullopt;
  const uint64_t length = fileLength(file.get());
  if (length > kMaxFileSize) return std::nullopt;

  Bytes contents(length);
  // The file is read as one single item, so a file that turns out shorter than its reported length
  // fails as a whole.
  if (length > 0 && std::fread(contents.data(), length, 1, file.get()) != 1) return std::nullopt;
  return contents;
}

bool GameFolder::replaceWhole(std::string_view name, ByteView contents) const {
  const std::string path = pathOf(name);
  // The temporary file lies in the same folder, because rename does not work across file systems.
  const std::string temporary = path + ".tmp";
  if (writeNewFile(temporary, contents) && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  std::remove(temporary.c_str());
  return false;
}

std::optional<std::tm> GameFolder::modificationTime(std::string_view name) const {
  const auto status = regularFileStatus(pathOf(name));
  std::tm time{};
  if (!status || !localtime_r(&status->st_mtime, &time)) return std::nullopt;
  return time;
}

}  // namespace tarvelline
