#include "script/script_positions.h"

#include "base/sjis.h"

namespace tarvelline {
namespace {

constexpr std::string_view kWideTagOpening = "\x81\x79";
constexpr std::string_view kWideTagClosing = "\x81\x7A";

// One statement of a line. The word is a command's name, empty for text.
struct Statement {
  const char* start;  // behind the ':' before it, or at the start of its line
  const char* begin;  // its first byte, behind a label that shares its line
  const char* wordEnd;
  const char* end;
  bool isText;
};

Statement statementFrom(const char* start) {
  Statement statement{.start = start, .begin = afterBlanks(start)};
  if (*statement.begin == '*') {
    const char* label = afterBlanks(statement.begin + 1);
    scanName(label);
    statement.begin = afterBlanks(label);
  }
  statement.end = statementEnd(statement.begin);
  const char* word = statement.begin;
  statement.isText = !isNameStart(*word) && statement.begin != statement.end && *word != ';';
  scanName(word);
  statement.wordEnd = word;
  return statement;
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

// gettag leaves the position behind the last field that it read, or behind the whole tag.
bool inOpeningTag(const Statement& statement, const char* position) {
  const std::string_view text(statement.begin, statement.end);
  if (openingLength(text) == 0 || position < statement.begin) return false;
  size_t close = 0;
  while (close < text.size() && text[close] != ']' && !text.substr(close).starts_with(kWideTagClosing)) {
    close += firstChar(text.substr(close)).size();
  }
  const size_t closing = close == text.size() ? 0 : text[close] == ']' ? 1 : kWideTagClosing.size();
  return position <= afterBlanks(statement.begin + close + closing);
}

bool behindClickMark(const ScriptHandler& script, const Statement& statement, const char* position) {
  for (const char* at = statement.begin; at < statement.end;) {
    const std::string_view character = firstChar({at, statement.end});
    at += character.size();
    const bool isMark = character == "@" || character == "\\" ||
                        (character.size() == 2 && script.isClickChar(character, /*nested=*/true) != ClickMark::kNone);
    if (isMark && sameBoundary(position, at)) return true;
  }
  return false;
}

bool isReturnPositionIn(const ScriptHandler& script, const Statement& statement, const char* position) {
  if (sameBoundary(position, statement.start) || endsStatement(statement, position)) return true;
  if (!statement.isText) return behindArgument(statement, position);
  return inOpeningTag(statement, position) || behindClickMark(script, statement, position);
}

bool isLoopStartIn(const Statement& statement, const char* position) {
  const std::string_view word(statement.begin, statement.wordEnd);
  return lowerCased(word) == "for" && position >= statement.wordEnd && afterBlanks(position) == statement.end;
}

// Tries each statement of the position's line.
template <typename Test>
bool anyStatementOfLine(const ScriptHandler& script, const char* position, Test test) {
  const char* start = script.addressOfLine(script.lineNumberOf(position));
  for (;;) {
    const Statement statement = statementFrom(start);
    if (test(statement)) return true;
    if (*statement.end != ':' || statement.end >= position) return false;
    start = statement.end + 1;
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

bool isReturnPosition(const ScriptHandler& script, const char* position) {
  if (isInDefineSection(script, position)) return false;
  return anyStatementOfLine(
      script, position, [&](const Statement& statement) { return isReturnPositionIn(script, statement, position); });
}

bool isLoopStart(const ScriptHandler& script, const char* position) {
  if (isInDefineSection(script, position)) return false;
  return anyStatementOfLine(script, position,
                            [&](const Statement& statement) { return isLoopStartIn(statement, position); });
}

// The line of the label that follows the define section counts as that label's.
bool isInDefineSection(const ScriptHandler& script, const char* position) {
  const LabelRecord& label = script.labelOfAddress(position);
  const char* first = afterBlanks(position);
  return label.name == "define" && (*first != '*' || first == afterBlanks(label.labelLine));
}

}  // namespace tarvelline
