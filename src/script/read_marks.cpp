/*
 * Loads and saves the bit array that markRead fills, holding one byte for eight bytes of script.
 */
#include "script/read_marks.h"

#include "base/console.h"

namespace tarvelline {
namespace {

constexpr const char* kFileName = "kidoku.dat";

}  // namespace

void ReadMarks::loadReadMarks(const GameFolder& folder, size_t scriptLength) {
  bits = folder.readWhole(kFileName).value_or(Bytes());
  bits.resize(scriptLength / kMarksPerByte);
  // For a length of 20, two bytes come from the file and this third serves offsets 16 to 20.
  bits.push_back(0);
  readMarking = true;
}

void ReadMarks::saveReadMarks(const GameFolder& folder) const {
  if (bits.empty()) return;
  if (!folder.replaceWhole(kFileName, ByteView(bits).first(bits.size() - 1))) printError("can't write %s\n", kFileName);
}

}  // namespace tarvelline
