#include "archive/dwe_reader.h"

#include "base/console.h"

namespace tarvelline {

bool DweReader::openArchive(std::string_view name, ArchiveType) { return addArchive(name, ArchiveType::kDwe); }

bool DweReader::addArchive(std::string_view name, ArchiveType type) {
  FilePtr file = folder().openUnderRoot(name);
  if (!file) return false;
  auto table = ArchiveTable::loadArchiveTable({.file = file.get(), .keyTable = keyTable()}, type);
  if (!table) return false;
  archives.push_back({std::move(file), std::move(*table)});
  return true;
}

int DweReader::fileCount() const {
  size_t count = 0;
  for (const ArchiveInfo& archive : archives) count += archive.table.entries().size();
  return static_cast<int>(count);
}

ArchiveEntry DweReader::getFileByIndex(int index) { return entryAt(index, "DweReader"); }

ArchiveEntry DweReader::entryAt(int index, const char* className) const {
  auto rest = static_cast<size_t>(index);
  for (const ArchiveInfo& archive : archives) {
    const std::vector<ArchiveEntry>& entries = archive.table.entries();
    if (rest < entries.size()) {
      ArchiveEntry entry = entries[rest];
      const PackedFile contents = contentsOf(archive, entry);
      entry.compressionType = contents.type;
      entry.unpackedLength = contents.unpackedLength();
      return entry;
    }
    rest -= entries.size();
  }
  printError("%s::getFileByIndex  Index %d is out of range\n", className, index);
  return {};
}

size_t DweReader::fileSize(std::string_view name) {
  if (const size_t size = DirectReader::fileSize(name)) return size;
  return memberSize(name);
}

size_t DweReader::memberSize(std::string_view name) const {
  for (const PackedFile& member : membersNamed(name)) {
    const size_t size = member.unpackedLength();
    // An empty member hides those of later archives when the archives are plain, but not when they are compressed.
    if (size > 0 || memberLocation() == Location::kPlainArchive) return size;
  }
  return 0;
}

size_t DweReader::readFile(std::string_view name, std::span<uint8_t> buffer, Location* location) {
  // A damaged file gives way to the next of its name, which may be longer than the caller was told.
  buffer = clipped(buffer, fileSize(name));
  if (const size_t count = DirectReader::readFile(name, buffer, location)) return count;

  if (location) *location = memberLocation();
  for (const PackedFile& member : membersNamed(name)) {
    if (const size_t count = member.unpack(buffer)) return count;
  }
  return 0;
}

// The extension is looked up at each use, because a script may register it after the archive was opened.
PackedFile DweReader::contentsOf(const ArchiveInfo& archive, const ArchiveEntry& entry) const {
  return {.place = {archive.file.get(), entry.offset, keyTable()},
          .type = entry.compressionType == CompressionType::kStored ? extensionType(entry.name) : entry.compressionType,
          .length = entry.length,
          .listedLength = entry.unpackedLength};
}

std::vector<PackedFile> DweReader::membersNamed(std::string_view name) const {
  const std::string folded = foldedName(name.substr(0, kLongestName));
  std::vector<PackedFile> members;
  for (const ArchiveInfo& archive : archives) {
    if (const ArchiveEntry* entry = archive.table.find(folded)) members.push_back(contentsOf(archive, *entry));
  }
  return members;
}

}  // namespace tarvelline
