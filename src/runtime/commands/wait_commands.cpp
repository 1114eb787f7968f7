// Commands that wait for time or for a click, and those that change how waits end.
#include <cstdio>

#include "runtime/tarvelline_label.h"

namespace tarvelline {
namespace {

// What isskip reports.
enum PaceCode : int { kAtNormalPace = 0, kInSkipMode = 1, kInAutoMode = 2 };

}  // namespace

std::span<const TarvellineLabel::Command> TarvellineLabel::waitCommandRows() {
  static constexpr Command kRows[] = {
      {"autoclick", &TarvellineLabel::autoclickCommand},
      {"automode_time", &TarvellineLabel::automode_timeCommand},
      {"click", &TarvellineLabel::clickCommand},
      {"delay", &TarvellineLabel::delayCommand},
      {"gettimer", &TarvellineLabel::gettimerCommand},
      {"isskip", &TarvellineLabel::isskipCommand},
      {"lr_trap", &TarvellineLabel::lr_trapCommand},
      {"menu_automode", &TarvellineLabel::menu_automodeCommand},
      {"resettimer", &TarvellineLabel::resettimerCommand},
      {"skipoff", &TarvellineLabel::skipoffCommand},
      {"trap", &TarvellineLabel::trapCommand},
      {"wait", &TarvellineLabel::waitCommand},
      {"waittimer", &TarvellineLabel::waittimerCommand},
  };
  return kRows;
}

Result TarvellineLabel::waitCommand() {
  startTimedWait(scriptHandler.readIntArg());
  return kWait;
}

Result TarvellineLabel::resettimerCommand() {
  timerBase = timers.ticks();
  return kGoOn;
}

Result TarvellineLabel::gettimerCommand() { return storeInTarget(timers.ticksSince(timerBase)); }

// waittimer ms: until that long after resettimer.
Result TarvellineLabel::waittimerCommand() {
  startTimedWait(saturated(int64_t{scriptHandler.readIntArg()} - timers.ticksSince(timerBase)));
  return kWait;
}

// delay ms: a wait that a click cuts short.
Result TarvellineLabel::delayCommand() {
  const int ms = scriptHandler.readIntArg();
  if (!toggleClickWait()) return kGoOn;
  startTimedWait(ms);
  return kWait | kReread;
}

Result TarvellineLabel::clickCommand() {
  if (!toggleClickWait()) return kGoOn;
  pace.skipMode = false;
  return kWait | kReread;
}

// These two commands run twice: to begin the wait, which gives true, and when it has ended.
bool TarvellineLabel::toggleClickWait() {
  if (waitingFor(kClickWait)) {
    clearWait();
    return false;
  }
  beginCommandClickWait();
  return true;
}

Result TarvellineLabel::autoclickCommand() {
  pace.autoClickDelay = scriptHandler.readIntArg();
  return kGoOn;
}

Result TarvellineLabel::automode_timeCommand() {
  pace.autoModeDelay = scriptHandler.readIntArg();
  return kGoOn;
}

Result TarvellineLabel::menu_automodeCommand() {
  std::printf("menu_automode: change to automode\n");
  enterAutoMode();
  return kGoOn;
}

Result TarvellineLabel::skipoffCommand() {
  pace.skipMode = false;
  return kGoOn;
}

Result TarvellineLabel::isskipCommand() {
  return storeInTarget(pace.autoMode ? kInAutoMode : pace.skipMode ? kInSkipMode : kAtNormalPace);
}

// trap *label | off: a click leaves whatever the script is doing for the label.
Result TarvellineLabel::trapCommand() { return setTrap(TrapMode::kLeft); }

Result TarvellineLabel::lr_trapCommand() { return setTrap(TrapMode::kLeftAndRight); }

Result TarvellineLabel::setTrap(TrapMode mode) {
  const std::string& word = scriptHandler.readLabelToken();
  trap.trapMode = word == "off" ? TrapMode::kOff : mode;
  if (word.starts_with('*')) {
    trap.trapLabel = word.substr(1);
  } else if (word != "off") {
    std::printf("trapCommand: [%s] is not supported\n", word.c_str());
  }
  return kGoOn;
}

}  // namespace tarvelline
