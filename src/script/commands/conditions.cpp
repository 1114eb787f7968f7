// if and notif, and the conditions that they test.
#include "script/script_parser.h"

namespace tarvelline {
namespace {

// For which orders of its operands an operator holds.
struct Comparison {
  std::string_view sign;
  bool ifLess;
  bool ifEqual;
  bool ifGreater;

  bool holds(int left, int right) const {
    if (left == right) return ifEqual;
    return left < right ? ifLess : ifGreater;
  }
};

// The longer signs come first.
constexpr Comparison kComparisons[] = {
    {">=", false, true, true}, {"<=", true, true, false}, {"==", false, true, false}, {"!=", true, false, true},
    {"<>", true, false, true}, {"<", true, false, false}, {">", false, false, true},  {"=", false, true, false},
};

const Comparison* readSign(ScriptHandler& script) {
  for (const Comparison& comparison : kComparisons) {
    if (*script.nextPos() == comparison.sign.front() && script.passKeyword(comparison.sign)) return &comparison;
  }
  return nullptr;
}

}  // namespace

// if condition [& condition ...] statements
Result ScriptParser::ifCommand() { return requireConditions(/*wanted=*/true); }

// notif condition [& condition ...] statements: none of the conditions may hold.
Result ScriptParser::notifCommand() { return requireConditions(/*wanted=*/false); }

Result ScriptParser::requireConditions(bool wanted) {
  bool met = readCondition() == wanted;
  while (scriptHandler.peekKeyword("&")) {
    while (*scriptHandler.nextPos() == '&') scriptHandler.passKeyword("&");
    met &= readCondition() == wanted;
  }
  return met ? kGoOn : kSkipLine;
}

bool ScriptParser::readCondition() {
  if (scriptHandler.peekKeyword("fchk")) return scriptHandler.fileLog.contains(readLogName());
  if (scriptHandler.peekKeyword("lchk")) return scriptHandler.labelLog.contains(withoutStar(readLogName()));
  return readComparison();
}

// Passes the fchk or lchk and gives its operand.
const std::string& ScriptParser::readLogName() {
  scriptHandler.readLabelToken();
  return scriptHandler.peekKeyword("*") ? scriptHandler.readLabelToken() : scriptHandler.readStr();
}

// A left side that is no number is read again, as a string. Without a sign the condition is false.
bool ScriptParser::readComparison() {
  const int number = scriptHandler.readIntArg();
  if (hasAny(scriptHandler.currentRef().type, kIntVariable | kArrayElement)) {
    const Comparison* comparison = readSign(scriptHandler);
    return comparison && comparison->holds(number, scriptHandler.readIntArg());
  }
  scriptHandler.continueAt(scriptHandler.currentPos());
  const std::string text = scriptHandler.readStr();
  const Comparison* comparison = readSign(scriptHandler);
  return comparison && comparison->holds(text.compare(scriptHandler.readStr()), 0);
}

}  // namespace tarvelline
