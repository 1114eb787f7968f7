// The player's menu outside the script: the right-click menu and the screens that it leads to.
//
// It shows screens and takes the results of their button waits. What touches the game itself is only decided here,
// and handed to the caller as a verdict.
#pragma once

#include <string>

#include "runtime/menu/look_back.h"

namespace tarvelline {

enum class MenuVerdict { kStay, kLeave, kSkip, kAutomode, kReset, kSave, kLoad, kEnd };

class SystemMenu {
 public:
  // The menu draws its screens in a layout of its own, and reads the saved games' times from the folder.
  SystemMenu(WindowText gameText, TextLayout& menuTextLayout, const GameSettings& gameSettings,
             const DisplaySettings& displaySettings, const GameFolder& gameFolder, Stage& layers, Screen& targetScreen,
             TextPainter& textPainter, Buttons& buttonList, Audio& gameAudio);

  SystemCall mode() const { return sysMenuMode; }
  bool isOpen() const { return sysMenuMode != SystemCall::kNone; }
  // The slot that a verdict of kSave or kLoad is about.
  int chosenSlot() const { return slot; }

  // Puts the game's buttons and text window aside.
  MenuVerdict openSystemMenu(SystemCall call);
  MenuVerdict runSystemMenu(int result);
  MenuVerdict show(SystemCall call);
  // Gives the buttons and the text window back. The caller redraws the screen.
  void closeSystemMenu();

  LookBack lookBack;

 private:
  void showItems();
  void showSlots(const std::string& title);
  void askYesNo(SystemCall about);
  void eraseWindow();
  MenuVerdict answerItems(int result);
  MenuVerdict answerSlots(int result);
  MenuVerdict answerYesNo(int result);

  TextLayout& beginScreen(int columns, int rows);
  void finishScreen();
  void writeText(const std::string& text);
  std::string slotName(int number) const;
  std::string question() const;
  void say(MenuVoice voice);

  WindowText windowText;
  TextLayout& menuLayout;
  const GameSettings& settings;
  const DisplaySettings& display;
  const GameFolder& folder;
  Stage& stage;
  Screen& screen;
  TextPainter& painter;
  Buttons& buttons;
  Audio& audio;

  SystemCall sysMenuMode = SystemCall::kNone;
  SystemCall yesNoKind = SystemCall::kNone;
  int slot = 0;
  Screen::WindowState savedWindow;
};

}  // namespace tarvelline
