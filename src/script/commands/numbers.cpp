// Arithmetic and trigonometry on variables.
#include <cmath>
#include <numbers>

#include "script/script_parser.h"

namespace tarvelline {

// The value read is dropped: the read is done for its side effect, which leaves the variable just
// parsed in currentRef().
VariableRef ScriptParser::readIntTarget() {
  scriptHandler.readIntArg();
  return scriptHandler.currentRef();
}

// add target, value: a string is appended.
Result ScriptParser::addCommand() {
  const VariableRef target = scriptHandler.readVariableRef();
  if (target.isString()) {
    scriptHandler.variable(target.varNo).str += scriptHandler.readStr();
    return kGoOn;
  }
  if (!target.isNumber()) parseError("add: no variable.");
  // The old value is taken before the operand is read. With %0 at 5, "add %0, 3" stores 5 + 3 = 8.
  const int value = scriptHandler.valueOfVariable(target);
  scriptHandler.setInt(target, applyOperator(value, Operator::kAdd, scriptHandler.readIntArg()));
  return kGoOn;
}

Result ScriptParser::subCommand() { return calculate(Operator::kSubtract); }
Result ScriptParser::mulCommand() { return calculate(Operator::kMultiply); }
Result ScriptParser::divCommand() { return calculate(Operator::kDivide); }
Result ScriptParser::modCommand() { return calculate(Operator::kModulo); }

// target, operand
Result ScriptParser::calculate(Operator op) {
  const int value = scriptHandler.readIntArg();
  // Copied before the operand is read, because that read replaces the current reference and the
  // result would land in the wrong variable.
  const VariableRef target = scriptHandler.currentRef();
  scriptHandler.setInt(target, applyOperator(value, op, scriptHandler.readIntArg()));
  return kGoOn;
}

Result ScriptParser::incCommand() { return stepVariable(1); }
Result ScriptParser::decCommand() { return stepVariable(-1); }

Result ScriptParser::stepVariable(int step) {
  const int value = scriptHandler.readIntArg();
  // No operand is read here. dec adds -1, so 5 becomes 4.
  scriptHandler.setInt(scriptHandler.currentRef(), applyOperator(value, Operator::kAdd, step));
  return kGoOn;
}

Result ScriptParser::sinCommand() {
  // The lambda picks the double overload of std::sin and, capturing nothing, converts to the plain
  // function pointer that storeFunctionOfAngle() takes.
  return storeFunctionOfAngle([](double angle) { return std::sin(angle); });
}
Result ScriptParser::cosCommand() {
  return storeFunctionOfAngle([](double angle) { return std::cos(angle); });
}
Result ScriptParser::tanCommand() {
  return storeFunctionOfAngle([](double angle) { return std::tan(angle); });
}

// target, degrees: the result is in thousandths. It is truncated, so the order of the factors shows in it.
Result ScriptParser::storeFunctionOfAngle(double (*function)(double)) {
  constexpr double kHalfTurnsPerDegree = 1.0 / 180;
  constexpr double kUnit = 1000;
  const VariableRef target = readIntTarget();
  // The target is already held, so a variable in the angle cannot displace it. For sin, 45 degrees
  // is about 0.7854 radians, and 0.7071 * 1000 is stored as 707.
  const double angle = scriptHandler.readIntArg() * std::numbers::pi * kHalfTurnsPerDegree;
  scriptHandler.setInt(target, truncated(function(angle) * kUnit));
  return kGoOn;
}

}  // namespace tarvelline
