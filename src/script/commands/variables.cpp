// Declares arrays, limits and aliases, and gives variables their values.
#include <ctime>
#include <limits>

#include "script/script_parser.h"

namespace tarvelline {
namespace {

std::tm localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

// movl target, value, ...
Result ScriptParser::movlCommand() { return moveValues(std::numeric_limits<int>::max()); }

// mov target, value, ...: further numbers go to the variables or the elements after the target.
Result ScriptParser::moveValues(int count) {
  const VariableRef target = scriptHandler.readVariableRef();
  if (target.isString()) {
    scriptHandler.variable(target.varNo).str = scriptHandler.readStr();
    return kGoOn;
  }
  if (!target.isNumber()) parseError("mov: no variable");
  for (int i = 0; i < count && scriptHandler.commaFollows(); ++i) {
    scriptHandler.setInt(target, scriptHandler.readIntArg(), i);
  }
  return kGoOn;
}

// dim ?array[highest]...
Result ScriptParser::dimCommand() {
  scriptHandler.declareArray();
  return kGoOn;
}

// intlimit number, lower, upper: the present value stays, even outside the limits.
Result ScriptParser::intlimitCommand() {
  VariableData& variable = scriptHandler.variable(scriptHandler.readIntArg());
  variable.limited = true;
  variable.lower = scriptHandler.readIntArg();
  variable.upper = scriptHandler.readIntArg();
  return kGoOn;
}

// numalias name, number
Result ScriptParser::numaliasCommand() {
  const std::string name = scriptHandler.readLabelToken();
  scriptHandler.numAliases.define(name, scriptHandler.readIntArg());
  return kGoOn;
}

// stralias name, string
Result ScriptParser::straliasCommand() {
  const std::string name = scriptHandler.readLabelToken();
  scriptHandler.strAliases.define(name, scriptHandler.readStr());
  return kGoOn;
}

// date year, month, day: the year has two digits.
Result ScriptParser::dateCommand() {
  constexpr int kCentury = 100;
  const std::tm now = localNow();
  for (const int value : {now.tm_year % kCentury, now.tm_mon + 1, now.tm_mday}) {
    scriptHandler.setInt(readIntTarget(), value);
  }
  return kGoOn;
}

// time hour, minute, second
Result ScriptParser::timeCommand() {
  const std::tm now = localNow();
  for (const int value : {now.tm_hour, now.tm_min, now.tm_sec}) {
    scriptHandler.setInt(scriptHandler.readVariableRef(), value);
  }
  return kGoOn;
}

}  // namespace tarvelline
