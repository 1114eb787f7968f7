/*
 * Names the numbered save files, looks up when one was written, and writes an image to one.
 * Reading and writing both take the name from slotFileName, so slot 3 is save3.dat for both.
 */
#include "runtime/save/save_slots.h"

#include "base/console.h"
#include "base/strings.h"
#include "runtime/save/saved_game.h"

namespace tarvelline {

std::string slotFileName(int slot) { return formatText("save%d.dat", slot); }

std::optional<SaveSlotInfo> probeSaveSlot(const GameFolder& folder, int slot) {
  const std::optional<std::tm> time = folder.modificationTime(slotFileName(slot));
  if (!time) return std::nullopt;
  // tm_mon counts from 0, so January is stored as 1.
  return SaveSlotInfo{time->tm_mon + 1, time->tm_mday, time->tm_hour, time->tm_min};
}

void writeSaveSlot(const GameFolder& folder, int slot, ByteView image) {
  const std::string name = slotFileName(slot);
  if (!folder.replaceWhole(name, image)) {
    printError("can't open save file %s for writing\n", name.c_str());
    return;
  }
  const std::string copyName = "sav/" + name;
  // The image must be at least kSaveHeaderSize bytes long for subspan to be valid.
  if (!folder.replaceWhole(copyName, image.subspan(kSaveHeaderSize))) {
    printError("can't open save file %s for writing (not an error)\n", copyName.c_str());
  }
}

}  // namespace tarvelline
