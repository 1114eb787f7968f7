/*
 * Loads the script, indexes its labels and moves the cursor that the token and argument readers
 * share. The cursor holds the place being read, while statement stays at the token read last or
 * the latest jump target, for logs and error messages. Errors end the program, except that refuse
 * only records them while an Attempt lives.
 */
#include "script/script_handler.h"

#include "base/console.h"
#include "script/script_positions.h"

namespace tarvelline {

bool ScriptHandler::loadScript(const GameFolder& folder) {
  const std::optional<ScriptForm> form = findScriptForm(folder);
  if (form && form->mode == DecodingMode::kKeyTable && !keyTable) {
    scriptError("readScriptSub: the EXE file must be specified with --key-exe option.");
  }
  const auto text = form ? readScript(folder, *form, keyTable.value_or(KeyTable())) : std::nullopt;
  if (!text) {
    printError("can't open any of 0.txt, 00.txt, kelvaro.dat and kelvaro.___\n");
    return false;
  }

  const ScriptHeader header = parseHeader(*text);
  screenSizeCode = header.screenSizeCode;
  globalBorder = header.globalBorder;
  script = ScriptText(*text);
  // Labels hold addresses inside the text, so script must be in place before they are made.
  indexLabels();
  // Indexing has moved the cursor from label to label, so it must return to the start.
  jumpTo(scriptText().data());
  return true;
}

void ScriptHandler::indexLabels() {
  for (int line = 0; line < lineCount(); ++line) {
    const char* labelLine = afterBlanks(addressOfLine(line));
    if (*labelLine != '*') continue;
    continueAt(labelLine);
    std::string name(withoutStar(readLabelToken()));
    // With nothing behind the name on its line, the label's code starts on the next line, behind
    // its blanks.
    const char* start = *cursor.next == '\n' ? afterBlanks(cursor.next + 1) : cursor.next;
    script.addLabel({std::move(name), labelLine, start, line});
  }
}

void ScriptHandler::clearScriptState() {
  // This empties the variables from globalBorder up as well; their values come back only by
  // reading them in again.
  std::ranges::fill(variables(), VariableData());
  arrayList = {};
  numAliases.clear();
  strAliases.clear();
  labelLog.clearLog();
  fileLog.clearLog();
  readMarks.stopMarking();
  cursor.commaFollows = false;
  textToken = true;
  textGosub = linePage = false;
  clickChars.clear();
}

const LabelRecord& ScriptHandler::seekLabel(std::string_view name) {
  const LabelRecord* label = findLabel(name);
  if (!label) scriptError("Label \"" + std::string(name) + "\" is not found.");
  labelLog.add(label->name);
  return *label;
}

void ScriptHandler::logPassedLabel() {
  // A '*' in displayed text or further along a line doesn't make a label.
  if (!textToken && tokenBuffer.starts_with('*') && script.beginsLine(statement))
    labelLog.add(withoutStar(tokenBuffer));
}

void ScriptHandler::pushPosition(const char* address) {
  // There is room for one saved cursor, so a second push before popPosition loses the first. While
  // it is set, jumpTo leaves statement alone, which therefore keeps pointing into the script.
  savedCursor = cursor;
  continueAt(address);
}

void ScriptHandler::popPosition() {
  cursor = savedCursor.value_or(cursor);
  savedCursor.reset();
}

void ScriptHandler::advanceLines(int count) {
  // Counts from the token or argument read last, not from the next one; a count of 0 thus goes
  // back to its start. At the NUL the walk stops early.
  const char* position = cursor.current;
  for (; count > 0; --count) {
    position = lineEndFrom(position);
    if (!passByte(position, '\n')) break;
  }
  continueAt(position);
}

void ScriptHandler::skipStatement() {
  cursor.current = afterBlanks(cursor.next);
  cursor.next = statementEnd(cursor.current);
}

bool ScriptHandler::peekKeyword(std::string_view lowerCaseWord) {
  // The blanks are passed even when the word turns out to be absent. Only a prefix is compared, so
  // "if" also matches the start of "iffy".
  const char* position = cursor.next = afterBlanks(cursor.next);
  for (const char wanted : lowerCaseWord) {
    if (toLower(*position++) != wanted) return false;
  }
  return true;
}

bool ScriptHandler::passKeyword(std::string_view lowerCaseWord) {
  if (!peekKeyword(lowerCaseWord)) return false;
  continueAt(cursor.next + lowerCaseWord.size());
  return true;
}

bool ScriptHandler::atStatementEnd() const {
  return isLineEnd(*cursor.next) || *cursor.next == ':' || *cursor.next == ';';
}

void ScriptHandler::refuse(const std::string& message) {
  // scriptError doesn't return, so the flag below is set only during an attempt.
  if (!attempting) scriptError(message);
  attemptRefused = true;
}

ScriptHandler::Attempt::Attempt(ScriptHandler& scriptHandler)
    : handler(scriptHandler), token(handler.tokenBuffer), ref(handler.lastRef) {
  handler.attempting = true;
  handler.attemptRefused = false;
}

ScriptHandler::Attempt::~Attempt() {
  // This is cleared outright, not restored, so attempts must not be nested.
  handler.attempting = false;
  handler.tokenBuffer = std::move(token);
  handler.lastRef = ref;
}

void ScriptHandler::scriptError(const std::string& message) const {
  fatalError(" **** Script error, %s [%s] ***\n", message.c_str(), tokenBuffer.c_str());
}

}  // namespace tarvelline
