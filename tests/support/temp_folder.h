// A game folder that lasts as long as one test.
#pragma once

#include <sys/resource.h>

#include <string>
#include <string_view>

#include "base/game_folder.h"

namespace tarvelline {

class TempFolder : public GameFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  // Makes the folders on the way.
  void write(std::string_view name, ByteView contents) const;
  void write(std::string_view name, std::string_view contents) const { write(name, asBytes(contents)); }

  // Empty when there is no such file.
  std::string read(std::string_view name) const;
  bool has(std::string_view name) const;
};

// While one exists, no file can grow beyond the given size.
class FullDisk {
 public:
  explicit FullDisk(size_t bytesThatFit);
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  ~FullDisk();

 private:
  rlimit before{};
};

}  // namespace tarvelline
