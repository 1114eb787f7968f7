/*
 * Keeps a test's files in a new folder under the system's temporary directory and removes them
 * with the object; a second class limits file sizes for the whole process.
 */
#include "support/temp_folder.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/console.h"

namespace tarvelline {
namespace {

namespace fs = std::filesystem;

std::string makeFolder() {
  std::string path = fs::temp_directory_path() / "tarvelline-XXXXXX";
  // The six X's are overwritten in place with a unique ending.
  if (!mkdtemp(path.data())) fatalError("can't make %s\n", path.c_str());
  return path + '/';
}

}  // namespace

TempFolder::TempFolder() : GameFolder(makeFolder()) {}

TempFolder::~TempFolder() { fs::remove_all(pathOf("")); }

void TempFolder::write(std::string_view name, ByteView contents) const {
  const fs::path path = pathOf(name);
  fs::create_directories(path.parent_path());
  // The stream is a temporary, so the file is closed before write returns.
  std::ofstream(path, std::ios::binary) << asText(contents);
}

std::string TempFolder::read(std::string_view name) const {
  return std::string(asText(readWhole(name).value_or(Bytes())));
}

bool TempFolder::has(std::string_view name) const { return fs::exists(pathOf(name)); }

FullDisk::FullDisk(size_t bytesThatFit) {
  // Without this the signal would end the program; now the write fails instead.
  std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &before);
  // The hard limit stays, so that the old soft limit can be put back.
  const rlimit limit{bytesThatFit, before.rlim_max};
  setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk() { setrlimit(RLIMIT_FSIZE, &before); }

}  // namespace tarvelline
