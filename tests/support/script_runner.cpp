/*
 * Drives the script parser token by token, doing itself what the parser leaves unhandled. The
 * constructor writes the script, sets it up and calls restart; run then goes on until something
 * waits or the text ends, gathering text tokens in shown.
 */
#include "support/script_runner.h"

#include <gmock/gmock.h>

#include "base/console.h"
#include "base/sjis.h"
#include "support/console_capture.h"

namespace tarvelline {

ScriptRunner::ScriptRunner(const TempFolder& game, std::string_view source) : ScriptParser(game) {
  game.write("0.txt", "*define\n" + sjisFromUtf8(source));
  if (!setUpScript()) fatalError("the script was not written\n");
  restart();
}

// The texts in shown stay, so a second run adds to them.
void ScriptRunner::restart() {
  scriptHandler.clearScriptState();
  resetDefaults();
  readGlobalVariables();
  clearNestStack();
  jumpToLabel("define");
}

void ScriptRunner::run() {
  // A run that stopped at end left that token in place, and this first fetch moves past it.
  for (fetchToken(); !scriptHandler.atScriptEnd();) {
    if (passToken()) continue;
    const char* start = scriptHandler.statementPos();
    Result result = Parseline();
    if (result == kUnhandled) result = runOwnToken();
    if (hasAny(result, kWait)) return;
    if (hasAny(result, kSkipLine)) scriptHandler.advanceLines(1);
    // The parser has moved on by now, so the position saved before it is needed to fetch the same
    // statement again.
    if (hasAny(result, kReread)) scriptHandler.jumpTo(start);
    if (!hasAny(result, kKeepToken)) fetchToken();
  }
}

Result ScriptRunner::runOwnToken() {
  if (scriptHandler.lastWasText()) {
    shown.push_back(utf8FromSjis(scriptHandler.token()));
    return kGoOn;
  }
  if (commandName() == "end") return kWait;
  if (commandName() != "game") parseError(scriptHandler.token(), "unknown to the runner");
  // There is no jump to *start: the statement after game comes next.
  defineMode = false;
  return kGoOn;
}

std::string ScriptRunner::str(int number) { return utf8FromSjis(scriptHandler.variable(number).str); }

void expectFatal(std::string_view source, const std::string& message) {
  const TempFolder game;
  ScriptRunner runner(game, source);
  constexpr size_t kQuotedLength = 80;
  // Only run happens in the child process, so a failure while setting up isn't taken for the
  // expected one.
  EXPECT_EXIT(runner.run(), kFailureStatus, testing::HasSubstr(message)) << source.substr(0, kQuotedLength);
}

}  // namespace tarvelline
