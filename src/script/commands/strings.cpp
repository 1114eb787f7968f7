// Measures, compares and cuts strings, and converts between strings and numbers. All lengths are in bytes.
#include "script/script_parser.h"
#include "script/wide_number.h"

namespace tarvelline {

// cmp target, first, second: gives -1, 0 or 1.
Result ScriptParser::cmpCommand() {
  const VariableRef target = readIntTarget();
  const std::string first = scriptHandler.readStr();
  scriptHandler.setInt(target, std::clamp(first.compare(scriptHandler.readStr()), -1, 1));
  return kGoOn;
}

// len target, string
Result ScriptParser::lenCommand() {
  const VariableRef target = readIntTarget();
  scriptHandler.setInt(target, static_cast<int>(scriptHandler.readStr().size()));
  return kGoOn;
}

// mid $target, string, start, length: a negative start or length counts as beyond the end.
Result ScriptParser::midCommand() {
  scriptHandler.readStr();
  if (!scriptHandler.currentRef().isString()) parseError("mid: no string variable");
  std::string& target = scriptHandler.variable(scriptHandler.currentRef().varNo).str;
  const std::string source = scriptHandler.readStr();
  const auto start = static_cast<size_t>(scriptHandler.readIntArg());
  const auto length = static_cast<size_t>(scriptHandler.readIntArg());
  target = source.substr(std::min(start, source.size()), length);
  return kGoOn;
}

std::string& ScriptParser::readItoaTarget() {
  const VariableRef target = scriptHandler.readVariableRef();
  if (!target.isString()) parseError("itoa: no string variable.");
  return scriptHandler.variable(target.varNo).str;
}

// itoa $target, number
Result ScriptParser::itoaCommand() {
  std::string& target = readItoaTarget();
  target = std::to_string(scriptHandler.readIntArg());
  return kGoOn;
}

// itoa2 $target, number: in full-width digits.
Result ScriptParser::itoa2Command() {
  std::string& target = readItoaTarget();
  target = formatWideNumber(scriptHandler.readIntArg());
  return kGoOn;
}

// atoi target, string
Result ScriptParser::atoiCommand() {
  const VariableRef target = readIntTarget();
  scriptHandler.setInt(target, leadingInt(scriptHandler.readStr()));
  return kGoOn;
}

}  // namespace tarvelline
