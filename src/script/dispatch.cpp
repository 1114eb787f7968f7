// The parser's share of the script step: from one token to the next, and from a command's name to its handler.
#include "script/script_parser.h"

namespace tarvelline {

// The two text flags are reset for every token, but textOffset only for text. In a line page mode
// the text also gets its closing mark here, before anything processes it.
void ScriptParser::fetchToken() {
  scriptHandler.readToken();
  textResumed = false;
  textAnnounced = false;
  if (!scriptHandler.lastWasText()) return;
  textOffset = 0;
  if (settings.linePageMode == LinePageMode::kOff) return;
  const bool turnsPage =
      settings.linePageMode == LinePageMode::kEveryLine || sentenceLayout.linesLeft() <= settings.pageLineLimit;
  scriptHandler.addBeforeLineEnd(turnsPage ? '\\' : '@');
}

// True means that the token was passed over and the next one is already fetched, so the caller can
// ask again. False leaves the token to be run.
bool ScriptParser::passToken() {
  // Text yields an empty mark, so a line of text that begins with '~' is not taken for a jump
  // mark.
  const std::string_view mark = scriptHandler.lastWasText() ? std::string_view() : scriptHandler.token();
  if (mark.starts_with('~')) {
    // Tested before breakPending, so marks are recorded even while a loop is being left.
    tildeMark = scriptHandler.nextPos();
  } else if (!breakPending || commandName() == "next" || scriptHandler.atScriptEnd()) {
    return false;
  } else if (scriptHandler.commandToken().empty()) {
    // Labels skipped on the way to "next" still enter the log.
    scriptHandler.logPassedLabel();
  } else {
    scriptHandler.skipStatement();
  }
  fetchToken();
  return true;
}

Result ScriptParser::Parseline() {
  if (scriptHandler.lastWasText() || scriptHandler.atScriptEnd()) return kUnhandled;
  const std::string& word = scriptHandler.commandToken();
  if (word.empty()) {
    scriptHandler.logPassedLabel();
    return kGoOn;
  }
  // A leading '_' reaches the command that a subroutine of the same name hides.
  if (!subroutines.empty() && !word.starts_with('_') && subroutines.contains(word)) {
    callLabel(word, scriptHandler.nextPos());
    return kGoOn;
  }
  // commandName() drops the underscore, so "_add" finds add here although it bypassed the
  // subroutines.
  const GeneralCommand* command = generalCommands().find(commandName());
  return command ? runGeneralCommand(*command) : kUnhandled;
}

// Outside the define section only kAnywhere commands run. Both refusals rely on parseError() not
// returning, as no Result follows them.
Result ScriptParser::runGeneralCommand(const GeneralCommand& command) {
  constexpr const char* kReason = "not in the define section";
  if (defineMode || command.scope == Scope::kAnywhere) return (this->*command.handler)();
  if (command.scope == Scope::kDefineQuotingToken) parseError(scriptHandler.token(), kReason);
  parseError(command.refusal ? command.refusal : std::string(command.name) + ": " + kReason);
}

std::string_view ScriptParser::commandName() const {
  const std::string_view word = scriptHandler.commandToken();
  // Only one underscore is dropped: "__add" becomes "_add".
  return word.substr(word.starts_with('_') ? 1 : 0);
}

}  // namespace tarvelline
