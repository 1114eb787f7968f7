// Reads loose files, then the members of plain archives in the order in which the archives were opened.
#pragma once

#include <vector>

#include "archive/archive_table.h"
#include "archive/direct_reader.h"

namespace tarvelline {

class DweReader : public DirectReader {
 public:
  using DirectReader::DirectReader;

  // Adds one more archive. The type is ignored.
  bool openArchive(std::string_view name, ArchiveType type) override;
  void closeArchives() override { archives.clear(); }
  std::string_view kindName() const override { return "dwe"; }
  int fileCount() const override;
  ArchiveEntry getFileByIndex(int index) override;
  size_t fileSize(std::string_view name) override;
  // The unpacked length that the archives give the name, as if there were no loose file of it; 0 when none holds it.
  size_t memberSize(std::string_view name) const;
  size_t readFile(std::string_view name, std::span<uint8_t> buffer, Location* location) override;

 protected:
  [[nodiscard]] bool addArchive(std::string_view name, ArchiveType type);

  // Counts through the archives' tables laid end to end. The class name opens the message for an index beyond them.
  ArchiveEntry entryAt(int index, const char* className) const;

  virtual Location memberLocation() const { return Location::kPlainArchive; }

 private:
  struct ArchiveInfo {
    FilePtr file;
    ArchiveTable table;
  };

  PackedFile contentsOf(const ArchiveInfo& archive, const ArchiveEntry& entry) const;

  // One for each archive that holds the name.
  std::vector<PackedFile> membersNamed(std::string_view name) const;

  std::vector<ArchiveInfo> archives;
};

}  // namespace tarvelline
