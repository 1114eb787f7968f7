// Feeds the saved-game reader. A whole file is too long to be found by chance, so an input is also tried as a list of
// patches to a sound file of each layout, and as patches to a file that the running game wrote, which the game then
// loads and plays on from.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "script/save_buffer.h"
#include "support/sample_saves.h"
#include "support/test_game.h"

namespace tarvelline {
namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

ScriptHandler& sampleScript() {
  static ScriptHandler script;
  static const bool loaded = loadSampleScript(script);
  require(loaded);
  return script;
}

struct SoundFile {
  std::string bytes;
  std::vector<size_t> places;
};

// Most of a file is rows of equal records, which would draw nearly every patch. Only the ends of a row are offered.
SoundFile soundFile(int version) {
  const SaveFileBuilder save = sampleSave(version);
  SoundFile file{save.file(), {}};
  const std::vector<size_t> offsets = save.fieldOffsets();
  const auto fieldAt = [&](size_t i) { return file.bytes.substr(offsets[i], offsets[i + 1] - offsets[i]); };
  for (size_t i = 0; i < offsets.size(); ++i) {
    if (i == 0 || i + 1 == offsets.size() || fieldAt(i) != fieldAt(i - 1)) file.places.push_back(offsets[i]);
  }
  return file;
}

// The first byte chooses the version. Each patch is a field, a distance into it, how many bytes go, and the length and
// the bytes of what takes their place.
std::string patchedFile(ByteView input) {
  static const std::array files{soundFile(0),   soundFile(101), soundFile(104), soundFile(107),
                                soundFile(200), soundFile(201), soundFile(202), soundFile(203)};
  constexpr size_t kLongestPatch = 32;
  constexpr uint8_t kSameLength = 0x80;

  SaveReader patches(input);
  const SoundFile& sound = files[patches.getByte() % files.size()];
  std::string file = sound.bytes;
  while (patches.remaining() > 0) {
    const size_t field = sound.places[patches.getByte() % sound.places.size()];
    const size_t place = std::min(field + patches.getByte() % kLongestPatch, file.size());
    const uint8_t removed = patches.getByte();
    std::string patch(patches.getByte() % kLongestPatch, '\0');
    for (char& byte : patch) byte = static_cast<char>(patches.getByte());
    file.replace(place, removed < kSameLength ? patch.size() : removed % kLongestPatch, patch);
  }
  return file;
}

bool isNameByte(char byte) { return std::isalnum(static_cast<unsigned char>(byte)) || byte == '_'; }

// A call returns behind a whole statement, or behind a command's name or a comma where a routine reads on from its
// arguments; never inside a name or a number.
bool isReturnPlace(std::string_view text, size_t offset) {
  if (offset == 0 || offset == text.size()) return true;
  return !isNameByte(text[offset - 1]) || !isNameByte(text[offset]);
}

void check(ByteView file) {
  ScriptHandler& script = sampleScript();
  const auto inScript = [text = script.scriptText()](const char* position) {
    return position >= text.data() && position <= text.data() + text.size();
  };

  const std::optional<SavedGame> game = decodeSavedGame(file, "fuzz", blankSampleGame(), script);
  if (!game) return;
  require(inScript(game->scriptPosition));
  for (const NestRecord& level : game->nestStack) {
    require(inScript(level.position));
    const size_t offset = level.position - script.scriptText().data();
    const std::string_view loaded(script.scriptText());
    // The sample script's one loop starts again right behind its for statement.
    require(level.kind == NestRecord::Kind::kFor ? loaded.substr(offset).starts_with(":gosub *inner:next")
                                                 : isReturnPlace(loaded, offset));
  }

  // Whatever loads can be saved, and that file loads as the same game.
  const Bytes saved = encodeSavedGame(*game, script);
  const std::optional<SavedGame> again = decodeSavedGame(saved, "fuzz", blankSampleGame(), script);
  require(again && again->nestStack.size() == game->nestStack.size());
  require(encodeSavedGame(*again, script) == saved);
}

// The game loads slot 1 as it starts, and saves it inside a loop and a call when there was nothing to load. No place in
// it can end the program, whatever the stack holds, so a file that loads must leave the game running. The sprite's tag
// reads an array, for a file to break.
constexpr std::string_view kLoadingGame =
    "loadgame 1\n"
    "for %1=1 to 3\n"
    "gosub *inner\n"
    "*inner\n"
    "mov $1,\"name\":lsp 5,\":s/?3[1]+20,(20),0;#ffffff$1\",100,100:lsp 6,\":c;cursor0.bmp\",0,0\n"
    "savegame 1\n";

class LoadingGame {
 public:
  // Enough for the load and what follows it up to the next wait.
  static constexpr int kTurns = 8;

  LoadingGame() {
    game.start(kLoadingGame, "dim ?3[2]");
    require(game.running() && game.folder.has("save1.dat"));
    written = game.folder.read("save1.dat");
    // Most of the file is rows of equal records: only where a row's four bytes change is a place offered.
    constexpr size_t kRecord = sizeof(int32_t);
    for (size_t i = 0; i < written.size(); ++i) {
      if (i < kRecord || written.compare(i, kRecord, written, i - kRecord, kRecord) != 0) places.push_back(i);
    }
  }

  // Each patch is a place in the file, how many bytes go, and the length and the bytes of what takes their place.
  void loadPatched(ByteView input) {
    constexpr size_t kLongestPatch = 16;
    SaveReader patches(input);
    std::string file = written;
    while (patches.remaining() > 0) {
      const size_t high = patches.getByte();
      const size_t place = std::min(places[(high << 8 | patches.getByte()) % places.size()], file.size());
      const size_t removed = patches.getByte() % kLongestPatch;
      std::string patch(patches.getByte() % kLongestPatch, '\0');
      for (char& byte : patch) byte = static_cast<char>(patches.getByte());
      file.replace(place, removed, patch);
    }
    game.folder.write("save1.dat", file);
    game.app.reset();
    game.app = std::make_unique<TarvellineLabel>(game.options, game.clock);
    require(game.app->startUp());
    // A file that puts the game back before its own loadgame loads again on every turn, so the turns are counted.
    for (int turn = 0; turn < kTurns && game.running(); ++turn) game.app->runOnce();
    require(game.running());
  }

 private:
  TestGame game;
  std::string written;
  std::vector<size_t> places;
};

}  // namespace
}  // namespace tarvelline

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarvelline;
  check({data, size});
  check(asBytes(patchedFile({data, size})));
  // A load takes as long as a thousand decodings, so only every fourth input is played too.
  constexpr uint8_t kPlayedInputs = 4;
  static LoadingGame loading;
  if (size > 0 && data[0] % kPlayedInputs == 0) loading.loadPatched({data + 1, size - 1});
  return 0;
}
