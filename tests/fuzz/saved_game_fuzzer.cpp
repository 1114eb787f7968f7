// Feeds the saved-game reader. A whole file is too long to be found by chance, so an input is also tried as a list of
// patches to a sound file of each layout.
#include <algorithm>
#include <cstdlib>

#include "script/save_buffer.h"
#include "support/sample_saves.h"

namespace tarvelline {
namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

const ScriptHandler& sampleScript() {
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

void check(ByteView file) {
  const ScriptHandler& script = sampleScript();
  const auto inScript = [text = script.scriptText()](const char* position) {
    return position >= text.data() && position <= text.data() + text.size();
  };

  const std::optional<SavedGame> game = decodeSavedGame(file, "fuzz", blankSampleGame(), script);
  if (!game) return;
  require(inScript(game->position));
  for (const NestRecord& level : game->nestStack) require(inScript(level.position));

  // Whatever loads can be saved, and that file loads as the same game.
  const Bytes saved = encodeSavedGame(*game, script);
  const std::optional<SavedGame> again = decodeSavedGame(saved, "fuzz", blankSampleGame(), script);
  require(again && again->nestStack.size() == game->nestStack.size());
  require(encodeSavedGame(*again, script) == saved);
}

}  // namespace
}  // namespace tarvelline

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarvelline;
  check({data, size});
  check(asBytes(patchedFile({data, size})));
  return 0;
}
