// The game's side of the system menu: its wait is put aside while the menu is up, and the menu's verdicts are
// carried out.
#include <cstdio>

#include "runtime/tarvelline_label.h"

namespace tarvelline {

SystemCall TarvellineLabel::rightClickCall() const {
  return settings.rmenu.empty() ? SystemCall::kWindowErase : SystemCall::kRmenu;
}

void TarvellineLabel::openSystemMenu(SystemCall call) {
  suspendWait();
  carryOut(menu.openSystemMenu(call));
  // Clicks that were meant for the game must not choose from the menu.
  if (call == SystemCall::kRmenu && flushEventQueue()) shutDown();
}

void TarvellineLabel::carryOut(MenuVerdict verdict) {
  switch (verdict) {
    case MenuVerdict::kStay:
      break;
    case MenuVerdict::kLeave:
      leaveSystemMenu();
      break;
    case MenuVerdict::kSkip:
      pace.skipMode = true;
      hurryOnFromMenu();
      break;
    case MenuVerdict::kAutomode:
      std::printf("systemcall_automode: change to automode\n");
      enterAutoMode();
      hurryOnFromMenu();
      break;
    case MenuVerdict::kSave:
      leaveSystemMenu();
      writeSaveFile(menu.chosenSlot());
      break;
    case MenuVerdict::kLoad:
      loadFromMenu();
      break;
    case MenuVerdict::kReset:
      resetFromMenu();
      break;
    case MenuVerdict::kEnd:
      shutDown();
      break;
  }
}

void TarvellineLabel::leaveSystemMenu() {
  menu.closeSystemMenu();
  screen.repaint();
  resumeSuspendedWait();
}

// The new mode takes over from a click wait, but a choice is still the player's to make.
void TarvellineLabel::hurryOnFromMenu() {
  leaveSystemMenu();
  if (!waitingFor(kButtonWait)) endWait();
}

void TarvellineLabel::resetFromMenu() {
  menu.closeSystemMenu();
  resetCommand();
  screen.repaint();
  fetchToken();
  timers.wake();
}

void TarvellineLabel::loadFromMenu() {
  const std::optional<SavedGame> game = readSaveFile(menu.chosenSlot());
  if (!game) return carryOut(menu.show(SystemCall::kLoad));
  menu.closeSystemMenu();
  resumeGame(*game);
}

}  // namespace tarvelline
