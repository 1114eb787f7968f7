// The commands that show, play or wait for something. Each topic's file lists its commands beside their handlers;
// the others are in the script engine's own table.
#include <vector>

#include "runtime/tarvelline_label.h"

namespace tarvelline {

// Where a name repeats, the row of the earlier topic runs.
const TarvellineLabel::Commands& TarvellineLabel::commands() {
  static const std::vector<Command> rows = [] {
    std::vector<Command> joined;
    for (const std::span<const Command> topic :
         {textCommandRows(), windowCommandRows(), sceneCommandRows(), spriteCommandRows(), readoutCommandRows(),
          drawingCommandRows(), soundCommandRows(), buttonCommandRows(), waitCommandRows(), choiceCommandRows(),
          saveCommandRows(), gameCommandRows(), hostCommandRows()})
      joined.insert(joined.end(), topic.begin(), topic.end());
    return joined;
  }();
  static const Commands table(rows);
  return table;
}

}  // namespace tarvelline
