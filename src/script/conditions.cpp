// The conditions of if and notif, and where their reading ends: the statement that they guard begins there.
#include "script/script_handler.h"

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

bool ScriptHandler::conditionsHold(bool wanted) {
  bool met = readCondition() == wanted;
  while (peekKeyword("&")) {
    while (*nextPos() == '&') passKeyword("&");
    met &= readCondition() == wanted;
  }
  return met;
}

bool ScriptHandler::readCondition() {
  if (peekKeyword("fchk")) return fileLog.contains(readLogName());
  if (peekKeyword("lchk")) return labelLog.contains(withoutStar(readLogName()));
  return readComparison();
}

// Passes the fchk or lchk and gives its operand.
const std::string& ScriptHandler::readLogName() {
  readLabelToken();
  return peekKeyword("*") ? readLabelToken() : readStr();
}

// A left side that is no number is read again, as a string. Without a sign the condition is false.
bool ScriptHandler::readComparison() {
  const int number = readIntArg();
  if (hasAny(lastRef.type, kIntVariable | kArrayElement)) {
    const Comparison* comparison = readSign(*this);
    return comparison && comparison->holds(number, readIntArg());
  }
  continueAt(currentPos());
  const std::string text = readStr();
  const Comparison* comparison = readSign(*this);
  return comparison && comparison->holds(text.compare(readStr()), 0);
}

}  // namespace tarvelline
