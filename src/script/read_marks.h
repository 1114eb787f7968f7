// Which parts of the script the player has seen, in this run or an earlier one: one bit for each byte of its text.
#pragma once

#include "base/game_folder.h"

namespace tarvelline {

class ReadMarks {
 public:
  // Starts afresh from the file, if there is one, and switches marking on.
  void loadReadMarks(const GameFolder& folder, size_t scriptLength);
  void saveReadMarks(const GameFolder& folder) const;
  void stopMarking() { readMarking = alreadyRead = false; }

  void markRead(size_t offset) {
    if (!readMarking) return;
    const uint8_t bit = 1 << (offset % kMarksPerByte);
    uint8_t& marks = bits[offset / kMarksPerByte];
    alreadyRead = (marks & bit) != 0;
    marks |= bit;
  }

  bool alreadyRead = false;  // the byte marked last had been marked before

 private:
  static constexpr size_t kMarksPerByte = 8;

  Bytes bits;  // the last of them, for the line ends that close the text, is not kept in the file
  bool readMarking = false;
};

}  // namespace tarvelline
