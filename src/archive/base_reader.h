// The interface through which every picture, sound and movie of a game is found and read by name.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace tarvelline {

// A substitution that some games apply to every byte of their archives and their script.
using KeyTable = std::array<uint8_t, 256>;

enum class CompressionType { kStored = 0, kVtb = 1, kLzss = 2, kZpk = 4 };
enum class ArchiveType { kDwe = 0, kKva = 2, kKv2 = 3, kKv3 = 4 };
enum class Location { kLoose = 0, kPlainArchive = 1, kCompressedArchive = 2 };

struct ArchiveEntry {
  std::string name;  // upper case, with '\' between folders
  CompressionType compressionType = CompressionType::kStored;
  uint64_t offset = 0;  // from the start of the archive file
  uint32_t length = 0;
  uint32_t unpackedLength = 0;
};

class BaseReader {
 public:
  virtual ~BaseReader() = default;

  [[nodiscard]] virtual bool openArchive(std::string_view name, ArchiveType type) = 0;
  virtual void closeArchives() = 0;
  virtual std::string_view kindName() const = 0;
  virtual int fileCount() const = 0;
  virtual void registerExtension(std::string_view extension, CompressionType type) = 0;
  virtual ArchiveEntry getFileByIndex(int index) = 0;

  // The unpacked length; 0 when the file is missing or unreadable.
  virtual size_t fileSize(std::string_view name) = 0;

  // Returns the number of bytes written, never more than fileSize() reports or the buffer holds.
  virtual size_t readFile(std::string_view name, std::span<uint8_t> buffer, Location* location) = 0;
};

// The archive commands replace the reader, so its users keep a reference to this, never the reader itself.
using CurrentReader = std::unique_ptr<BaseReader>;

struct Resource {
  Bytes bytes;
  Location location = Location::kLoose;
};

// Nothing when the file is missing. A damaged one gives as much as could be unpacked, which may be no byte at all.
std::optional<Resource> readResource(BaseReader& reader, std::string_view name);

}  // namespace tarvelline
