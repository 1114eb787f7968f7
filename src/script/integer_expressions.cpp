// expression = ['-'] operand {('+' | '-' | '*' | '/' | "mod") operand}
// operand    = '(' expression ')' | term
// term       = '%' term | '?' term {'[' expression ']'} | digits | alias
//
// What does not fit the grammar is no error: the expression ends before it.
#include "script/script_handler.h"

namespace tarvelline {
namespace {

constexpr RefType kIntConstant = kConstant | kIntVariable;

// Only before a blank or a term that is no alias, so that "mode" remains a name.
bool passMod(const char*& position) {
  constexpr std::string_view kMod = "mod";
  if (peekBytes(position, kMod.size()) != kMod) return false;
  const char after = position[kMod.size()];
  if (!isBlank(after) && !isDigit(after) && after != '$' && after != '%' && after != '?') return false;
  position += kMod.size();
  return true;
}

std::optional<Operator> scanOperator(const char*& position) {
  if (passByte(position, '+')) return Operator::kAdd;
  if (passByte(position, '-')) return Operator::kSubtract;
  if (passByte(position, '*')) return Operator::kMultiply;
  if (passByte(position, '/')) return Operator::kDivide;
  if (*position == 'm' && passMod(position)) return Operator::kModulo;
  return std::nullopt;
}

}  // namespace

int ScriptHandler::readIntArg() {
  const char* position = beginArgument();
  tokenBuffer.clear();
  const int value = evalExpression(position);
  cursor.next = passComma(position);
  return value;
}

int ScriptHandler::evalExpression(const char*& position) {
  int left = readFirstOperand(position);
  std::optional<Operation> pending = readOperation(position);
  if (!pending) return left;
  while (const std::optional<Operation> next = readOperation(position)) {
    if (bindsTightly(next->op) && !bindsTightly(pending->op)) {
      pending->operand = applyOperator(pending->operand, next->op, next->operand);
    } else {
      left = applyOperator(left, pending->op, pending->operand);
      pending = next;
    }
  }
  lastRef.type = kIntConstant;
  return applyOperator(left, pending->op, pending->operand);
}

// The next three are inlined because returning an optional through memory costs more than reading most operands.

// The only operand that may have a minus before it: "3 * -2" ends after the 3.
[[gnu::always_inline]] inline int ScriptHandler::readFirstOperand(const char*& position) {
  const char* scan = position = afterBlanks(position);
  const bool negated = passByte(scan, '-');
  const std::optional<int> operand = readOperand(scan);
  if (!operand) return 0;
  position = scan;
  return negated ? wrapped(-int64_t{*operand}) : *operand;
}

// An operator without an operand is left unread.
[[gnu::always_inline]] inline std::optional<ScriptHandler::Operation> ScriptHandler::readOperation(
    const char*& position) {
  const char* scan = position = afterBlanks(position);
  const std::optional<Operator> op = scanOperator(scan);
  if (!op) return std::nullopt;
  const std::optional<int> operand = readOperand(scan);
  if (!operand) return std::nullopt;
  position = scan;
  return Operation{*op, *operand};
}

[[gnu::always_inline]] inline std::optional<int> ScriptHandler::readOperand(const char*& position) {
  position = afterBlanks(position);
  if (!passByte(position, '(')) {
    const int value = parseIntTerm(position);
    if (lastRef.type == kNoRef) return std::nullopt;
    return value;
  }
  const NestingLevel level(*this);
  if (level.tooDeep()) return std::nullopt;
  const int value = evalExpression(position);
  if (!passByte(position, ')')) refuse(") is not found.");
  return value;
}

int ScriptHandler::parseIntTerm(const char*& position) {
  position = afterBlanks(position);
  if (*position == '%') return parseVariable(position, kIntVariable).num;
  if (*position != '?') return parseConstant(position);
  parseArray(position);
  return arrayCell(lastRef, 0);
}

// A name that is no alias is left unread.
int ScriptHandler::parseConstant(const char*& position) {
  const char* end = position;
  int value = 0;
  if (isDigit(*end)) {
    for (; isDigit(*end); ++end) value = wrapped(int64_t{value} * 10 + (*end - '0'));
  } else if (const int* alias = isNameStart(*end) ? numAliases.find(scanName(end)) : nullptr) {
    value = *alias;
  } else {
    lastRef.type = kNoRef;
    return 0;
  }
  // The reference keeps the number of the variable read last, and a store through a constant goes there.
  lastRef.type = kIntConstant;
  position = afterBlanks(end);
  return value;
}

}  // namespace tarvelline
