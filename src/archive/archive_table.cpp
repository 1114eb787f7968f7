/*
 * Reads an archive's table of contents into a list of entries and an index by name. The header and
 * the entries come from one BitReader in sequence, so fields must be read in the order in which
 * they are stored. Lookups afterwards need no file access.
 */
#include "archive/archive_table.h"

#include "archive/bit_reader.h"

namespace tarvelline {
namespace {

// Bytes before the header, which the base offset does not count.
int leadInOf(ArchiveType type) {
  if (type == ArchiveType::kKv2) return 1;
  if (type == ArchiveType::kKv3) return 2;
  return 0;
}

std::string readName(BitReader& bits) {
  std::string name;
  while (const auto c = static_cast<char>(bits.readByte())) {
    // A name that is too long is cut but still read up to its zero byte, or the next field would
    // start inside it. Past the end of the file readByte gives 0, which also ends the loop.
    if (name.size() < kLongestMemberName) name += toUpper(c);
  }
  return name;
}

ArchiveEntry readEntry(BitReader& bits, ArchiveType type, uint64_t baseOffset) {
  const bool isPlain = type == ArchiveType::kDwe;
  ArchiveEntry entry{readName(bits)};
  if (!isPlain) entry.compressionType = static_cast<CompressionType>(bits.readByte());
  entry.offset = baseOffset + bits.readBE32();
  entry.length = bits.readBE32();
  entry.unpackedLength = isPlain ? entry.length : bits.readBE32();
  return entry;
}

}  // namespace

std::optional<ArchiveTable> ArchiveTable::loadArchiveTable(const FilePlace& start, ArchiveType type) {
  FileCursor cursor(start);
  BitReader bits(cursor);
  const int leadIn = leadInOf(type);
  for (int i = 0; i < leadIn; ++i) bits.readByte();
  const size_t count = bits.readBE16();
  // For kKv3, a stored base of 100 and an entry offset of 20 give 122 from the start of the file.
  const uint64_t baseOffset = uint64_t{bits.readBE32()} + leadIn;

  ArchiveTable table;
  while (table.members.size() < count && !bits.ranOut()) table.members.push_back(readEntry(bits, type, baseOffset));
  if (bits.ranOut()) return std::nullopt;

  table.indexOfName.reserve(count);
  for (size_t i = 0; i < count; ++i) table.indexOfName.try_emplace(table.members[i].name, i);
  return table;
}

const ArchiveEntry* ArchiveTable::find(std::string_view name) const {
  const auto found = indexOfName.find(name);
  return found == indexOfName.end() ? nullptr : &members[found->second];
}

}  // namespace tarvelline
