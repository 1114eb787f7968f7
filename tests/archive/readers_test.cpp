/*
 * Tests the readers of loose files, plain .dwe archives and compressed .kva archives on files that
 * each test writes into its own temporary folder. writeArchive() or packArchive() builds an
 * archive, a reader opens it, and textOf() gives what comes back as text, with a marker for a
 * missing resource. DweReader and KvaReader look for a loose file before they search their
 * archives. Beside plain reading, the tests fix the search order, the treatment of names and
 * types, and the outcome for damaged data.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "archive/kva_reader.h"
#include "base/sjis.h"
#include "support/archive_packers.h"
#include "support/console_capture.h"
#include "support/temp_folder.h"

namespace tarvelline {
namespace {

using enum ArchiveType;
using enum CompressionType;

constexpr std::string_view kMissing = "(missing)";
constexpr std::string_view kZpkWarning = "may not decode ZPK with key_table enabled.\n";

std::string textOf(BaseReader& reader, std::string_view name) {
  const auto resource = readResource(reader, name);
  return std::string(resource ? asText(resource->bytes) : kMissing);
}

Location locationOf(BaseReader& reader, std::string_view name) { return readResource(reader, name).value().location; }

// What readFile() writes when the buffer sets it no limit.
std::string withRoomToSpare(BaseReader& reader, std::string_view name) {
  // The buffer starts as zeros, so a byte written beyond the returned count shows up in the
  // comparison below.
  Bytes buffer(100);
  const size_t count = reader.readFile(name, buffer, nullptr);
  EXPECT_EQ(Bytes(buffer.begin() + count, buffer.end()), Bytes(buffer.size() - count));
  return std::string(asText(buffer).substr(0, count));
}

class Readers : public testing::Test {
 protected:
  void writeArchive(std::string_view name, const std::vector<ArchiveMember>& members) const {
    folder.write(name, packArchive(name.ends_with(".dwe") ? kDwe : kKva, members));
  }

  const Bytes bmp = plainBmp(3, 2, [](int x, int y) { return x * 0x102030 + y; });
  TempFolder folder;
  // The readers are built from folder, so folder has to be declared before them.
  DirectReader direct{folder, std::nullopt};
  DweReader dwe{folder, std::nullopt};
  KvaReader kva{folder, std::nullopt};
};

TEST_F(Readers, FindOnlyRegularLooseFilesWithEitherSeparator) {
  // 表 is 95 5C in Shift_JIS, so its second byte looks like a backslash and must not be taken for a
  // separator.
  const std::string table = sjisFromUtf8("表.bmp");
  for (const char* name : {"bgm/title.ogg", "a.b", "a.", table.c_str()}) folder.write(name, "here");
  folder.write("empty.txt", "");

  for (const char* name : {"bgm/title.ogg", "bgm\\title.ogg", "bgm\\..\\a.b", "a.b", table.c_str()}) {
    EXPECT_EQ(textOf(direct, name), "here") << name;
  }
  // A file of no bytes counts as missing, and so does a name that ends in its dot, though the file
  // "a." exists.
  for (const char* name : {"a.", "bgm", "bgm/", "empty.txt", "nothing", ""}) {
    EXPECT_EQ(textOf(direct, name), kMissing) << name;
    EXPECT_EQ(withRoomToSpare(direct, name), "") << name;
  }
}

TEST_F(Readers, RefuseALooseFileOverTheLimit) {
  folder.write("huge.mpg", "");
  std::filesystem::resize_file(folder.pathOf("huge.mpg"), kMaxFileSize);
  EXPECT_EQ(direct.fileSize("huge.mpg"), kMaxFileSize);
  std::filesystem::resize_file(folder.pathOf("huge.mpg"), kMaxFileSize + 1);
  EXPECT_EQ(direct.fileSize("huge.mpg"), 0);
}

TEST_F(Readers, UnpackLooseFilesByTheFirstRegistrationOfTheirExtension) {
  direct.registerExtension("zpk", kZpk);
  // This second registration differs from the first in case only. If it won, the ZPK data below
  // would not come back as "voice".
  direct.registerExtension("ZPK", kVtb);
  direct.registerExtension("jpg", kZpk);
  direct.registerExtension("lzs", kLzss);

  const Bytes packed = pack(kZpk, asBytes("voice"));
  // The byte before the extension need not be a dot, but there must be one: "_zpk" is unpacked,
  // while "zpk" below is not.
  for (const char* name : {"v.ZPK", "V.zpk", "_zpk"}) {
    folder.write(name, packed);
    EXPECT_EQ(textOf(direct, name), "voice") << name;
  }
  // Registering jpg and lzs has no effect on these loose files: both come back still packed.
  for (const char* name : {"v.zpk.bak", "zpk", "v.jpg", "v.lzs"}) {
    folder.write(name, packed);
    EXPECT_EQ(textOf(direct, name), asText(packed)) << name;
  }
  folder.write("x.vtb", pack(kVtb, bmp));
  EXPECT_EQ(textOf(direct, "x.vtb"), asText(bmp));
}

TEST_F(Readers, MapALooseFileThroughTheKeyTableOnlyWhenItIsPacked) {
  folder.write("a.txt", "plain");
  folder.write("x.vtb", scrambled(pack(kVtb, bmp), sampleKeyTable()));
  DirectReader reader(folder, sampleKeyTable());
  EXPECT_EQ(textOf(reader, "a.txt"), "plain");
  EXPECT_EQ(textOf(reader, "x.vtb"), asText(bmp));
}

TEST_F(Readers, ReadHandWrittenArchives) {
  folder.write("a.dwe", Bytes{0,   1,   0,   0,  0, 16,              //
                              'a', 0,   0,   0,  0, 1,  0, 0, 0, 2,  //
                              '-', 'h', 'i', '-'});
  ASSERT_TRUE(dwe.openArchive("a.dwe", kKv3));
  EXPECT_EQ(textOf(dwe, "A"), "hi");

  const Bytes body{0,    1,    0,   0, 0, 21,                             //
                   'A',  0,    2,   0, 0, 0,  0, 0, 0, 0, 3, 0, 0, 0, 5,  //
                   0xA0, 0xBB, 0xC8};
  // The three variants share one body and differ in the bytes before it: none, one or two. The
  // offsets inside the body do not count them.
  for (const auto& [type, leadIn] : {std::pair{kKva, ""}, {kKv2, "?"}, {kKv3, "??"}}) {
    folder.write("arc.kva", leadIn + std::string(asText(body)));
    ASSERT_TRUE(kva.openArchive("", type));
    EXPECT_EQ(textOf(kva, "a"), "AAAAA");
  }
}

TEST_F(Readers, ReadEveryPackingOfEveryVariantWithAndWithoutAKeyTable) {
  // Where the type in the table and the extension disagree, as in "zpk.vtb", the type decides.
  const std::vector<ArchiveMember> members{
      {"stored", bmp}, {"cg/vtb", bmp, kVtb}, {"lzss.jpg", bmp, kLzss}, {"zpk.vtb", bmp, kZpk}};
  for (const std::optional<KeyTable>& key : {std::optional<KeyTable>(), {sampleKeyTable()}}) {
    for (const ArchiveType type : {kKva, kKv2, kKv3}) {
      folder.write(key ? "arc.___" : "arc.kva", packArchive(type, members, key));
      KvaReader reader(folder, key);
      ASSERT_TRUE(reader.openArchive("", type));
      const std::string errors = errorsOf([&] {
        for (const ArchiveMember& member : members) EXPECT_EQ(textOf(reader, member.name), asText(bmp)) << member.name;
      });
      EXPECT_EQ(errors, key ? kZpkWarning : "");
      EXPECT_EQ(locationOf(reader, "stored"), Location::kCompressedArchive);
    }
  }
}

TEST_F(Readers, UnpackPlainMembersByExtensionEvenWhenRegisteredLater) {
  for (const std::optional<KeyTable>& key : {std::optional<KeyTable>(), {sampleKeyTable()}}) {
    folder.write("a.dwe", packArchive(kDwe, {{"a.txt", "text"}, {"cg/x.vtb", bmp, kVtb}, {"v.zpk", bmp, kZpk}}, key));
    DweReader reader(folder, key);
    ASSERT_TRUE(reader.openArchive("a.dwe", kDwe));
    EXPECT_EQ(textOf(reader, "a.txt"), "text");
    EXPECT_EQ(textOf(reader, "cg/x.vtb"), asText(bmp));
    // With no type registered for zpk yet, the member counts as stored and reports its packed
    // size. The later registration changes that although the archive is already open.
    EXPECT_EQ(reader.fileSize("v.zpk"), pack(kZpk, bmp).size());
    reader.registerExtension("zpk", kZpk);
    EXPECT_EQ(errorsOf([&] { EXPECT_EQ(textOf(reader, "v.zpk"), asText(bmp)); }), key ? kZpkWarning : "");
  }
}

TEST_F(Readers, TakeATypeOfZeroFromTheExtensionAndAnUnknownOneAsStored) {
  const Bytes packed = pack(kVtb, bmp);
  writeArchive("arc.kva", {{"zero.vtb", packed}, {"odd.vtb", packed, static_cast<CompressionType>(3)}});
  ASSERT_TRUE(kva.openArchive("", kKva));
  EXPECT_EQ(textOf(kva, "zero.vtb"), asText(bmp));
  EXPECT_EQ(textOf(kva, "odd.vtb"), asText(packed));
}

TEST_F(Readers, FoldMemberNamesByteByByte) {
  const std::string longName(300, 'x');
  // Folding treats 61 as 'a' even as the second byte of a wide character, so 83 61 and 83 41 are
  // one name. "BG/A.BMP" folds to the same name as the member before it, and the first of the two
  // is found.
  writeArchive("a.dwe", {{longName, "long"}, {"Bg/a.bmp", "bg"}, {"BG/A.BMP", "twin"}, {"\x83\x61", "wide"}});
  ASSERT_TRUE(dwe.openArchive("a.dwe", kDwe));
  for (const char* name : {"bg/a.bmp", "BG\\a.bmp", "bg\\A.BMP"}) EXPECT_EQ(textOf(dwe, name), "bg") << name;
  EXPECT_EQ(textOf(dwe, "\x83\x41"), "wide");
  EXPECT_EQ(textOf(dwe, longName.substr(0, kLongestMemberName)), "long");
}

TEST_F(Readers, PreferALooseFileAndThenTheEarlierArchive) {
  folder.write("a.txt", "loose");
  // An empty loose file does not hide the archive member of that name.
  folder.write("b.txt", "");
  for (const char* name : {"1.dwe", "arc.kva"}) writeArchive(name, {{"a.txt", "1"}, {"b.txt", "1"}, {"d.txt", ""}});
  for (const char* name : {"2.dwe", "arc1.kva"})
    writeArchive(name, {{"b.txt", "22"}, {"c.txt", "22"}, {"d.txt", "22"}});
  ASSERT_TRUE(dwe.openArchive("1.dwe", kDwe) && dwe.openArchive("2.dwe", kDwe) && kva.openArchive("", kKva));

  for (BaseReader* reader : std::initializer_list<BaseReader*>{&dwe, &kva}) {
    EXPECT_EQ(textOf(*reader, "a.txt"), "loose");
    EXPECT_EQ(locationOf(*reader, "a.txt"), Location::kLoose);
    EXPECT_EQ(textOf(*reader, "b.txt"), "1");
    EXPECT_EQ(textOf(*reader, "c.txt"), "22");
    EXPECT_EQ(textOf(*reader, "e.txt"), kMissing);
  }
  // The empty d.txt of the first archive hides the later one from DweReader, while KvaReader goes
  // on to the next archive.
  EXPECT_EQ(textOf(dwe, "d.txt"), kMissing);
  EXPECT_EQ(textOf(kva, "d.txt"), "22");
  // The archives alone answer as if the loose file were not there.
  for (const DweReader* reader : std::initializer_list<const DweReader*>{&dwe, &kva})
    EXPECT_EQ(reader->memberSize("A.TXT"), 1u);
}

TEST_F(Readers, OpenNumberedArchivesUpToTheFirstGapOrTheNinth) {
  // There is no arc2.kva in data/, so arc3.kva is not reached, and the arc.kva of the root does
  // not count for data/: two members remain.
  for (const char* name : {"arc.kva", "data/arc.kva", "data/arc1.kva", "data/arc3.kva"})
    writeArchive(name, {{"a", ""}});
  ASSERT_TRUE(kva.openArchive("data/", kKva));
  EXPECT_EQ(kva.fileCount(), 2);

  // arc.kva and arc1 to arc9 make ten, with arc10 left out and the two archives opened before
  // replaced.
  for (int i = 1; i <= 10; ++i) writeArchive(formatText("arc%d.kva", i), {{"a", ""}});
  ASSERT_TRUE(kva.openArchive("", kKva));
  EXPECT_EQ(kva.fileCount(), 10);
}

TEST_F(Readers, UseThePlainArchiveOfTheRootInPlaceOfCompressedOnes) {
  writeArchive("arc.dwe", {{"a", "plain"}});
  writeArchive("data/arc.kva", {{"a", "compressed"}, {"b", "compressed"}});
  ASSERT_TRUE(kva.openArchive("data/", kKva));
  EXPECT_EQ(textOf(kva, "a"), "plain");
  EXPECT_EQ(locationOf(kva, "a"), Location::kPlainArchive);
  // data/arc.kva is not searched at all once arc.dwe has taken its place.
  EXPECT_EQ(textOf(kva, "b"), kMissing);
  EXPECT_EQ(kva.kindName(), "kva");
}

TEST_F(Readers, GoOnWithLooseFilesWhenTheMainArchiveIsMissing) {
  // With a key table the reader looks for arc.___, so this archive goes unnoticed.
  writeArchive("data/arc.kva", {{"a", "unkeyed"}});
  folder.write("a.txt", "loose");
  KvaReader reader(folder, sampleKeyTable());
  EXPECT_EQ(errorsOf([&] { EXPECT_FALSE(reader.openArchive("data/", kKva)); }), "can't open file data/arc.___\n");
  EXPECT_EQ(textOf(reader, "a.txt"), "loose");
}

TEST_F(Readers, TreatATableCutShortAsAMissingArchive) {
  for (const ArchiveType type : {kDwe, kKva, kKv2, kKv3}) {
    // The members are empty, so the file is nothing but its table, and every shorter length cuts
    // into that.
    const Bytes table = packArchive(type, {{"first", ""}, {"second", ""}});
    const auto opens = [&] { return type == kDwe ? dwe.openArchive("arc.kva", type) : kva.openArchive("", type); };
    for (size_t length = 0; length < table.size(); ++length) {
      folder.write("arc.kva", ByteView(table).first(length));
      EXPECT_EQ(errorsOf([&] { EXPECT_FALSE(opens()) << length; }), type == kDwe ? "" : "can't open file arc.kva\n");
    }
    folder.write("arc.kva", table);
    EXPECT_TRUE(opens());
  }
  EXPECT_EQ(dwe.fileCount(), 2);
}

TEST_F(Readers, NeverWriteMoreThanTheSizeTheyReported) {
  ArchiveMember overlong("overlong", "0123456789");
  overlong.unpackedLength = 4;
  ArchiveMember corrupt("corrupt", "abc", kZpk);
  // The cut leaves the length of 3 in the header but breaks the stream.
  corrupt.data.resize(10);
  writeArchive("arc.kva", {overlong, corrupt});
  writeArchive("arc1.kva", {{"corrupt", "0123456789"}, {"loose.zpk", "0123456789", kLzss}});
  folder.write("loose.zpk", corrupt.data);
  folder.write("alone.zpk", corrupt.data);
  kva.registerExtension("zpk", kZpk);
  ASSERT_TRUE(kva.openArchive("", kKva));

  EXPECT_EQ(withRoomToSpare(kva, "overlong"), "0123");
  // Unpacking fails here, so the copy in arc1.kva is read instead, but only up to the 3 bytes that
  // the first one reported.
  EXPECT_EQ(withRoomToSpare(kva, "corrupt"), "012");
  EXPECT_EQ(withRoomToSpare(kva, "loose.zpk"), "012");
  // Without another source, a failed unpacking gives an empty resource rather than a missing one.
  EXPECT_EQ(textOf(kva, "alone.zpk"), "");
}

TEST_F(Readers, DoNotWrapAMemberOffsetRoundToTheHeader) {
  // The offset FFFFFFF0 plus 16 is 2^32, which in 32 bits would be 0, the start of the file. It
  // has to count as past the end.
  folder.write("a.dwe", Bytes{0, 1, 0, 0, 0, 16,  //
                              'a', 0, 0xFF, 0xFF, 0xFF, 0xF0, 0, 0, 0, 2});
  ASSERT_TRUE(dwe.openArchive("a.dwe", kDwe));
  EXPECT_EQ(textOf(dwe, "a"), "");
}

TEST_F(Readers, CountMembersThroughAllArchives) {
  writeArchive("1.dwe", {{"a", "1"}, {"b", "2"}});
  writeArchive("2.dwe", {{"c", "3"}, {"cg/x.vtb", bmp, kVtb}});
  ASSERT_TRUE(dwe.openArchive("1.dwe", kDwe) && dwe.openArchive("2.dwe", kDwe));
  EXPECT_EQ(dwe.fileCount(), 4);

  // Indexes run on through the archives: the first has 2 members, so 3 is the second member of
  // 2.dwe. Its name comes back folded, in upper case and with a backslash.
  const ArchiveEntry entry = dwe.getFileByIndex(3);
  EXPECT_EQ(entry.name, "CG\\X.VTB");
  EXPECT_EQ(entry.compressionType, kVtb);
  EXPECT_EQ(entry.unpackedLength, bmp.size());
  EXPECT_EQ(errorsOf([&] { EXPECT_EQ(dwe.getFileByIndex(4).name, ""); }),
            "DweReader::getFileByIndex  Index 4 is out of range\n");
  EXPECT_EQ(errorsOf([&] { kva.getFileByIndex(-1); }), "KvaReader::getFileByIndex  Index -1 is out of range\n");

  dwe.closeArchives();
  EXPECT_EQ(textOf(dwe, "a"), kMissing);
}

TEST_F(Readers, ReadAWholeFolderThatWasPacked) {
  // This folder is apart from the fixture's, so loose files cannot answer in place of the archive.
  const TempFolder game;
  game.write("cg/a.bmp", bmp);
  game.write("a.txt", "text");
  const auto typeOf = [](std::string_view name) { return name.ends_with(".bmp") ? kVtb : kLzss; };
  writeArchive("arc.kva", membersOfFolder(game.pathOf(""), typeOf));
  ASSERT_TRUE(kva.openArchive("", kKva));
  EXPECT_EQ(textOf(kva, "cg/a.bmp"), asText(bmp));
  EXPECT_EQ(textOf(kva, "a.txt"), "text");
}

}  // namespace
}  // namespace tarvelline
