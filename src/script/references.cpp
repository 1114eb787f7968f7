// Reads references to variables and array elements, and loads and stores through them.
#include "script/script_handler.h"

namespace tarvelline {

VariableRef ScriptHandler::readVariableRef() {
  const char* start = cursor.next;
  const char* position = beginArgument();
  cursor.current = start;
  const bool byNumber = passByte(position, 'i') || passByte(position, 'f');
  if (*position == '%') {
    parseVariable(position, kIntVariable);
  } else if (*position == '$') {
    parseVariable(position, kStringVariable);
  } else if (*position == '?') {
    parseArray(position);
  }
  if (byNumber) lastRef.type |= kByNumber;
  cursor.next = passComma(position);
  return lastRef;
}

// From the '%' or '$' on. Makes the variable the current reference.
VariableData& ScriptHandler::parseVariable(const char*& position, RefType type) {
  const NestingLevel level(*this);
  if (level.tooDeep()) return slots[kGuardSlot];
  lastRef.varNo = slotOf(parseIntTerm(++position));
  lastRef.type = type;
  return slots[lastRef.varNo];
}

// From the '?' on. Makes the element the current reference, declared or not, and gives the number of its subscripts.
size_t ScriptHandler::parseArray(const char*& position) {
  const NestingLevel level(*this);
  if (level.tooDeep()) return 0;
  VariableRef element{.type = kArrayElement, .varNo = parseIntTerm(++position)};
  size_t count = 0;
  for (position = afterBlanks(position); passByte(position, '['); ++count) {
    if (count == element.index.size()) {
      refuse("parseArray: too many dimensions.");
      break;
    }
    element.index[count] = evalExpression(position);
    if (!passByte(position, ']')) refuse("parseArray: no ']' is found.");
  }
  lastRef = element;
  return count;
}

void ScriptHandler::declareArray() {
  cursor.current = cursor.next;
  const char* position = afterBlanks(cursor.next);
  // Any byte does for the '?', but the line must not be over.
  if (isLineEnd(*position)) scriptError("declareArray: no array is given.");
  const size_t dimensions = parseArray(position);
  if (!arrayList.declare(lastRef.varNo, std::span(lastRef.index).first(dimensions))) {
    scriptError("declareArray: the size is out of range.");
  }
  cursor.next = position;
}

// The offset moves along the last dimension, and never into the next row.
int& ScriptHandler::arrayCell(const VariableRef& element, int offset) {
  const auto refused = [this](const char* message) -> int& {
    refuse(message);
    return refusedCell = 0;
  };
  ArrayVariable* array = arrayList.find(element.varNo);
  if (!array) return refused("Array No. is not declared.");
  const std::vector<int>& sizes = array->dim;
  size_t place = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (!inRange(element.index[i], 0, sizes[i] - 1)) return refused("dim[i] <= array.dim[i].");
    place = place * sizes[i] + element.index[i];
  }
  if (sizes.empty() || !inRange(int64_t{element.index[sizes.size() - 1]} + offset, 0, sizes.back() - 1)) {
    return refused("dim[i-1] <= array.dim[i-1] + offset.");
  }
  return array->data[place + offset];
}

int ScriptHandler::valueOfVariable(const VariableRef& source) {
  if (source.type == kIntVariable) return variable(source.varNo).num;
  return source.type == kArrayElement ? arrayCell(source, 0) : 0;
}

void ScriptHandler::setInt(const VariableRef& target, int value, int offset) {
  if (hasAny(target.type, kIntVariable)) {
    assignNumber(slotOf(int64_t{target.varNo} + offset), value);
  } else if (hasAny(target.type, kArrayElement)) {
    arrayCell(target, offset) = value;
  } else {
    scriptError("setInt: no variables.");
  }
}

// A value beyond the variable's limits is refused, not clamped.
void ScriptHandler::assignNumber(int number, int value) {
  VariableData& slot = variable(number);
  if (!slot.limited || inRange(value, slot.lower, slot.upper)) slot.num = value;
}

}  // namespace tarvelline
