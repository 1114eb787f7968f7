// Runs the script, statement after statement, until one of them has to wait.
#include "base/console.h"
#include "base/strings.h"
#include "runtime/tarvelline_label.h"

namespace tarvelline {
namespace {

// A script that never waits must not keep the window from closing, however many or however slow its statements are.
constexpr int kStatementsPerTurn = 10'000;
constexpr int kLongestTurn = 5;  // ms

// A command such as v12 or dv7 plays the sound file of that number.
struct SoundShortcut {
  std::string_view prefix;
  std::string_view folder;
  Channel channel;
};
constexpr SoundShortcut kSoundShortcuts[] = {{"v", "wav/", kWaveChannel}, {"dv", "voice/", kVoiceChannel}};

}  // namespace

void TarvellineLabel::executeLabel() {
  const Ticks start = timers.ticks();
  for (int count = 0; count < kStatementsPerTurn && timers.ticksSince(start) < kLongestTurn; ++count) {
    if (passToken()) continue;

    const char* statement = scriptHandler.statementPos();
    const Result result = runStatement();
    if (hasAny(result, kSkipLine)) scriptHandler.advanceLines(1);
    if (hasAny(result, kReread)) scriptHandler.jumpTo(statement);
    if (!hasAny(result, kKeepToken)) fetchToken();
    if (hasAny(result, kWait)) return;
  }
  yieldToEvents();
}

Result TarvellineLabel::runStatement() {
  if (scriptHandler.atScriptEnd()) {
    printError(" ***** End *****\n");
    return endCommand();
  }
  if (pace.skipMode && settings.readSkipOn && readSkipMode && !scriptHandler.wasAlreadyRead()) pace.skipMode = false;

  const Result result = Parseline();
  return result == kUnhandled ? runLine() : result;
}

Result TarvellineLabel::runLine() {
  if (scriptHandler.lastWasText()) {
    if (defineMode) parseError("text cannot be displayed in define section.");
    return showTextLine();
  }
  const auto* command = commands().find(commandName());
  return command ? (this->*command->handler)() : runUnlistedCommand();
}

Result TarvellineLabel::runUnlistedCommand() {
  for (const SoundShortcut& shortcut : kSoundShortcuts) {
    std::string_view number = scriptHandler.token();
    if (!skipPrefix(number, shortcut.prefix) || number.empty() || !isDigit(number.front())) continue;
    const std::string name = std::string(shortcut.folder).append(number).append(".wav");
    audio.startSound(name, kSoundEffect, Repeat::kOnce, shortcut.channel);
    return kGoOn;
  }
  printError(" command [%s] is not supported yet!!\n", scriptHandler.token().c_str());
  scriptHandler.skipStatement();
  return kGoOn;
}

// The script goes on as soon as the event loop has looked at the input.
Result TarvellineLabel::yieldToEvents() {
  timers.wake();
  return kWait;
}

// For a jump that comes from outside the script: nothing of the statement that it interrupts may linger.
void TarvellineLabel::abandonStatement() {
  if (waitingFor(kEffectWait)) abandonEffect();
  dropWait();
  breakPending = false;
  forgetTextLine();
  selection = {};
  buttons.removeChoiceButtons();
}

}  // namespace tarvelline
