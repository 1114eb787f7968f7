// The first byte chooses the archive type and whether there is a key table. The rest is read as an archive, as the
// data of each packing, and as contents that must survive packing.
#include <cstdlib>

#include "archive/kva_reader.h"
#include "support/archive_packers.h"
#include "support/temp_folder.h"

namespace tarvelline {
namespace {

using enum CompressionType;

constexpr ArchiveType kTypes[] = {ArchiveType::kDwe, ArchiveType::kKva, ArchiveType::kKv2, ArchiveType::kKv3};
constexpr uint8_t kKeyTableBit = 4;
constexpr uint8_t kRepackBit = 8;

// These keep a run quick; larger files take no other path.
constexpr size_t kLargestRead = 1 << 16;
constexpr int kMembersRead = 8;

void require(bool condition) {
  if (!condition) std::abort();
}

void readTwice(BaseReader& reader, std::string_view name) {
  const size_t size = reader.fileSize(name);
  require(size <= kMaxFileSize);
  if (size > kLargestRead) return;
  for (const size_t room : {size + 1, size / 2}) {
    Bytes buffer(room);
    require(reader.readFile(name, buffer, nullptr) <= std::min(size, room));
  }
}

struct Run {
  KvaReader open(ByteView archive) const {
    folder.write(keyTable ? "arc.___" : "arc.kva", archive);
    KvaReader reader(folder, keyTable);
    reader.registerExtension("Z", kZpk);
    reader.registerExtension("L", kLzss);
    reader.openArchive("", type);
    return reader;
  }

  void readMembers(ByteView archive) const {
    KvaReader reader = open(archive);
    for (int i = 0; i < std::min(reader.fileCount(), kMembersRead); ++i) {
      readTwice(reader, reader.getFileByIndex(i).name);
    }
  }

  // One member for each unpacker, all with the same data.
  void readAsPacked(ByteView data) const {
    std::vector<ArchiveMember> members{{"a.vtb", data}, {"a.z", data}, {"a.l", data}};
    members.back().unpackedLength *= 4;
    readMembers(packArchive(type, members, keyTable));
  }

  // Chance alone would never make a valid bzip2 stream, so a real one is read whole and then with a byte changed.
  void repack(ByteView contents) const {
    std::vector<ArchiveMember> members{{"a.l", contents, kLzss}, {"a.z", contents, kZpk}};
    KvaReader reader = open(packArchive(type, members, keyTable));
    for (const ArchiveMember& member : members) {
      if (type == ArchiveType::kDwe && member.type == kLzss) continue;  // a plain table lacks the unpacked length
      require(asText(readResource(reader, member.name).value().bytes) == asText(contents));
    }
    Bytes& stream = members.back().data;
    stream[contents.front() % stream.size()] ^= contents.back();
    readMembers(packArchive(type, members, keyTable));
  }

  const TempFolder& folder;
  ArchiveType type;
  std::optional<KeyTable> keyTable;
};

void fuzz(uint8_t choice, ByteView data) {
  static const TempFolder kFolder;
  Run run{kFolder, kTypes[choice % std::size(kTypes)]};
  if (choice & kKeyTableBit) run.keyTable = sampleKeyTable();

  if (choice & kRepackBit) return run.repack(data);
  run.readMembers(run.keyTable ? scrambled(data, *run.keyTable) : data);
  run.readAsPacked(data);
}

}  // namespace
}  // namespace tarvelline

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1) tarvelline::fuzz(data[0], {data + 1, size - 1});
  return 0;
}
