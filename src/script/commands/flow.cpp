// Jumps, calls and loops, and the stack of open levels that they share.
#include "script/script_parser.h"

namespace tarvelline {

void ScriptParser::jumpToLabel(std::string_view name) { scriptHandler.jumpTo(scriptHandler.seekLabel(name).start); }

void ScriptParser::callLabel(std::string_view name, const char* returnPosition) {
  pushLevel({.kind = NestRecord::Kind::kGosub, .position = returnPosition});
  jumpToLabel(name);
}

void ScriptParser::pushLevel(NestRecord level) {
  if (nestStack.size() >= kMaxNestLevels) parseError("too many gosub and for levels are open");
  nestStack.push_back(std::move(level));
}

NestRecord* ScriptParser::innermost(NestRecord::Kind kind) {
  return !nestStack.empty() && nestStack.back().kind == kind ? &nestStack.back() : nullptr;
}

// goto label
Result ScriptParser::gotoCommand() {
  jumpToLabel(withoutStar(scriptHandler.readLabelToken()));
  return kGoOn;
}

// gosub label
Result ScriptParser::gosubCommand() {
  const std::string_view label = withoutStar(scriptHandler.readLabelToken());
  callLabel(label, scriptHandler.nextPos());
  return kGoOn;
}

// return [label]
Result ScriptParser::returnCommand() {
  if (!currentCall()) parseError("return: not in gosub");
  const NestRecord call = std::move(nestStack.back());
  nestStack.pop_back();
  if (!scriptHandler.atStatementEnd()) return gotoCommand();

  scriptHandler.jumpTo(call.position);
  if (call.beforeText) {
    // Whatever the call showed meanwhile, the line that it came before goes on from where it stood.
    fetchToken();
    textAnnounced = true;
    return kGoOn | kKeepToken;
  }
  if (call.unshownText.empty()) return kGoOn;
  scriptHandler.resumeText(call.unshownText);
  textOffset = 0;
  textResumed = true;
  return kGoOn | kKeepToken;
}

// for %variable = first to limit [step step]: the limit is tested by next, so the body runs at least once.
Result ScriptParser::forCommand() {
  const VariableRef counter = scriptHandler.readVariableRef();
  if (counter.type != kIntVariable) parseError("for: no integer variable.");
  if (!scriptHandler.passKeyword("=")) parseError("for: no =");
  scriptHandler.setInt(counter, scriptHandler.readIntArg());

  if (!scriptHandler.peekKeyword("to")) parseError("for: no to");
  scriptHandler.readLabelToken();
  NestRecord loop{.kind = NestRecord::Kind::kFor, .varNo = counter.varNo, .limit = scriptHandler.readIntArg()};
  if (scriptHandler.peekKeyword("step")) {
    scriptHandler.readLabelToken();
    loop.step = scriptHandler.readIntArg();
  }
  loop.position = scriptHandler.nextPos();
  pushLevel(std::move(loop));
  return kGoOn;
}

Result ScriptParser::nextCommand() {
  const NestRecord* loop = innermost(NestRecord::Kind::kFor);
  if (!loop) parseError("next: not in for loop\n");
  const int& counter = scriptHandler.variable(loop->varNo).num;
  if (!breakPending) scriptHandler.assignNumber(loop->varNo, applyOperator(counter, Operator::kAdd, loop->step));

  if (breakPending || (loop->step >= 0 ? counter > loop->limit : counter < loop->limit)) {
    breakPending = false;
    nestStack.pop_back();
  } else {
    scriptHandler.jumpTo(loop->position);
  }
  return kGoOn;
}

// break [*label]: without a label, passToken passes everything up to the first next.
Result ScriptParser::breakCommand() {
  if (!innermost(NestRecord::Kind::kFor)) parseError("break: not in for loop\n");
  if (scriptHandler.peekKeyword("*")) {
    nestStack.pop_back();
    return gotoCommand();
  }
  breakPending = true;
  return kGoOn;
}

// skip lines: goes no further back than the first label, and no further on than the end.
Result ScriptParser::skipCommand() {
  const int64_t ownLine = scriptHandler.lineNumberOf(scriptHandler.statementPos());
  const int firstLine = scriptHandler.labelOfAddress(scriptHandler.toAddress(0)).lineNo;
  const int line = saturated(ownLine + scriptHandler.readIntArg());
  scriptHandler.jumpTo(scriptHandler.addressOfLine(std::max(line, firstLine)));
  return kGoOn;
}

// defsub name
Result ScriptParser::defsubCommand() {
  subroutines.insert(scriptHandler.readLabelToken());
  return kGoOn;
}

// getparam target, ...: goes on for as long as the caller has arguments, and moves the return position behind them.
Result ScriptParser::getparamCommand() {
  NestRecord* call = currentCall();
  if (!call) parseError("getpapam: not in a subroutine");
  for (bool more = true; more;) {
    const VariableRef target = scriptHandler.readVariableRef();
    scriptHandler.pushPosition(call->position);
    readParameter(target);
    call->position = scriptHandler.nextPos();
    more = scriptHandler.commaFollows();
    scriptHandler.popPosition();
  }
  return kGoOn;
}

void ScriptParser::readParameter(const VariableRef& target) {
  if (hasAny(target.type, kByNumber)) {
    scriptHandler.setInt(target, scriptHandler.readVariableRef().varNo);
  } else if (target.isNumber()) {
    scriptHandler.setInt(target, scriptHandler.readIntArg());
  } else if (target.isString()) {
    scriptHandler.variable(target.varNo).str = scriptHandler.readStr();
  }
}

// textgosub label
Result ScriptParser::textgosubCommand() {
  settings.textGosubLabel = readLabel();
  scriptHandler.textGosub = true;
  return kGoOn;
}

// pretextgosub label
Result ScriptParser::pretextgosubCommand() {
  settings.preTextGosubLabel = readLabel();
  return kGoOn;
}

// loadgosub label
Result ScriptParser::loadgosubCommand() {
  settings.loadGosubLabel = readLabel();
  return kGoOn;
}

}  // namespace tarvelline
