// Reads loose files, then the compressed archives "arc" and "arc1" to "arc9", or "arc.dwe" in their place.
#pragma once

#include "archive/dwe_reader.h"

namespace tarvelline {

class KvaReader : public DweReader {
 public:
  using DweReader::DweReader;

  // The subfolder holds the compressed archives; it is empty or ends in '/'.
  bool openArchive(std::string_view subfolder, ArchiveType type) override;
  std::string_view kindName() const override { return "kva"; }
  ArchiveEntry getFileByIndex(int index) override { return entryAt(index, "KvaReader"); }

 private:
  Location memberLocation() const override { return useDwe ? Location::kPlainArchive : Location::kCompressedArchive; }

  bool useDwe = true;
};

}  // namespace tarvelline
