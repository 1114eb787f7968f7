/*
 * Runs the menu as a chain of screens, each drawn by show() or askYesNo() and answered through
 * runSystemMenu(). sysMenuMode says which screen is up and so how the next result is read;
 * yesNoKind and slot remember what a question is about. Opening sets the game's buttons and window
 * state aside, and closing brings them back, so the two calls must come in pairs. Between them,
 * screens follow one another without saving that state again.
 */
#include "runtime/menu/system_menu.h"

#include <algorithm>

#include "base/sjis.h"
#include "runtime/save/save_slots.h"
#include "script/wide_number.h"

namespace tarvelline {
namespace {

constexpr int kYes = 1;
constexpr int kNo = 2;

// A slot's line after the slot word: its number, a space and the time.
constexpr int kSlotLineCells = 15;
// Above the slots stand the title and an empty line.
constexpr int kRowsAboveSlots = 2;
// Each part of a slot's time is two wide digits.
constexpr int kTimeDigits = 2;
// A question has its text, an empty row and the answers. They stand in from each end by a fifth of the text's bytes,
// in cells, and the one on the left two cells further out.
constexpr int kQuestionRows = 3;
constexpr int kAnswerRow = 2;
constexpr int kAnswerInsetParts = 5;
constexpr int kYesOutset = 2;

// A cell of the menu holds one wide character.
constexpr int kCellBytes = kWideCharBytes;

// Texts are in Shift-JIS, so their size counts bytes, two to a wide character. An odd byte left
// over is dropped from the cell count.
int bytesOf(const std::string& text) { return static_cast<int>(text.size()); }
int cellsOf(const std::string& text) { return bytesOf(text) / kCellBytes; }

// A time fills twelve cells, four numbers of two digits with a unit after each. An empty slot gets
// dashes in its place.
std::string slotTime(const std::optional<SaveSlotInfo>& info) {
  if (!info) return sjisFromUtf8("－－－－－－－－－－－－");
  return formatWideNumber(info->month, kTimeDigits) + sjisFromUtf8("月") + formatWideNumber(info->day, kTimeDigits) +
         sjisFromUtf8("日") + formatWideNumber(info->hour, kTimeDigits) + sjisFromUtf8("時") +
         formatWideNumber(info->minute, kTimeDigits, Fill::kZeros) + sjisFromUtf8("分");
}

}  // namespace

// The menu keeps references, also inside WindowText, so everything passed in must outlive it.
SystemMenu::SystemMenu(WindowText gameText, TextLayout& menuTextLayout, const GameSettings& gameSettings,
                       const DisplaySettings& displaySettings, const GameFolder& gameFolder, Stage& layers,
                       Screen& targetScreen, TextPainter& textPainter, Buttons& buttonList, Audio& gameAudio)
    : lookBack(gameText, gameSettings, layers, targetScreen, textPainter, buttonList),
      windowText(gameText),
      menuLayout(menuTextLayout),
      settings(gameSettings),
      display(displaySettings),
      folder(gameFolder),
      stage(layers),
      screen(targetScreen),
      painter(textPainter),
      buttons(buttonList),
      audio(gameAudio) {}

// The buttons are put aside before show() clears the list, and the window's state is read before
// the next two calls change it. Opening twice without closing would overwrite savedWindow with the
// menu's own state.
MenuVerdict SystemMenu::openSystemMenu(SystemCall call) {
  buttons.putAside();
  savedWindow = screen.windowState();
  screen.showWindow();
  screen.showTextInWindow();
  return show(call);
}

void SystemMenu::closeSystemMenu() {
  sysMenuMode = SystemCall::kNone;
  buttons.bringBack();
  screen.restoreWindow(savedWindow);
  // The menu has drawn over the text surface and may have made its own layout current. Both go
  // back to the game's page here, but nothing is repainted yet.
  stage.currentLayout = &windowText.layout;
  painter.replayTextPage(windowText.pages.currentPage().bytes, windowText.layout, windowText.ruby,
                         stage.textSurfaceLayer);
}

// Switches to another screen of an open menu. The game's layout is made current first, as the
// look-back draws with it; the text screens change to the menu's layout in beginScreen().
MenuVerdict SystemMenu::show(SystemCall call) {
  sysMenuMode = call;
  buttons.clearButtons();
  stage.currentLayout = &windowText.layout;

  switch (call) {
    case SystemCall::kRmenu:
      showItems();
      break;
    case SystemCall::kSave:
      showSlots(settings.saveMenuTitle);
      break;
    case SystemCall::kLoad:
      showSlots(settings.loadMenuTitle);
      break;
    case SystemCall::kReset:
    case SystemCall::kEnd:
      askYesNo(call);
      break;
    case SystemCall::kWindowErase:
      eraseWindow();
      break;
    case SystemCall::kLookback:
      return lookBack.open() ? MenuVerdict::kStay : MenuVerdict::kLeave;
    case SystemCall::kSkip:
      // Skip and auto mode draw nothing. The verdict leaves it to the caller to close the menu and
      // change the mode.
      return MenuVerdict::kSkip;
    case SystemCall::kAutomode:
      return MenuVerdict::kAutomode;
    default:
      return MenuVerdict::kLeave;
  }
  return MenuVerdict::kStay;
}

MenuVerdict SystemMenu::runSystemMenu(int result) {
  // This test comes before the one for kNoButton, because with the window erased a click anywhere
  // brings it back.
  if (sysMenuMode == SystemCall::kWindowErase) return MenuVerdict::kLeave;
  if (result == kNoButton) return MenuVerdict::kStay;

  switch (sysMenuMode) {
    case SystemCall::kRmenu:
      return answerItems(result);
    case SystemCall::kYesNo:
      return answerYesNo(result);
    case SystemCall::kLookback:
      return lookBack.turnPages(result) ? MenuVerdict::kStay : MenuVerdict::kLeave;
    // What remains is the save and load screens, which share one handler.
    default:
      return answerSlots(result);
  }
}

void SystemMenu::showItems() {
  say(kMenuOpenVoice);
  const std::vector<RmenuEntry>& items = settings.rmenu;
  int rmenuWidth = 0;
  // One cell more than the longest label.
  for (const RmenuEntry& item : items) rmenuWidth = std::max(rmenuWidth, cellsOf(item.label) + 1);

  TextLayout& layout = beginScreen(rmenuWidth, static_cast<int>(items.size()));
  int number = 0;
  // Numbers start at 1, so answerItems() finds the entry at result - 1.
  for (const RmenuEntry& item : items) buttons.makeChoiceButton(item.label, ++number, layout);
  finishScreen();
}

MenuVerdict SystemMenu::answerItems(int result) {
  if (result == kRightClick) {
    say(kMenuCancelVoice);
    return MenuVerdict::kLeave;
  }
  say(kMenuChooseVoice);
  const std::vector<RmenuEntry>& items = settings.rmenu;
  // A result that matches no entry shows the same menu again.
  return show(inRange(result, 1, std::ssize(items)) ? items[result - 1].systemCall : SystemCall::kRmenu);
}

void SystemMenu::showSlots(const std::string& title) {
  // The slot word is rounded up to whole cells: 5 bytes take 3 cells, which makes 18 columns in
  // all.
  const int columns = (bytesOf(settings.slotWord) + kCellBytes - 1) / kCellBytes + kSlotLineCells;
  TextLayout& layout = beginScreen(columns, settings.saveSlotCount + kRowsAboveSlots);

  // Centres the title: one of 4 cells in 18 columns starts at column 7. The two line breaks after
  // it leave the empty row that kRowsAboveSlots counts.
  layout.moveCursor((columns - cellsOf(title)) / 2, 0);
  writeText(title);
  layout.breakLine();
  layout.breakLine();

  for (int number = 1; number <= settings.saveSlotCount; ++number) {
    const std::optional<SaveSlotInfo> info = probeSaveSlot(folder, number);
    buttons.makeChoiceButton(slotName(number).append(kWideSpace) + slotTime(info), number, layout,
                             info ? Buttons::Choice::kEnabled : Buttons::Choice::kDisabled);
  }
  finishScreen();
}

// A negative result leaves the menu. Saving may go to an empty slot, but for loading the slot is
// probed again and an empty one is ignored, with the list left as it is.
MenuVerdict SystemMenu::answerSlots(int result) {
  if (result < 0) return MenuVerdict::kLeave;
  if (sysMenuMode == SystemCall::kSave || probeSaveSlot(folder, result)) {
    // The slot is set before askYesNo(), whose question names it. The list's buttons are cleared
    // here because this path does not go through show().
    slot = result;
    buttons.clearButtons();
    askYesNo(sysMenuMode);
  }
  return MenuVerdict::kStay;
}

void SystemMenu::askYesNo(SystemCall about) {
  sysMenuMode = SystemCall::kYesNo;
  // Must be set before question(), which picks its text by it.
  yesNoKind = about;
  const std::string text = question();
  TextLayout& layout = beginScreen(cellsOf(text), kQuestionRows);
  writeText(text);

  // The reset and end questions show how this works out: the end question has 14 characters, 28
  // bytes, so the inset is 5. Yes then starts at column 3 and No at column 9.
  const int inset = bytesOf(text) / kAnswerInsetParts;
  layout.moveCursor(inset - kYesOutset, kAnswerRow);
  buttons.makeChoiceButton(sjisFromUtf8("はい"), kYes, layout);
  layout.moveCursor(cellsOf(text) - inset, kAnswerRow);
  buttons.makeChoiceButton(sjisFromUtf8("いいえ"), kNo, layout);
  finishScreen();
}

// Any result but kYes counts as No. For saving and loading, No goes back to the list of slots; for
// the other questions it leaves the menu.
MenuVerdict SystemMenu::answerYesNo(int result) {
  const bool yes = result == kYes;
  say(yes ? kMenuYesVoice : kMenuNoVoice);
  switch (yesNoKind) {
    case SystemCall::kSave:
      return yes ? MenuVerdict::kSave : show(yesNoKind);
    case SystemCall::kLoad:
      return yes ? MenuVerdict::kLoad : show(yesNoKind);
    case SystemCall::kReset:
      return yes ? MenuVerdict::kReset : MenuVerdict::kLeave;
    default:
      return yes ? MenuVerdict::kEnd : MenuVerdict::kLeave;
  }
}

std::string SystemMenu::question() const {
  switch (yesNoKind) {
    case SystemCall::kSave:
      return slotName(slot) + sjisFromUtf8("にセーブします。よろしいですか？");
    case SystemCall::kLoad:
      return slotName(slot) + sjisFromUtf8("をロードします。よろしいですか？");
    case SystemCall::kReset:
      return sjisFromUtf8("リセットします。よろしいですか？");
    default:
      return sjisFromUtf8("終了します。よろしいですか？");
  }
}

// Nothing is put in the window's place, and no buttons are made. The window returns when
// closeSystemMenu() restores the saved state.
void SystemMenu::eraseWindow() {
  screen.hideWindow();
  screen.coverScreen();
  screen.updateScreen(settings.modeSaya ? kRefreshWithoutFront : kRefreshPicture);
}

// Centres the menu's text area, at this size, on an empty screen.
TextLayout& SystemMenu::beginScreen(int columns, int rows) {
  // Sizes are in the script's coordinates, so the display's scale does not shift the menu. On a
  // width of 640, 10 columns with a step of 26 start at (640 - 260) / 2 = 190. The products are
  // taken in 64 bits so that large settings cannot overflow them.
  const Rect whole = display.scale.toScript(display.screenRect());
  TextLayout& layout = menuLayout;
  layout.columns = columns;
  layout.rows = rows;
  layout.left = saturated((whole.w - int64_t{layout.stepX} * columns) / 2);
  layout.top = saturated((whole.h - int64_t{layout.stepY} * rows) / 2);
  layout.homeCursor();

  stage.currentLayout = &layout;
  stage.textSurfaceLayer.fillImage(kBlack, 0);
  return layout;
}

// Called last on each text screen, once its buttons exist, so that the one already under the
// pointer can be found without a movement of the mouse.
void SystemMenu::finishScreen() {
  screen.repaint();
  buttons.retrackPointer();
}

// Writes at the cursor of menuLayout, the same object that beginScreen() returns, so moving the
// cursor there decides where the text lands.
void SystemMenu::writeText(const std::string& text) {
  painter.putString(text, kWhite, menuLayout, {.layer = &stage.textSurfaceLayer});
}

// The number is as wide as the highest slot's: with 20 slots, slot 3 is formatted to two digits,
// which keeps the lines aligned.
std::string SystemMenu::slotName(int number) const {
  const int digits = static_cast<int>(std::to_string(settings.saveSlotCount).size());
  return settings.slotWord + formatWideNumber(number, digits);
}

void SystemMenu::say(MenuVoice voice) { audio.playCue(settings.menuSelectVoice[voice]); }

}  // namespace tarvelline
