#include "archive/direct_reader.h"

#include "base/sjis.h"

namespace tarvelline {
namespace {

constexpr size_t kShortestLooseName = 3;

}  // namespace

DirectReader::DirectReader(GameFolder folder, const std::optional<KeyTable>& keyTable)
    : gameFolder(std::move(folder)), key(keyTable) {}

void DirectReader::registerExtension(std::string_view extension, CompressionType type) {
  extensions.try_emplace(upperCased(extension), type);
}

CompressionType DirectReader::extensionType(std::string_view name) const {
  // A name without a dot is taken as if its first byte were one.
  const bool hasDot = name.find('.') != std::string_view::npos;
  const auto found = extensions.find(upperCased(hasDot || name.empty() ? extensionOf(name) : name.substr(1)));
  return found == extensions.end() ? CompressionType::kStored : found->second;
}

size_t DirectReader::fileSize(std::string_view name) {
  const auto loose = openLooseFile(name);
  return loose ? loose->contents.unpackedLength() : 0;
}

size_t DirectReader::readFile(std::string_view name, std::span<uint8_t> buffer, Location* location) {
  const auto loose = openLooseFile(name);
  if (!loose) return 0;
  if (location) *location = Location::kLoose;
  return loose->contents.unpack(buffer);
}

std::optional<DirectReader::LooseFile> DirectReader::openLooseFile(std::string_view name) const {
  if (name.size() < kShortestLooseName) return std::nullopt;
  const std::string path = withForwardSlashes(name.substr(0, kLongestName));
  FilePtr file = gameFolder.openUnderRoot(path);
  if (!file) return std::nullopt;

  const uint64_t length = fileLength(file.get());
  PackedFile contents{.place = {file.get()}, .length = length, .listedLength = length};
  // Only these two say how long they are. Any other loose file is read as it stands, without the key table.
  if (const auto type = extensionType(path); type == CompressionType::kVtb || type == CompressionType::kZpk) {
    contents.type = type;
    contents.place.keyTable = keyTable();
  }
  return LooseFile{std::move(file), contents};
}

}  // namespace tarvelline
