/*
 * Turns a record into the bytes of a whole file and back. Encoding puts the header before the body
 * from writeStateV2. Decoding finds the version, passes the same reader on to the routine for that
 * body, and asks about damage once at the end. The record is filled as a local copy and returned
 * only if that check passes.
 */
#include "runtime/save/saved_game.h"

#include <cstdio>
#include <utility>

#include "base/console.h"
#include "runtime/save/save_format.h"

namespace tarvelline {
namespace {

constexpr std::string_view kMagic = "TVL";
constexpr size_t kUsualFileSize = size_t{32} << 10;

constexpr int kMinorsPerMajor = 100;
constexpr int majorOf(int version) { return version / kMinorsPerMajor; }
constexpr int minorOf(int version) { return version % kMinorsPerMajor; }

// A body without its header is known by its two constants and its white ink.
bool looksLikeCurrentBody(ByteView file) {
  SaveReader in(file);
  // Fields 1, 2 and 4 are flags that vary, so they are not compared. The order depends on
  // writeTextWindow.
  std::array<int, 8> fields{};
  for (int& field : fields) field = in.getInt32();
  return fields[0] == 1 && fields[3] == 0 && fields[5] == kWhite.r && fields[6] == kWhite.g && fields[7] == kWhite.b;
}

// Passes the header, if there is one, and says on the console which version was found.
int readVersion(FieldReader& in, ByteView file) {
  // Stays 0 for a file with neither a header nor a familiar body, which sends it to
  // readStateBeforeV2.
  int version = 0;
  if (asText(file).starts_with(kMagic)) {
    in.skipBytes(kMagic.size());
    // Bytes 2 and 3 make 203.
    version = in.getByte() * kMinorsPerMajor;
    version += in.getByte();
    if (in.overran()) return 0;
  } else if (looksLikeCurrentBody(file)) {
    std::printf("Save file version is unknown\n");
    return kCurrentSaveVersion;
  }
  std::printf("Save file version is %d.%d\n", majorOf(version), minorOf(version));
  return version;
}

}  // namespace

Bytes encodeSavedGame(const SavedGame& game, const ScriptHandler& script) {
  SaveWriter out;
  out.bytes.reserve(kUsualFileSize);
  for (const char letter : kMagic) out.putByte(letter);
  out.putByte(majorOf(kCurrentSaveVersion));
  out.putByte(minorOf(kCurrentSaveVersion));
  writeStateV2(out, game, script);
  // A member of a local is not moved on return by itself; without std::move the bytes would be
  // copied.
  return std::move(out.bytes);
}

std::optional<SavedGame> decodeSavedGame(ByteView file, const std::string& fileName, SavedGame game,
                                         ScriptHandler& script) {
  FieldReader in(file);
  const int version = readVersion(in, file);
  if (version > kCurrentSaveVersion) {
    printError("Save file is newer than %d.%d, please use the latest Tarvelline.\n", majorOf(kCurrentSaveVersion),
               minorOf(kCurrentSaveVersion));
    return std::nullopt;
  }

  if (version >= kFirstV2Version) {
    readStateV2(in, version, game, script);
  } else {
    readStateBeforeV2(in, version, game, script);
  }
  if (in.damaged()) {
    printError("save file %s is damaged\n", fileName.c_str());
    return std::nullopt;
  }
  return game;
}

}  // namespace tarvelline
