// Cuts the script into tokens: commands, labels, comments, marks, and text with its variables filled in.
#include "base/console.h"
#include "base/sjis.h"
#include "script/script_handler.h"
#include "script/wide_number.h"

namespace tarvelline {
namespace {

constexpr size_t kWideCharLength = 2;

constexpr bool isMark(char c) { return c == '\n' || c == ':' || c == '~'; }
constexpr bool isWaitSign(char c) { return c == '@' || c == '\\'; }
constexpr bool isReferenceSign(char c) { return c == '%' || c == '?' || c == '$'; }

constexpr bool startsText(char c) {
  constexpr std::string_view kSigns = "@\\/%?$[(!#,\"`";
  constexpr uint8_t kLastAscii = 0x7F;
  return static_cast<uint8_t>(c) > kLastAscii || isDigit(c) || kSigns.find(c) != std::string_view::npos;
}

// The NUL counts as a start, so skipping unknown characters in readToken() ends with the text at
// the latest.
constexpr bool startsToken(char c) {
  return isNameStart(c) || isMark(c) || c == '*' || c == ';' || c == '\0' || startsText(c);
}

}  // namespace

void ScriptHandler::readToken() {
  const char* position = beginArgument();
  jumpTo(cursor.next);
  tokenBuffer.clear();
  command.clear();
  textToken = false;
  markRead(position);
  for (; !startsToken(*position); ++position) {
    printError("readToken: skip unknown heading character %c (%x)\n", *position, static_cast<uint8_t>(*position));
  }
  cursor.next = passComma(scanToken(position));
}

const char* ScriptHandler::scanToken(const char* position) {
  if (isNameStart(*position)) {
    position = scanWord(position);
    command = tokenBuffer;
    return position;
  }
  if (isMark(*position)) {
    // Marked for the second time, so it counts as read: only words and text can stop a skip.
    markRead(position);
    addStringBuffer(*position);
    return position + 1;
  }
  if (*position == ';') {
    const char* end = lineEndFrom(position);
    // The token takes in the newline, but the returned address is still on it, so the newline
    // comes again as a token of its own.
    appendToToken({position, *end == '\n' ? end + 1 : end});
    return end;
  }
  if (*position == '*') return scanWord(position);
  if (*position == '\0') return position;
  textToken = true;
  return scanText(position);
}

const char* ScriptHandler::scanText(const char* position) {
  bool escaped = false;  // a '_' disarms the click waits up to the next one-byte character
  while (!isLineEnd(*position)) {
    const char first = *position;
    // Decided before scanTextChar() moves on but obeyed after it, so the character that waits is
    // the last of its token. Four bytes are peeked because isClickChar() also looks at the
    // following character.
    const bool stops = textGosub && !escaped && (isWaitSign(first) || isLeadByte(first)) &&
                       isClickChar(peekBytes(position, 2 * kWideCharLength)) != ClickMark::kNone;
    position = afterBlanks(scanTextChar(position));
    if (stops) return position;
    // After '_' a two-byte character leaves escaped set, and a following '@' is taken without a
    // stop and clears it.
    if (!isLeadByte(first) && !isReferenceSign(first)) escaped = first == '_';
  }
  // With textGosub and linePage both set, the newline is left to become the next token; otherwise
  // it closes this one.
  if (*position == '\0' || (textGosub && linePage)) return position;
  markRead(position);
  addStringBuffer('\n');
  return position + 1;
}

const char* ScriptHandler::scanTextChar(const char* position) {
  const char first = *position;
  if (first == '$') {
    appendToToken(parseVariable(position, kStringVariable).str);
  } else if (isReferenceSign(first)) {
    appendToToken(formatWideNumber(parseIntTerm(position)));
  } else {
    addStringBuffer(*position++);
    // The second byte is taken along unseen, since in Shift_JIS it may equal a sign: 表 is 95 5C,
    // and 5C is a backslash.
    if (isLeadByte(first) && !isLineEnd(*position)) addStringBuffer(*position++);
    // One-byte characters are shown in pairs, and a blank may complete a digit's pair.
    if (isDigit(first) && isBlank(*position) && tokenBuffer.size() % 2 == 1) addStringBuffer(' ');
  }
  return position;
}

// A name in lower case, with the '*' that may stand before it.
const char* ScriptHandler::scanWord(const char* position) {
  if (passByte(position, '*')) {
    addStringBuffer('*');
    position = afterBlanks(position);
  }
  for (const char c : scanName(position)) addStringBuffer(toLower(c));
  return position;
}

const std::string& ScriptHandler::readLabelToken() {
  const char* position = beginArgument();
  tokenBuffer.clear();
  if (*position == '$') {
    // A label out of a variable is taken byte for byte, whereas a written one goes through
    // scanWord(), which lowers its case and drops blanks after the '*'.
    appendToToken(parseVariable(position, kStringVariable).str);
  } else if (*position == '*' || isNameStart(*position)) {
    position = scanWord(position);
  }
  cursor.next = passComma(position);
  return tokenBuffer;
}

void ScriptHandler::markRead(const char* position) {
  if (!savedCursor) readMarks.markRead(toOffset(position));
}

void ScriptHandler::addStringBuffer(char byte) {
  if (tokenBuffer.size() >= kMaxTokenLength) return refuse("addStringBuffer: string exceeds 2048.");
  tokenBuffer.push_back(byte);
}

void ScriptHandler::appendToToken(std::string_view bytes) {
  for (const char byte : bytes) addStringBuffer(byte);
}

void ScriptHandler::addBeforeLineEnd(char byte) {
  // The newline changes places with the new byte and is then added again: "ab\n" and 'c' give
  // "abc\n".
  if (tokenBuffer.ends_with('\n')) std::swap(tokenBuffer.back(), byte);
  addStringBuffer(byte);
}

void ScriptHandler::resumeText(std::string_view text) {
  tokenBuffer = text;
  command.clear();
  textToken = true;
  readMarks.alreadyRead = true;
}

ClickMark ScriptHandler::isClickChar(std::string_view text, bool nested) const {
  if (!text.empty() && isWaitSign(text.front())) return ClickMark::kWaitSign;
  // Steps by whole two-byte characters, so the second half of one mark and the first half of the
  // next cannot match together.
  for (size_t i = 0; i + kWideCharLength <= clickChars.size(); i += kWideCharLength) {
    if (!text.starts_with(std::string_view(clickChars).substr(i, kWideCharLength))) continue;
    // Of a run of click marks only the last one waits.
    const bool endsRun = nested || isClickChar(text.substr(kWideCharLength), /*nested=*/true) == ClickMark::kNone;
    // The nested call ignores what follows it, so one character of look-ahead decides. If marks A
    // and B are both listed, "AB" waits at B; before '@' a mark does not wait either, because the
    // '@' does.
    return endsRun ? ClickMark::kClickChar : ClickMark::kNone;
  }
  return ClickMark::kNone;
}

}  // namespace tarvelline
