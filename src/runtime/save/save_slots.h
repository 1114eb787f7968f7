// The numbered files that hold saved games.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "base/game_folder.h"

namespace tarvelline {

struct SaveSlotInfo {
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
};

std::string slotFileName(int slot);

// When the slot was written; nothing for an empty one.
std::optional<SaveSlotInfo> probeSaveSlot(const GameFolder& folder, int slot);

// Also leaves a copy without the header in the folder "sav", if the game has one. Reports what fails.
void writeSaveSlot(const GameFolder& folder, int slot, ByteView image);

}  // namespace tarvelline
