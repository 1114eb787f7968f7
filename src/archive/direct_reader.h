// Reads the loose files of the game folder. The archive readers build on it, because a loose file always comes first.
#pragma once

#include "archive/base_reader.h"
#include "archive/packed_file.h"
#include "base/game_folder.h"
#include "base/strings.h"

namespace tarvelline {

class DirectReader : public BaseReader {
 public:
  DirectReader(GameFolder folder, const std::optional<KeyTable>& keyTable);

  bool openArchive(std::string_view, ArchiveType) override { return true; }
  void closeArchives() override {}
  std::string_view kindName() const override { return "direct"; }
  int fileCount() const override { return 0; }
  ArchiveEntry getFileByIndex(int) override { return {}; }

  // The first registration of an extension holds.
  void registerExtension(std::string_view extension, CompressionType type) override;

  size_t fileSize(std::string_view name) override;
  size_t readFile(std::string_view name, std::span<uint8_t> buffer, Location* location) override;

 protected:
  // Only so much of a name counts.
  static constexpr size_t kLongestName = 256;

  const GameFolder& folder() const { return gameFolder; }
  const KeyTable* keyTable() const { return key ? &*key : nullptr; }
  CompressionType extensionType(std::string_view name) const;

 private:
  struct LooseFile {
    FilePtr file;
    PackedFile contents;
  };

  std::optional<LooseFile> openLooseFile(std::string_view name) const;

  GameFolder gameFolder;
  std::optional<KeyTable> key;
  StringMap<CompressionType> extensions{
      {"VTB", CompressionType::kVtb}, {"JPG", CompressionType::kStored}, {"GIF", CompressionType::kStored}};
};

}  // namespace tarvelline
