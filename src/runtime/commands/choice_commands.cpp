// Commands that offer the player a list of choices.
#include <utility>

#include "runtime/tarvelline_label.h"

namespace tarvelline {

// Offers a list of choices and acts on the one taken. The select, selgosub, selnum and csel
// commands go through offerChoices, which reads the list into the shared selection. The first
// three make buttons and return kReread, so the same command runs again during the wait and
// takeChoice looks for a result. With csel the script goes to its own routine instead, which works
// on the kept selection through cselbtn, getcselnum, getcselstr and cselgoto. The selection lasts
// until closeChoices or the next list clears it.
std::span<const TarvellineLabel::Command> TarvellineLabel::choiceCommandRows() {
  static constexpr Command kRows[] = {
      {"csel", &TarvellineLabel::cselCommand},
      {"cselbtn", &TarvellineLabel::cselbtnCommand},
      {"cselgoto", &TarvellineLabel::cselgotoCommand},
      {"getcselnum", &TarvellineLabel::getcselnumCommand},
      {"getcselstr", &TarvellineLabel::getcselstrCommand},
      {"select", &TarvellineLabel::selectCommand},
      {"selgosub", &TarvellineLabel::selgosubCommand},
      {"selnum", &TarvellineLabel::selnumCommand},
  };
  return kRows;
}

// select caption, *label, ...
Result TarvellineLabel::selectCommand() { return offerChoices(Select::kJump); }

Result TarvellineLabel::selgosubCommand() { return offerChoices(Select::kCall); }

// selnum %index, caption, ...
Result TarvellineLabel::selnumCommand() { return offerChoices(Select::kNumber); }

// csel caption, *label, ...: the script's own routine *customsel shows the choices.
Result TarvellineLabel::cselCommand() { return offerChoices(Select::kCustom); }

Result TarvellineLabel::offerChoices(Select kind) {
  // This test has to come first: a repeated run would otherwise clear the selection and read the
  // list again in the middle of the wait.
  if (waitingFor(kButtonWait)) return takeChoice(kind);
  takePendingSavePoint();
  if (const Result result = showTextWindow()) return result;

  selection = {};
  // The variable stands before the captions in the script, so it is read before readChoices.
  if (kind == Select::kNumber) selection.target = scriptHandler.readVariableRef();
  buttons.shortcutIndex = -1;
  audio.playCue(settings.selectVoice[kChoiceOpenVoice]);
  readChoices(/*withLabels=*/kind != Select::kNumber);
  // No button is made and no wait begins here; the selection stays filled for the script's
  // routine.
  if (kind == Select::kCustom) {
    savePoint.savePointOn = false;
    jumpToLabel("customsel");
    return kGoOn;
  }

  TextLayout layout = sentenceLayout;
  int number = 0;
  for (const ChoiceRecord& choice : selection.choices) {
    // Entries with an empty caption are counted too, so a button's number less one is its index in
    // the list. Captions "A", "" and "B" give buttons 1 and 3, and 3 leads back to index 2.
    ++number;
    if (!choice.caption.empty()) buttons.makeChoiceButton(choice.caption, number, layout);
  }
  pace.skipMode = false;
  pace.autoMode = false;
  screen.updateScreen();
  buttons.retrackPointer();
  beginChoiceWait();
  return kWait | kReread;
}

// The list goes on over a line end that has a comma before it or after it.
void TarvellineLabel::readChoices(bool withLabels) {
  // An entry is expected from the start, so the list may begin on a later line. Blank lines are
  // passed without changing what is expected.
  for (bool entryExpected = true;;) {
    const char next = *scriptHandler.nextPos();
    if (next == '\n') {
      entryExpected = passToNextLine(entryExpected);
      continue;
    }
    if (!entryExpected || next == '\0') break;

    ChoiceRecord& choice = selection.choices.emplace_back();
    choice.caption = scriptHandler.readStr();
    if (withLabels) {
      if (!scriptHandler.commaFollows()) parseError("select: comma is needed here.");
      choice.label = readLabel();
    }
    entryExpected = scriptHandler.commaFollows();
  }
  // This is the place after the whole list, with the line ends behind it already passed. selgosub
  // returns here and selnum goes on from here.
  selection.selectReturn = scriptHandler.nextPos();
}

// Whether an entry is expected after the start of the next line.
bool TarvellineLabel::passToNextLine(bool entryExpected) {
  const char* position = afterBlanks(scriptHandler.nextPos() + 1);
  const bool comma = *position == ',';
  if (comma && entryExpected) parseError("select: double comma.");
  scriptHandler.continueAt(comma ? afterBlanks(position + 1) : position);
  return comma || entryExpected;
}

Result TarvellineLabel::takeChoice(Select kind) {
  // Button results count from 1 and list indexes from 0. A result of 0 or less, or one beyond the
  // list, keeps the wait going.
  const ChoiceRecord* choice = input.buttonResult > 0 ? findChoice(input.buttonResult - 1) : nullptr;
  if (!choice) {
    keepAnimating();
    return kWait | kReread;
  }

  audio.playCue(settings.selectVoice[kChoiceTakenVoice]);
  clearWait();
  buttons.clearButtons();
  if (kind == Select::kJump) jumpToLabel(choice->label);
  if (kind == Select::kCall) callLabel(choice->label, selection.selectReturn);
  if (kind == Select::kNumber) {
    // The stored number counts from 0: button 3 stores 2.
    scriptHandler.setInt(selection.target, input.buttonResult - 1);
    scriptHandler.jumpTo(selection.selectReturn);
  }
  return closeChoices();
}

// Gives null for an index outside the list; with an empty list the upper bound is -1, so no index
// passes. The pointer leads into the selection and must not be used after closeChoices.
const ChoiceRecord* TarvellineLabel::findChoice(int index) const {
  return inRange(index, 0, std::ssize(selection.choices) - 1) ? &selection.choices[index] : nullptr;
}

Result TarvellineLabel::closeChoices() {
  selection = {};
  turnPage();
  return kGoOn;
}

// cselbtn index, button number, x, y
Result TarvellineLabel::cselbtnCommand() {
  const ChoiceRecord* choice = findChoice(scriptHandler.readIntArg());
  const int number = scriptHandler.readIntArg();
  const Point position = readPair();
  if (!choice || choice->caption.empty()) return kGoOn;

  TextLayout layout = sentenceLayout;
  layout.setRubyMode(false);
  layout.left = position.x;
  layout.top = position.y;
  // The line length is half the caption's bytes, rounded down, plus one: 10 bytes give 6, and 7
  // bytes give 4.
  layout.setSingleLine(static_cast<int>(choice->caption.size()) / 2 + 1);
  layout.homeCursor();
  buttons.makeChoiceButton(choice->caption, number, layout);
  return kGoOn;
}

Result TarvellineLabel::cselgotoCommand() {
  const ChoiceRecord* choice = findChoice(scriptHandler.readIntArg());
  if (!choice) parseError("cselgoto: no select link");
  // The label belongs to the selection, so the jump comes before closeChoices clears it.
  jumpToLabel(choice->label);
  return closeChoices();
}

Result TarvellineLabel::getcselnumCommand() { return storeInTarget(static_cast<int>(selection.choices.size())); }

// getcselstr $caption, index
Result TarvellineLabel::getcselstrCommand() {
  const VariableRef target = scriptHandler.readVariableRef();
  const ChoiceRecord* choice = findChoice(scriptHandler.readIntArg());
  if (!choice) parseError("getcselstr: no select link");
  setString(target, choice->caption);
  return kGoOn;
}

}  // namespace tarvelline
