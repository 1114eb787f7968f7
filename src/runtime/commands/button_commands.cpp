// Commands that make buttons and wait for one of them.
#include <algorithm>
#include <utility>

#include "runtime/tarvelline_label.h"

namespace tarvelline {
namespace {

// The reference is to a field of captures, so the request holds until btndef or the end of a
// button wait resets them all.
Result capture(bool& keys) {
  keys = true;
  return kGoOn;
}

}  // namespace

std::span<const TarvellineLabel::Command> TarvellineLabel::buttonCommandRows() {
  // Static, because the returned span points into it. Two names may share a handler, as spbtn and
  // existspbtn do.
  static constexpr Command kRows[] = {
      {"btn", &TarvellineLabel::btnCommand},
      {"btndef", &TarvellineLabel::btndefCommand},
      {"btndown", &TarvellineLabel::btndownCommand},
      {"btntime", &TarvellineLabel::btntimeCommand},
      {"btntime2", &TarvellineLabel::btntime2Command},
      {"btnwait", &TarvellineLabel::btnwaitCommand},
      {"btnwait2", &TarvellineLabel::btnwait2Command},
      {"cellcheckexbtn", &TarvellineLabel::cellcheckexbtnCommand},
      {"cellcheckspbtn", &TarvellineLabel::cellcheckspbtnCommand},
      {"exbtn", &TarvellineLabel::exbtnCommand},
      {"exbtn_d", &TarvellineLabel::exbtn_dCommand},
      {"existspbtn", &TarvellineLabel::spbtnCommand},
      {"getbtntimer", &TarvellineLabel::getbtntimerCommand},
      {"getcursor", &TarvellineLabel::getcursorCommand},
      {"getenter", &TarvellineLabel::getenterCommand},
      {"getfunction", &TarvellineLabel::getfunctionCommand},
      {"getinsert", &TarvellineLabel::getinsertCommand},
      {"getmousepos", &TarvellineLabel::getmouseposCommand},
      {"getpage", &TarvellineLabel::getpageCommand},
      {"getpageup", &TarvellineLabel::getpageupCommand},
      {"gettab", &TarvellineLabel::gettabCommand},
      {"getzxc", &TarvellineLabel::getzxcCommand},
      {"isdown", &TarvellineLabel::isdownCommand},
      {"movemousecursor", &TarvellineLabel::movemousecursorCommand},
      {"selectbtnwait", &TarvellineLabel::selectbtnwaitCommand},
      {"spbtn", &TarvellineLabel::spbtnCommand},
      {"spclclk", &TarvellineLabel::spclclkCommand},
      {"textbtnwait", &TarvellineLabel::textbtnwaitCommand},
  };
  return kRows;
}

// btndef sheet | clear: either way, all buttons go.
Result TarvellineLabel::btndefCommand() {
  // The bare word clear leaves the sheet as it is. Any other argument empties it first, so an
  // empty string leaves no sheet at all.
  if (!readKeyword("clear")) {
    buttonSheet.clearLayer();
    if (const std::string& tag = scriptHandler.readStr(); !tag.empty()) builder.loadOpaque(buttonSheet, tag);
  }
  buttons.clearButtons();
  // Key requests such as getenter therefore have to follow btndef, not precede it.
  captures = {};
  return kGoOn;
}

// btn number, x, y, width, height, sheet x, sheet y
Result TarvellineLabel::btnCommand() {
  const int number = scriptHandler.readIntArg();
  Rect area = readScaledRect();
  const Point source = readScaledPair();
  // Checked only after all the arguments are read, so that a refused button leaves the script at
  // the next command.
  if (!checkSize({area.w, area.h})) return kGoOn;
  area.moveTo(wrappedPosition(area.topLeft()));

  auto layer = std::make_shared<AnimationInfo>();
  layer->cellCount = 1;
  layer->rect.moveTo(area.topLeft());
  if (const SDL_Surface* sheet = buttonSheet.image.get()) {
    // The cut is limited to what the sheet has to the right of and below the source point. With a
    // sheet 640 wide, a source x of 600 and a width of 100, 40 columns are copied; a source x of
    // 700 gives -60, clamped to 0. The subtraction is done in 64 bits because a far negative
    // source would overflow an int.
    const Rect cut{source.x, source.y, std::clamp(saturated(int64_t{sheet->w} - source.x), 0, area.w),
                   std::clamp(saturated(int64_t{sheet->h} - source.y), 0, area.h)};
    layer->prepareImage(cut.w, cut.h);
    layer->copyFromSurface(*sheet, cut);
  }
  // The hit area keeps the full size asked for, even where the sheet gave fewer pixels or there is
  // no sheet.
  buttons.add({.resultNumber = number, .hitRect = area, .drawRect = layer->rect, .layer = layer});
  return kGoOn;
}

// spbtn sprite, number
Result TarvellineLabel::spbtnCommand() { return addSpriteButton(1, /*withControl=*/false); }

// Needs a second cell, so a sprite with a single picture makes no button.
Result TarvellineLabel::cellcheckspbtnCommand() { return addSpriteButton(2, /*withControl=*/false); }

// exbtn sprite, number, control string
Result TarvellineLabel::exbtnCommand() { return addSpriteButton(1, /*withControl=*/true); }

Result TarvellineLabel::cellcheckexbtnCommand() { return addSpriteButton(2, /*withControl=*/true); }

// Shared by the four sprite button commands. A sprite number out of range, or a sprite with too
// few cells, is passed over without a report.
Result TarvellineLabel::addSpriteButton(int cellsNeeded, bool withControl) {
  const std::optional<int> index = readIndexArg(Stage::kSpriteCount);
  // Read before the index is tested, since the script must move past every argument even when no
  // button is made.
  ButtonRecord button{.kind = ButtonRecord::Kind::kSprite, .resultNumber = scriptHandler.readIntArg()};
  if (withControl) button.controlString = scriptHandler.readStr();
  if (!index || stage.spriteLayers[*index].cellCount < cellsNeeded) return kGoOn;

  AnimationInfo& sprite = stage.spriteLayers[*index];
  button.spriteIndex = *index;
  // A sprite with neither an image nor text still becomes a button, but its rectangles keep their
  // defaults and it is not shown.
  if (sprite.image || sprite.transparencyMode == TransparencyMode::kText) {
    button.hitRect = button.drawRect = sprite.rect;
    sprite.shown = true;
  }
  buttons.add(std::move(button));
  return kGoOn;
}

Result TarvellineLabel::exbtn_dCommand() {
  buttons.defaultControl = scriptHandler.readStr();
  return kGoOn;
}

// btnwait %result
Result TarvellineLabel::btnwaitCommand() { return waitForButton(ButtonWait::kClearing); }

Result TarvellineLabel::btnwait2Command() { return waitForButton(ButtonWait::kKeeping); }

Result TarvellineLabel::textbtnwaitCommand() { return waitForButton(ButtonWait::kInText); }

Result TarvellineLabel::selectbtnwaitCommand() { return waitForButton(ButtonWait::kInChoice); }

// Runs twice for one wait. The first run offers the buttons and returns kReread, so the command is
// read again from its start; the second finds the wait set, stores the result and tidies up. The
// target is read on both runs.
Result TarvellineLabel::waitForButton(ButtonWait kind) {
  const VariableRef target = readIntTarget();
  // Only textbtnwait can be passed without waiting: while skipping, or in one-page mode after a
  // click. Its result is then kNoButton.
  const bool passed =
      kind == ButtonWait::kInText && (skipping() || (environment.onePageMode && flow.clickState == ClickState::kClick));
  if (!passed && !waitingFor(kButtonWait)) {
    offerButtons(kind);
    return kWait | kReread;
  }

  const int result = passed ? kNoButton : input.buttonResult;
  scriptHandler.setInt(target, result);
  // Only btnwait drops its buttons, and only for a positive result: 3 empties the list, while 0 or
  // -1 keeps it for another wait.
  if (kind == ButtonWait::kClearing && result > 0) buttons.clearButtons();
  finishButtonWait();
  return kGoOn;
}

void TarvellineLabel::offerButtons(ButtonWait kind) {
  // The waits within text or a choice keep the text window in view.
  const bool windowMakesWay = kind == ButtonWait::kClearing || kind == ButtonWait::kKeeping;
  if (windowMakesWay && eraseWindowSetting > 0 && screen.windowShown()) {
    screen.hideWindow();
    // Marked before the update below, which would otherwise not redraw the place that the window
    // covered.
    screen.dirtyArea.addArea(stage.windowLayer.rect);
  }
  pace.skipMode = false;
  buttons.shortcutIndex = 0;
  buttons.showUnlit();
  screen.updateScreen();
  // Done once the unlit buttons are on screen, since the pointer may already rest on one of them.
  buttons.retrackPointer();
  beginButtonWait(kind == ButtonWait::kInText);
  // Taken last, so that the time spent drawing does not count as waiting.
  buttonTiming.buttonWaitStart = timers.ticks();
}

void TarvellineLabel::finishButtonWait() {
  // A time limit serves one wait; the script has to set it again for the next.
  buttonTiming.buttonTimeLimit = 0;
  buttonTiming.buttonWaitTime = timers.ticksSince(buttonTiming.buttonWaitStart);
  flow.charsSinceWait = 0;
  clearWait();
  // This drops the key requests and btndown's mode together, as both live in captures.
  captures = {};
  buttons.hide();
}

Result TarvellineLabel::btntimeCommand() {
  // The limit is only stored here; the clock starts when the buttons are offered.
  buttonTiming.buttonTimeLimit = scriptHandler.readIntArg();
  buttonTiming.btntime2Flag = false;
  return kGoOn;
}

Result TarvellineLabel::btntime2Command() {
  // Has to come first, because it clears the flag that is set next.
  btntimeCommand();
  buttonTiming.btntime2Flag = true;
  return kGoOn;
}

// The milliseconds that the last finished wait took, unchanged until another ends.
Result TarvellineLabel::getbtntimerCommand() { return storeInTarget(buttonTiming.buttonWaitTime); }

Result TarvellineLabel::btndownCommand() {
  // Any value but 1 turns the mode off.
  captures.btnDownMode = scriptHandler.readIntArg() == 1;
  return kGoOn;
}

Result TarvellineLabel::isdownCommand() { return storeInTarget(input.buttonDown); }

Result TarvellineLabel::getmouseposCommand() {
  const Point position = display.scale.toScript(input.mouse);
  // Each call reads the next variable from the script, so x has to be stored before y.
  storeInTarget(position.x);
  return storeInTarget(position.y);
}

Result TarvellineLabel::movemousecursorCommand() {
  const Point position = readPair();
  SDL_WarpMouse(position.x, position.y);
  return kGoOn;
}

Result TarvellineLabel::getzxcCommand() { return capture(captures.zxcKeysOn); }

Result TarvellineLabel::gettabCommand() { return capture(captures.tabKeyOn); }

Result TarvellineLabel::getpageupCommand() { return capture(captures.pageUpKeyOn); }

// Asks for both page keys, where getpageup asks for one.
Result TarvellineLabel::getpageCommand() {
  capture(captures.pageUpKeyOn);
  return capture(captures.pageDownKeyOn);
}

Result TarvellineLabel::getinsertCommand() { return capture(captures.insertKeyOn); }

Result TarvellineLabel::getfunctionCommand() { return capture(captures.functionKeysOn); }

// The player can keep these three for moving between the buttons and choosing one.
Result TarvellineLabel::getenterCommand() { return forceButtonShortcut ? kGoOn : capture(captures.enterKeyOn); }

Result TarvellineLabel::getcursorCommand() { return forceButtonShortcut ? kGoOn : capture(captures.cursorKeysOn); }

// While forceButtonShortcut is set, the command is accepted but changes nothing.
Result TarvellineLabel::spclclkCommand() { return forceButtonShortcut ? kGoOn : capture(captures.specialClickOn); }

}  // namespace tarvelline
