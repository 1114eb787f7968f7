// expression = term {'+' term}
// term       = '"' bytes '"' | '#' six bytes | '$' integer term | '(' term ')' term term | alias | nothing
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/console.h"
#include "script/script_handler.h"

namespace tarvelline {
namespace {

constexpr size_t kColorLength = 7;

// A literal that is not closed ends with its line.
std::string_view scanLiteral(const char*& position) {
  // strcspn() also stops at the NUL that ends the text, so a literal left open on the last line
  // stays inside the buffer.
  const std::string_view literal(position, std::strcspn(position, "\"\n"));
  position += literal.size();
  passByte(position, '"');
  return literal;
}

}  // namespace

const std::string& ScriptHandler::readStr() {
  const char* position = beginArgument();
  tokenBuffer.clear();
  do {
    const std::string_view term = parseStr(position);
    if (tokenBuffer.size() + term.size() > kMaxTokenLength) {
      refuse("readStr: string length exceeds 2048 bytes.");
      break;
    }
    // The term is copied before the next parseStr(), since it is a view of a variable, an alias or
    // the text, not a string of its own.
    tokenBuffer += term;
    position = passComma(position);
  } while (passByte(position, '+'));
  cursor.next = position;
  return tokenBuffer;
}

std::optional<std::string> ScriptHandler::tryReadStr() {
  const char* position = beginArgument();
  std::string joined;
  do {
    // Each term is checked before it is parsed, because parseStr() may refuse it or end the
    // program. cursor.next is set after the last term only, so a failed attempt does not move it
    // past the expression.
    if (!isHarmlessStrTerm(afterBlanks(position))) return std::nullopt;
    joined += parseStr(position);
    if (joined.size() > kMaxTokenLength) return std::nullopt;
    position = passComma(position);
  } while (passByte(position, '+'));
  cursor.next = position;
  return joined;
}

bool ScriptHandler::isHarmlessStrTerm(const char* position) const {
  if (passByte(position, '$')) {
    // Blanks are counted with the signs, so the depth can come out too high but not too low: "$%
    // %1" counts 3 for two signs.
    const size_t indirections = std::strspn(position, "% \t");
    return indirections < NestingLevel::kMaxDepth && position[indirections] != '?';
  }
  if (isNameStart(*position)) return strAliases.find(scanName(position)) != nullptr;
  return *position != '(' && !isDigit(*position);
}

// The result lies in the text, in a variable or in an alias.
std::string_view ScriptHandler::parseStr(const char*& position) {
  position = afterBlanks(position);
  if (*position == '$') return parseVariable(position, kStringVariable).str;

  std::string_view term;
  if (passByte(position, '"')) {
    term = scanLiteral(position);
  } else if (passByte(position, '(')) {
    term = parseLogChoice(position);
  } else if (isNameStart(*position) || isDigit(*position)) {
    term = parseStrAlias(position);
  } else {
    // A color is the '#' and six bytes. Any other byte gives an empty term and stays unread.
    if (*position == '#') term = peekBytes(position, kColorLength);
    position += term.size();
    lastRef.type = kNoRef;
    return term;
  }
  lastRef.type |= kConstant;
  return term;
}

// (file) seen unseen
std::string_view ScriptHandler::parseLogChoice(const char*& position) {
  // The file name and both results may open further parentheses, so the depth is counted to keep
  // the recursion bounded.
  const NestingLevel level(*this);
  if (level.tooDeep()) return {};
  const std::string_view fileName = parseStr(position);
  position = afterBlanks(position);
  if (!passByte(position, ')')) refuse("parseStr: ) is not found.");
  // Both results are parsed whichever is chosen, since position has to end up behind the second.
  const std::string_view seen = parseStr(position);
  const std::string_view unseen = parseStr(position);
  return fileLog.contains(fileName) ? seen : unseen;
}

std::string_view ScriptHandler::parseStrAlias(const char*& position) {
  if (isDigit(*position)) refuse("parseStr: number is not allowed for the first letter of str alias.");
  const std::string_view name = scanName(position);
  if (const std::string* value = strAliases.find(name)) return *value;
  // During an attempt an unknown alias is only flagged; otherwise it ends the program.
  if (attempting) {
    attemptRefused = true;
    return {};
  }
  std::printf("can't find str alias for %s...\n", lowerCased(name).c_str());
  std::exit(kExitFailure);
}

}  // namespace tarvelline
