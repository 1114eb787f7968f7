// Commands that start, restart and end the game, and the jumps and calculations that the general table lacks.
#include "base/random.h"
#include "base/sjis.h"
#include "base/strings.h"
#include "runtime/tarvelline_label.h"

namespace tarvelline {
namespace {

// Restarts or ends the game, moves the script position and computes values for script variables.
// The game command leaves define mode and keeps the look of the text window in startingLook; a
// later reset puts that look back, and both then go through startGame. The jump commands only move
// scriptHandler, while split and the random commands store their results through it. Both random
// commands use randomFrom, which scales a draw by count / kRandomRange in 64 bits and adds the
// lowest value.
int randomFrom(int lowest, int64_t count) { return wrapped(lowest + int64_t{nextRandom()} * count / kRandomRange); }

}  // namespace

std::span<const TarvellineLabel::Command> TarvellineLabel::gameCommandRows() {
  static constexpr Command kRows[] = {
      {"definereset", &TarvellineLabel::defineresetCommand},
      {"end", &TarvellineLabel::endCommand},
      {"game", &TarvellineLabel::gameCommand},
      {"jumpb", &TarvellineLabel::jumpbCommand},
      {"jumpf", &TarvellineLabel::jumpfCommand},
      {"reset", &TarvellineLabel::resetCommand},
      {"rmode", &TarvellineLabel::rmodeCommand},
      {"rnd", &TarvellineLabel::rndCommand},
      {"rnd2", &TarvellineLabel::rnd2Command},
      {"split", &TarvellineLabel::splitCommand},
      {"splitstring", &TarvellineLabel::splitCommand},
      {"systemcall", &TarvellineLabel::systemcallCommand},
      {"tablegoto", &TarvellineLabel::tablegotoCommand},
  };
  return kRows;
}

Result TarvellineLabel::defineresetCommand() {
  scriptHandler.clearScriptState();
  resetDefaults();
  resetForDefine();
  jumpToLabel("define");
  return kGoOn;
}

Result TarvellineLabel::gameCommand() {
  defineMode = false;
  // The ring takes the page count as it stands when the game command runs, after the define part
  // has had its chance to set it.
  pageRing = PageRing(settings.pageCount);
  clearLocalVariables();
  startingLook = {sentenceLayout, ruby, stage.windowLayer.tagString, stage.windowLayer.rect};
  startGame();
  return kGoOn;
}

Result TarvellineLabel::resetCommand() {
  resetForRestart();
  // In define mode the game command has not yet filled startingLook, so there is no look to put
  // back.
  if (!defineMode) {
    sentenceLayout = startingLook.sentenceLayout;
    ruby = startingLook.ruby;
    restoreWindowLayer(startingLook.windowTag, startingLook.windowRect);
    menu.lookBack.loadArrows(startingLook.arrowTags, builder);
  }
  startGame();
  return kGoOn;
}

Result TarvellineLabel::endCommand() {
  shutDown();
  return kWait | kKeepToken;
}

// systemcall name: opens that part of the system menu.
Result TarvellineLabel::systemcallCommand() {
  openSystemMenu(systemCallNumber(scriptHandler.readLabelToken()));
  return kWait;
}

Result TarvellineLabel::rmodeCommand() {
  // Only 1 turns the menu on; any other number turns it off.
  settings.rightMenuOn = scriptHandler.readIntArg() == 1;
  return kGoOn;
}

// jumpf: past the next '~', or else to the end of the script.
Result TarvellineLabel::jumpfCommand() {
  const std::string_view rest = scriptHandler.scriptText().substr(scriptHandler.toOffset(scriptHandler.nextPos()));
  const size_t tilde = findChar(rest, '~');
  // With "ab~cd" ahead, the tilde is at 2 and the script goes on at 3, the "c". Without a tilde
  // the target is the end of the text.
  scriptHandler.jumpTo(rest.data() + (tilde == std::string_view::npos ? rest.size() : tilde + 1));
  return kGoOn;
}

// jumpb: back to the last '~' that was passed.
Result TarvellineLabel::jumpbCommand() {
  if (!tildeMark) parseError("jumpb: no ~ has been passed.");
  scriptHandler.jumpTo(tildeMark);
  return kGoOn;
}

// tablegoto index, *label, ...
Result TarvellineLabel::tablegotoCommand() {
  const int index = scriptHandler.readIntArg();
  // Labels are read one at a time up to the wanted one: index 1 reads two labels and jumps to the
  // second. With a negative or too large index all of them are read, and the script goes on after
  // the command.
  for (int i = 0; scriptHandler.commaFollows(); ++i) {
    const std::string label = readLabel();
    if (i != index) continue;
    jumpToLabel(label);
    break;
  }
  return kGoOn;
}

// split text, delimiter, variable, ...: cuts at the delimiter's first byte, even inside a two-byte character.
Result TarvellineLabel::splitCommand() {
  // A copy is kept because the pieces are views into it while further arguments are read.
  const std::string source = scriptHandler.readStr();
  const std::string delimiter = scriptHandler.readStr().substr(0, 1);
  for (std::string_view rest = source; scriptHandler.commaFollows();) {
    // "a,b,c" cut at "," gives "a" and "b" to two variables, and the remainder is dropped. Once
    // the text is used up, further variables get an empty piece. An empty delimiter matches
    // nothing, so the first variable gets the whole text.
    const std::string_view piece = rest.substr(0, rest.find_first_of(delimiter));
    rest.remove_prefix(piece.size());
    skipPrefix(rest, delimiter);

    const VariableRef target = scriptHandler.readVariableRef();
    if (target.isNumber()) scriptHandler.setInt(target, leadingInt(piece));
    if (target.isString()) setString(target, piece);
  }
  return kGoOn;
}

// rnd %result, count
Result TarvellineLabel::rndCommand() {
  const VariableRef target = readIntTarget();
  // The count itself is not a result: a draw of half kRandomRange with count 6 gives 3.
  scriptHandler.setInt(target, randomFrom(0, scriptHandler.readIntArg()));
  return kGoOn;
}

// rnd2 %result, lowest, highest
Result TarvellineLabel::rnd2Command() {
  const VariableRef target = readIntTarget();
  const int lowest = scriptHandler.readIntArg();
  // Both ends belong to the range, hence the added 1: from 3 to 8 there are 6 values. Widening
  // before the subtraction keeps a range across most of int from overflowing.
  scriptHandler.setInt(target, randomFrom(lowest, int64_t{scriptHandler.readIntArg()} - lowest + 1));
  return kGoOn;
}

}  // namespace tarvelline
