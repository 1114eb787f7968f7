/*
 * Builds the archives and packed files that tests feed to the readers. pack chooses a packer by
 * type, ArchiveMember keeps its result with the original length, and packArchive puts a table in
 * front of the members' data, scrambling when a key table is given. Numbers written through
 * BitWriter are big-endian, unlike the little-endian fields of a BMP file.
 */
#include "support/archive_packers.h"

#include <bzlib.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <set>

#include "base/console.h"
#include "base/game_folder.h"

namespace tarvelline {
namespace {

constexpr size_t kBmpHeaderSize = 54;
constexpr size_t kBmpWidthOffset = 18;
constexpr size_t kBmpHeightOffset = 22;
constexpr size_t kZpkHeaderSize = 4;

// Fills each byte from its highest bit, and zero bits complete the last one: put(3, 5) alone gives
// 0xA0. Bits of the value above `count` are dropped. `used` does not see bytes that are appended
// directly, so that is right only at a whole byte.
class BitWriter {
 public:
  void put(int count, uint32_t value) {
    while (count-- > 0) {
      if (used % 8 == 0) bytes.push_back(0);
      bytes.back() |= (value >> count & 1) << (7 - used++ % 8);
    }
  }

  Bytes bytes;

 private:
  size_t used = 0;
};

void append(Bytes& bytes, ByteView more) { std::ranges::copy(more, std::back_inserter(bytes)); }

size_t bmpRowSize(size_t width) { return (width * 3 + 3) / 4 * 4; }

// Keeps a real ring, where the unpacker counts back through its output.
Bytes packLzss(ByteView contents) {
  constexpr size_t kLongestCopy = 17;
  std::array<uint8_t, 256> ring{};
  // The unpacker has to begin with the same zeros and the same index, or copies would point
  // elsewhere. The index wraps from 255 to 0 by its type.
  uint8_t writeIndex = 239;
  const auto matchLength = [&](uint8_t position) {
    size_t length = 0;
    for (; length < std::min(kLongestCopy, contents.size()); ++length, ++position) {
      // The unpacker stores each byte as it copies, so a position that this copy has already
      // overwritten is compared with the new byte. That lets one `a` in the ring start a whole run
      // of them.
      const uint8_t ahead = position - writeIndex;
      if (contents[length] != (ahead < length ? contents[ahead] : ring[position])) break;
    }
    return length;
  };

  BitWriter out;
  while (!contents.empty()) {
    size_t length = 1;
    size_t best = 0;
    for (size_t position = 0; position < ring.size() && length < kLongestCopy; ++position) {
      if (ring[position] != contents[0]) continue;
      if (const size_t match = matchLength(position); match > length) length = match, best = position;
    }
    out.put(1, length == 1);
    out.put(8, length == 1 ? contents[0] : best);
    // Lengths 2 to 17 fit four bits as 0 to 15. A copy of two takes 13 bits, against 18 for two
    // literals.
    if (length > 1) out.put(4, length - 2);
    for (const uint8_t byte : contents.first(length)) ring[writeIndex++] = byte;
    contents = contents.subspan(length);
  }
  return out.bytes;
}

// The five values are the one before the group and the group's own.
void putVtbGroup(BitWriter& out, ByteView values) {
  std::array<unsigned, 4> fields;
  for (size_t i = 0; i < fields.size(); ++i) {
    // Steps wrap at 256, and 0, 1, -1, 2 become 0, 1, 2, 3, so small steps need few bits. After a
    // 10, the values 10, 11, 9, 9 give the fields 0, 1, 4, 0, of three bits each.
    const int step = static_cast<int8_t>(values[i + 1] - values[i]);
    fields[i] = step > 0 ? 2 * step - 1 : -2 * step;
  }
  // A step of -128 gives 256, which needs nine bits. From eight bits on, the values themselves are
  // written instead of the fields.
  const int width = std::min<int>(std::bit_width(std::ranges::max(fields)), 8);
  const bool narrow = width == 1 || width == 2;
  out.put(3, width == 0 ? 0 : narrow ? 7 : width - 2);
  if (narrow) out.put(1, width - 1);
  for (size_t i = 0; i < fields.size(); ++i) out.put(width, width == 8 ? values[i + 1] : fields[i]);
}

Bytes packVtb(ByteView bmp) {
  const auto numberAt = [&](size_t at) -> size_t { return at + 1 < bmp.size() ? bmp[at] | bmp[at + 1] << 8 : 0; };
  const size_t width = numberAt(kBmpWidthOffset);
  const size_t height = numberAt(kBmpHeightOffset);
  // A number past the end reads as 0, so a short file fails here too. A 2 by 2 picture must have
  // 54 + 2 * 8 = 70 bytes, as its rows of 6 are padded to 8.
  if (width * height == 0 || bmp.size() != kBmpHeaderSize + height * bmpRowSize(width)) {
    fatalError("only a 24-bit BMP file can be packed as VTB\n");
  }

  BitWriter out;
  out.put(16, width);
  out.put(16, height);
  for (size_t plane = 0; plane < 3; ++plane) {
    Bytes values;
    for (size_t y = 0; y < height; ++y) {
      const ByteView row = bmp.subspan(kBmpHeaderSize + (height - 1 - y) * bmpRowSize(width));
      // Odd rows run right to left, so that each value follows a neighbouring pixel and the steps
      // tend to be small.
      for (size_t x = 0; x < width; ++x) values.push_back(row[3 * (y % 2 ? width - 1 - x : x) + plane]);
    }
    while (values.size() % 4 != 1) values.push_back(values.back());
    // After the padding there is one value plus whole groups of four: 6 pixels become 9 values.
    // The groups overlap by one, as each needs the value before it.
    out.put(8, values[0]);
    for (size_t i = 0; i + 1 < values.size(); i += 4) putVtbGroup(out, ByteView(values).subspan(i, 5));
  }
  return out.bytes;
}

Bytes packZpk(ByteView contents) {
  std::string source(asText(contents));
  std::string stream(source.size() + source.size() / 100 + 600, '\0');  // the most that bzip2 can need
  unsigned length = stream.size();
  BZ2_bzBuffToBuffCompress(stream.data(), &length, source.data(), source.size(), /*blockSize100k=*/1, 0, 0);

  BitWriter out;
  out.put(32, contents.size());
  append(out.bytes, asBytes(stream).first(length));
  return out.bytes;
}

Bytes packTable(ArchiveType type, const std::vector<ArchiveMember>& members) {
  BitWriter records;
  size_t offset = 0;
  for (const ArchiveMember& member : members) {
    for (const uint8_t byte : asBytes(member.name)) records.put(8, byte);
    records.put(8, 0);
    if (type != ArchiveType::kDwe) records.put(8, static_cast<uint32_t>(member.type));
    records.put(32, offset);
    records.put(32, member.data.size());
    if (type != ArchiveType::kDwe) records.put(32, member.unpackedLength);
    offset += member.data.size();
  }

  BitWriter out;
  // put keeps the low bits, so kKv2 gets the single byte 0xCD.
  out.put(type == ArchiveType::kKv3 ? 16 : type == ArchiveType::kKv2 ? 8 : 0, 0xABCD);
  out.put(16, members.size());
  // This counts its own four bytes and the two of the member count, but not the prefix. One kDwe
  // member named `a` gives 6 + 10 = 16.
  out.put(32, sizeof(uint16_t) + sizeof(uint32_t) + records.bytes.size());
  append(out.bytes, records.bytes);
  return out.bytes;
}

}  // namespace

Bytes pack(CompressionType type, ByteView contents) {
  if (type == CompressionType::kVtb) return packVtb(contents);
  if (type == CompressionType::kLzss) return packLzss(contents);
  if (type == CompressionType::kZpk) return packZpk(contents);
  return {contents.begin(), contents.end()};
}

Bytes plainBmp(int width, int height, const std::function<uint32_t(int x, int y)>& colorAt) {
  const size_t imageSize = height * bmpRowSize(width);
  Bytes bmp{'B', 'M'};
  const auto put = [&](int size, uint32_t value) {
    for (int i = 0; i < size; ++i) bmp.push_back(value >> 8 * i);
  };
  put(4, kBmpHeaderSize + imageSize);
  // `1 | 24 << 16` is two 16-bit fields, one plane and 24 bits. With the two letters and the file
  // size, the list fills the 54 bytes.
  for (const int field : {0, 54, 40, width, height, 1 | 24 << 16, 0, static_cast<int>(imageSize), 0, 0, 0, 0}) {
    put(4, field);
  }
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) put(3, colorAt(x, y));
    put(bmpRowSize(width) - 3 * width, 0);
  }
  return bmp;
}

