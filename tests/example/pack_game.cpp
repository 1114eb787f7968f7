// pack_game FROM TO: makes a packed copy of a game folder, as a game is shipped. The script becomes kelvaro.dat,
// scrambled, with the archives opened first in its define section; every other file but the font goes into arc.kva,
// the pictures packed.
#include <cstdio>
#include <string>

#include "base/game_folder.h"
#include "script/script_files.h"
#include "support/archive_packers.h"

namespace tarvelline {
namespace {

CompressionType packingOf(std::string_view name) {
  if (name.ends_with(".bmp")) return CompressionType::kLzss;
  return name.ends_with(".png") ? CompressionType::kZpk : CompressionType::kStored;
}

Bytes scrambledScript(std::string_view plain) {
  constexpr std::string_view kDefine = "*define\n";
  std::string text(plain);
  const size_t define = text.find(kDefine);
  if (define != std::string::npos) text.insert(define + kDefine.size(), "kva\n");
  const ByteView bytes = asBytes(text);
  Bytes script(bytes.begin(), bytes.end());
  for (uint8_t& byte : script) byte ^= kScriptConstant;
  return script;
}

}  // namespace
}  // namespace tarvelline

int main(int argc, char** argv) {
  using namespace tarvelline;
  if (argc != 3) {
    std::fprintf(stderr, "usage: pack_game FROM TO\n");
    return 2;
  }
  const std::string from = std::string(argv[1]) + "/";
  const GameFolder source(from);
  const GameFolder target(std::string(argv[2]) + "/");

  const std::optional<Bytes> script = source.readWhole("0.txt");
  const std::optional<Bytes> font = source.readWhole("default.ttf");
  if (!script || !font) {
    std::fprintf(stderr, "pack_game: %s holds no 0.txt or no default.ttf\n", argv[1]);
    return 1;
  }
  std::vector<ArchiveMember> members;
  for (ArchiveMember& member : membersOfFolder(from, packingOf)) {
    if (member.name != "0.txt" && member.name != "default.ttf") members.push_back(std::move(member));
  }
  const bool written = target.replaceWhole("kelvaro.dat", scrambledScript(asText(*script))) &&
                       target.replaceWhole("arc.kva", packArchive(ArchiveType::kKva, members)) &&
                       target.replaceWhole("default.ttf", *font);
  if (!written) std::fprintf(stderr, "pack_game: can't write into %s\n", argv[2]);
  return written ? 0 : 1;
}
