#include "script/script_positions.h"

#include "base/sjis.h"

namespace tarvelline {
namespace {

constexpr std::string_view kWideTagOpening = "\x81\x79";
constexpr std::string_view kWideTagClosing = "\x81\x7A";

// One statement of a line. The word is a command's name, empty for text.
struct Statement {
  const char* start;  // behind the ':' before it or the conditions that it depends on, or at the start of its line
  const char* begin;  // its first byte, behind a label that shares its line
  const char* wordEnd;
  const char* end;
  bool isText;

  // As the game looks it up: a leading '_' only passes over a user command of the same name.
  std::string command() const {
    const std::string_view word(begin, wordEnd);
    return lowerCased(word.substr(word.starts_with('_') ? 1 : 0));
  }
  bool isConditional() const {
    const std::string name = command();
    return name == "if" || name == "notif";
  }
};

// A '~' before a statement is a mark of its own. A text, once begun, runs to the end of its line.
Statement statementFrom(const char* start) {
  Statement statement{.start = start, .begin = afterBlanks(start)};
  if (*statement.begin == '*') {
    const char* label = afterBlanks(statement.begin + 1);
    scanName(label);
    statement.begin = afterBlanks(label);
  }
  while (*statement.begin == '~') statement.begin = afterBlanks(statement.begin + 1);
  statement.end = statementEnd(statement.begin);
  const char* word = statement.begin;
  statement.isText = !isNameStart(*word) && statement.begin != statement.end && *word != ';';
  if (statement.isText) statement.end = lineEndFrom(statement.begin);
  scanName(word);
  statement.wordEnd = word;
  return statement;
}

// The statement that runs when the conditions hold begins where the game's own reading of them ends.
Statement statementBehindConditions(ScriptHandler& script, const Statement& conditional) {
  const ScriptHandler::Attempt attempt(script);
  script.pushPosition(conditional.wordEnd);
  script.conditionsHold(/*wanted=*/true);
  const char* behind = script.nextPos();
  script.popPosition();
  return statementFrom(behind);
}

// A position stands at a boundary when only blanks lie between the boundary and it.
bool sameBoundary(const char* position, const char* boundary) {
  return position >= boundary && afterBlanks(boundary) == afterBlanks(position);
}

bool endsStatement(const Statement& statement, const char* position) {
  return position >= statement.begin && afterBlanks(position) == statement.end;
}

bool behindArgument(const Statement& statement, const char* position) {
  if (sameBoundary(position, statement.wordEnd)) return true;
  bool inQuotes = false;
  for (const char* byte = statement.wordEnd; byte < statement.end; ++byte) {
    if (*byte == '"') inQuotes = !inQuotes;
    if (!inQuotes && *byte == ',' && sameBoundary(position, byte + 1)) return true;
  }
  return false;
}

size_t openingLength(std::string_view text) {
  if (text.starts_with('[')) return 1;
  return text.starts_with(kWideTagOpening) ? kWideTagOpening.size() : 0;
}

// In the tag that the text from here opens with. gettag leaves the position behind the last field that it read, or
// behind the whole tag.
bool inTagAt(const char* from, const char* end, const char* position) {
  const char* tag = afterBlanks(from);
  const std::string_view text(tag, end);
  if (openingLength(text) == 0 || position < tag) return false;
  size_t close = 0;
  while (close < text.size() && text[close] != ']' && !text.substr(close).starts_with(kWideTagClosing)) {
    close += firstChar(text.substr(close)).size();
  }
  const size_t closing = close == text.size() ? 0 : text[close] == ']' ? 1 : kWideTagClosing.size();
  return position <= afterBlanks(tag + close + closing);
}

bool inOpeningTag(const Statement& statement, const char* position) {
  return inTagAt(statement.begin, statement.end, position);
}

// Where the rest of a text begins after the text routine's call at a click mark, and where the pretext routine that
// the rest then calls leaves it when it takes the rest's tag.
bool behindClickMark(const ScriptHandler& script, const Statement& statement, const char* position) {
  for (const char* at = statement.begin; at < statement.end;) {
    const std::string_view character = firstChar({at, statement.end});
    at += character.size();
    const bool isMark = character == "@" || character == "\\" ||
                        (character.size() == 2 && script.isClickChar(character, /*nested=*/true) != ClickMark::kNone);
    if (isMark && (sameBoundary(position, at) || inTagAt(at, statement.end, position))) return true;
  }
  return false;
}

bool isReturnPositionIn(const ScriptHandler& script, const Statement& statement, const char* position) {
  if (sameBoundary(position, statement.start) || endsStatement(statement, position)) return true;
  if (!statement.isText) return behindArgument(statement, position);
  return inOpeningTag(statement, position) || behindClickMark(script, statement, position);
}

// Outside its strings, and before a comment that ends the line.
const char* lastTildeIn(const Statement& statement, const char* before) {
  const char* last = nullptr;
  bool inQuotes = false;
  for (const char* byte = statement.start; byte < std::min(statement.end, before); ++byte) {
    if (*byte == '"') inQuotes = !inQuotes;
    if (!inQuotes && *byte == '~') last = byte + 1;
  }
  return last;
}

// The last '~' that stands between the statements of a line before the position.
const char* lastTildeOfLine(const ScriptHandler& script, int line, const char* before) {
  const char* last = nullptr;
  for (const char* start = script.addressOfLine(line);;) {
    const Statement statement = statementFrom(start);
    if (const char* tilde = lastTildeIn(statement, statement.isText ? statement.begin : before)) last = tilde;
    if (*statement.end != ':' || statement.end >= before) return last;
    start = statement.end + 1;
  }
}

bool isLoopStartIn(const Statement& statement, const char* position) {
  return statement.command() == "for" && position >= statement.wordEnd && afterBlanks(position) == statement.end;
}

// A text line begins here, or its pretext routine has passed this far into its opening tag.
bool isTextStartIn(const Statement& statement, const char* position) {
  return statement.isText && (sameBoundary(position, statement.start) || inOpeningTag(statement, position));
}

// Tries each statement of the position's line, and the statement behind the conditions of each if and notif.
template <typename Test>
bool anyStatementOfLine(ScriptHandler& script, const char* position, Test test) {
  const char* start = script.addressOfLine(script.lineNumberOf(position));
  for (;;) {
    Statement statement = statementFrom(start);
    if (test(statement)) return true;
    const char* end = statement.end;
    while (statement.isConditional() && position > statement.wordEnd) {
      statement = statementBehindConditions(script, statement);
      if (test(statement)) return true;
    }
    if (*end != ':' || end >= position) return false;
    start = end + 1;
  }
}

}  // namespace

const char* statementEnd(const char* position) {
  bool inQuotes = false;
  for (; !isLineEnd(*position); ++position) {
    if (*position == '"') inQuotes = !inQuotes;
    if (!inQuotes && (*position == ':' || *position == ';')) break;
    if (!isLeadByte(*position)) continue;
    if (!inQuotes) return lineEndFrom(position);
    if (!isLineEnd(position[1])) ++position;
  }
  return position;
}

bool isReturnPosition(ScriptHandler& script, const char* position) {
  if (isInDefineSection(script, position)) return false;
  if (isLineEnd(*afterBlanks(position))) return true;
  return anyStatementOfLine(
      script, position, [&](const Statement& statement) { return isReturnPositionIn(script, statement, position); });
}

bool isLoopStart(ScriptHandler& script, const char* position) {
  if (isInDefineSection(script, position)) return false;
  return anyStatementOfLine(script, position,
                            [&](const Statement& statement) { return isLoopStartIn(statement, position); });
}

bool isTextStart(ScriptHandler& script, const char* position) {
  return anyStatementOfLine(script, position,
                            [&](const Statement& statement) { return isTextStartIn(statement, position); });
}

bool isRestOfText(ScriptHandler& script, const char* position) {
  return anyStatementOfLine(script, position, [&](const Statement& statement) {
    return statement.isText && behindClickMark(script, statement, position);
  });
}

const char* outerStatementStart(const ScriptHandler& script, const char* position) {
  for (const char* start = script.addressOfLine(script.lineNumberOf(position));;) {
    const Statement statement = statementFrom(start);
    if (*statement.end != ':' || statement.end >= position) return start;
    start = statement.end + 1;
  }
}

bool isStatementStart(ScriptHandler& script, const char* position) {
  return anyStatementOfLine(script, position,
                            [&](const Statement& statement) { return sameBoundary(position, statement.start); });
}

const char* lastTildeMark(const ScriptHandler& script, std::span<const char* const> places) {
  for (size_t i = 0; i < places.size(); ++i) {
    const char* place = places[i];
    const char* labelLine = script.labelOfAddress(place).labelLine;
    const int first = i + 1 == places.size() || !labelLine ? 0 : script.lineNumberOf(labelLine);
    for (int line = script.lineNumberOf(place); line >= first; --line) {
      if (const char* tilde = lastTildeOfLine(script, line, place)) return tilde;
    }
  }
  return nullptr;
}

// The line of the label that follows the define section counts as that label's.
bool isInDefineSection(const ScriptHandler& script, const char* position) {
  const LabelRecord& label = script.labelOfAddress(position);
  const char* first = afterBlanks(position);
  return label.name == "define" && (*first != '*' || first == afterBlanks(label.labelLine));
}

}  // namespace tarvelline