ArchiveMember::ArchiveMember(std::string_view path, ByteView contents, CompressionType packing)
    : name(path), type(packing), data(pack(packing, contents)), unpackedLength(contents.size()) {
  std::ranges::replace(name, '/', '\\');
}

std::vector<ArchiveMember> membersOfFolder(const std::string& path,
                                           const std::function<CompressionType(std::string_view name)>& typeOf) {
  std::set<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
    if (entry.is_regular_file()) files.insert(entry.path());
  }
  std::vector<ArchiveMember> members;
  for (const auto& file : files) {
    const std::string name = file.lexically_relative(path);
    members.emplace_back(name, GameFolder().readWhole(file.string()).value(),
                         typeOf ? typeOf(name) : CompressionType::kStored);
  }
  return members;
}

Bytes packArchive(ArchiveType type, const std::vector<ArchiveMember>& members,
                  const std::optional<KeyTable>& keyTable) {
  Bytes archive;
  const auto addMapped = [&](ByteView bytes) { append(archive, keyTable ? scrambled(bytes, *keyTable) : bytes); };
  addMapped(packTable(type, members));
  for (const ArchiveMember& member : members) {
    const ByteView data = member.data;
    // Only the length in front of a bzip2 stream is scrambled. The minimum allows for a member
    // that a test has cut short.
    const size_t mapped = member.type == CompressionType::kZpk ? std::min(kZpkHeaderSize, data.size()) : data.size();
    addMapped(data.first(mapped));
    append(archive, data.subspan(mapped));
  }
  return archive;
}

KeyTable sampleKeyTable() {
  KeyTable table;
  for (size_t i = 0; i < table.size(); ++i) table[i] = i * 5 + 17;
  return table;
}

Bytes scrambled(ByteView bytes, const KeyTable& keyTable) {
  KeyTable inverse{};
  // The reader applies the table, so its inverse is written: with sampleKeyTable, 17 is stored as
  // 0. The table has to be a permutation.
  for (size_t i = 0; i < keyTable.size(); ++i) inverse[keyTable[i]] = i;
  Bytes result;
  for (const uint8_t byte : bytes) result.push_back(inverse[byte]);
  return result;
}

}  // namespace tarvelline
