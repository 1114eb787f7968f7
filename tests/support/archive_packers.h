// Builds archives and packed files for tests:
//
//   folder.write("arc.kva", packArchive(ArchiveType::kKva, {{"se/1.wav", sound}, {"bg.bmp", bmp, kVtb}}));
//   folder.write("arc.dwe", packArchive(ArchiveType::kDwe, membersOfFolder(game.pathOf(""))));
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "archive/base_reader.h"

namespace tarvelline {

// The file that unpacks to the contents. For kVtb they are a 24-bit BMP file with its bottom row first.
Bytes pack(CompressionType type, ByteView contents);

// A 24-bit BMP file just as a VTB picture unpacks. The colours are 0xRRGGBB, and row 0 is at the top.
Bytes plainBmp(int width, int height, const std::function<uint32_t(int x, int y)>& colorAt);

// A plain archive does not record the type: there the name's extension has to say it. The fields are open, so that a
// test can damage them.
struct ArchiveMember {
  ArchiveMember(std::string_view path, ByteView contents, CompressionType packing = CompressionType::kStored);
  ArchiveMember(std::string_view path, std::string_view contents, CompressionType packing = CompressionType::kStored)
      : ArchiveMember(path, asBytes(contents), packing) {}

  std::string name;  // with '\' for each '/' of the path
  CompressionType type;
  Bytes data;  // packed
  uint32_t unpackedLength;
};

// Every file in and below a folder, in the order of their names. All are stored unless `typeOf` says otherwise.
std::vector<ArchiveMember> membersOfFolder(const std::string& path,
                                           const std::function<CompressionType(std::string_view name)>& typeOf = {});

Bytes packArchive(ArchiveType type, const std::vector<ArchiveMember>& members,
                  const std::optional<KeyTable>& keyTable = {});

// A table that leaves no byte as it is and is not its own inverse.
KeyTable sampleKeyTable();

// The bytes that the table maps to the given ones.
Bytes scrambled(ByteView bytes, const KeyTable& keyTable);

}  // namespace tarvelline
