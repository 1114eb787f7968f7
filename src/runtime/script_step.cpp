// Runs the script, statement after statement, until one of them has to wait.
#include "base/console.h"
#include "base/strings.h"
#include "runtime/tarvelline_label.h"

namespace tarvelline {
namespace {

// A script that never waits must not keep the window from closing, however many or however slow its statements are.
constexpr int kStatementsPerTurn = 10'000;
constexpr int kLongestTurn = 5;  // ms
constexpr int kQuickStatementsBetweenLooks = 256;

// Tells the step when its turn is over. A look at the clock costs about as much as a statement on numbers, so the
// clock is read after every statement that may take long and after every kQuickStatementsBetweenLooks of the others.
class Turn {
 public:
  explicit Turn(const Timers& time) : timers(time), start(time.ticks()) {}

  // Before each statement.
  bool goesOn() {
    if (statements > 0 && statements % kQuickStatementsBetweenLooks == 0) lookDue = true;
    if (lookDue && timers.ticksSince(start) >= kLongestTurn) return false;
    lookDue = false;
    return statements++ < kStatementsPerTurn;
  }

  void mayHaveBeenSlow() { lookDue = true; }

 private:
  const Timers& timers;
  const Ticks start;
  int statements = 0;
  bool lookDue = false;
};

// A command such as v12 or dv7 plays the sound file of that number.
struct SoundShortcut {
  std::string_view prefix;
  std::string_view folder;
  Channel channel;
};
constexpr SoundShortcut kSoundShortcuts[] = {{"v", "wav/", kWaveChannel}, {"dv", "voice/", kVoiceChannel}};

}  // namespace

void TarvellineLabel::executeLabel() {
  for (Turn turn(timers); turn.goesOn();) {
    if (passToken()) continue;

    const char* statement = scriptHandler.statementPos();
    Result result = runStatement();
    if (result == kUnhandled) {
      // The script engine's own statements are quick; a picture, a sound or a text may take its time.
      turn.mayHaveBeenSlow();
      result = runLine();
    }
    if (hasAny(result, kSkipLine)) scriptHandler.advanceLines(1);
    if (hasAny(result, kReread)) scriptHandler.jumpTo(statement);
    if (!hasAny(result, kKeepToken)) fetchToken();
    if (hasAny(result, kWait)) return;
  }
  yieldToEvents();
}

// The script engine's share of a statement. What it leaves, kUnhandled, is for runLine.
Result TarvellineLabel::runStatement() {
  if (scriptHandler.atScriptEnd()) {
    printError(" ***** End *****\n");
    return endCommand();
  }
  if (pace.skipMode && settings.readSkipOn && readSkipMode && !scriptHandler.wasAlreadyRead()) pace.skipMode = false;

  return Parseline();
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
