// The waits within a text: after each character, at a click mark, and at the end of a page.
#include <algorithm>
#include <utility>

#include "runtime/tarvelline_label.h"

namespace tarvelline {
namespace {

constexpr Result kWaitInText = kWait | kKeepToken;

// Both click states have a cursor and a voice, in this order.
std::optional<int> indexOf(ClickState state) {
  if (state == ClickState::kClick) return 0;
  if (state == ClickState::kNewPage) return 1;
  return std::nullopt;
}

}  // namespace

bool TarvellineLabel::skipping() const { return pace.skipMode || input.heldKeys.ctrlHeld(); }

// Characters come without delay, and reach the screen with the next redraw.
bool TarvellineLabel::hurrying() const { return skipping() || environment.onePageMode; }

// The text subroutine is called in every mode, and decides for itself.
bool TarvellineLabel::passesClickMarks() const { return hurrying() && settings.textGosubLabel.empty(); }

Result TarvellineLabel::pauseAfterCharacter() {
  int delay = sentenceLayout.charDelay;
  if (delay == TextLayout::kPlayerSpeed) {
    delay = settings.textSpeeds[std::clamp<int>(environment.textSpeedIndex, 0, std::ssize(settings.textSpeeds) - 1)];
  }
  beginCharacterPause(delay);
  return kWaitInText;
}

Result TarvellineLabel::pauseText(int ms, WaitFlags alsoEndedBy) {
  // The text subroutine leaves its click state behind; this pause is not that wait.
  if (indexOf(flow.clickState)) flow.clickState = ClickState::kNone;
  beginTextPause(ms, alsoEndedBy);
  return kWaitInText;
}

Result TarvellineLabel::waitForClick() {
  if (!passesClickMarks()) {
    flow.clickState = ClickState::kClick;
    return awaitReader();
  }
  flow.clickState = ClickState::kNone;
  flow.charsSinceWait = 0;
  return kNextCharacter;
}

Result TarvellineLabel::waitForPageClick() {
  flow.clickState = ClickState::kNewPage;
  if (hurrying()) screen.updateScreen();
  if (!skipping() || !settings.textGosubLabel.empty()) return awaitReader();

  beginPassingPause();
  return kWait | kKeepToken;
}

Result TarvellineLabel::awaitReader() {
  showHurriedText();
  input.keyAdvanced = false;
  return settings.textGosubLabel.empty() ? enterClickWait() : callTextSubroutine();
}

Result TarvellineLabel::enterClickWait() {
  showCursor();
  beginClickWait();
  flow.charsSinceWait = 0;
  return kWaitInText;
}

// The tokenizer ends a token at each click mark that it sees in the script. One that it could not see, in a variable
// or in puttext, leaves some text over, which the call keeps until it returns.
Result TarvellineLabel::callTextSubroutine() {
  std::string_view rest = restOfText();
  const bool onlyLinePageMark = settings.linePageMode != LinePageMode::kOff && (rest == "@" || rest == "\\");
  const bool atLineEnd = rest == "\n" || ((rest.empty() || onlyLinePageMark) && *scriptHandler.nextPos() == '\n');
  if (atLineEnd || onlyLinePageMark) rest = {};
  if (atLineEnd) flow.rubyGroup.reset();

  if (flow.clickState == ClickState::kNewPage) {
    flow.clickGosubKind = ClickGosubKind::kNewPage;
  } else {
    flow.clickGosubKind = atLineEnd ? ClickGosubKind::kClickAtLineEnd : ClickGosubKind::kClick;
  }
  savePoint.savePointOn = false;
  flow.lineStage = LineStage::kNotBegun;
  painter.wrapIndent = 0;
  textOffset = 0;

  callLabel(settings.textGosubLabel, scriptHandler.nextPos());
  nestStack.back().unshownText = rest;
  // While skipping the routine never waits, and the release of Ctrl must still be seen.
  return kGoOn | yieldToEvents();
}

void TarvellineLabel::resumeText() {
  clearWait();
  if (flow.clickState == ClickState::kNewPage) turnPage();
  if (indexOf(flow.clickState)) flow.clickState = ClickState::kNone;
}

void TarvellineLabel::showCursor() {
  const std::optional<int> index = indexOf(flow.clickState);
  if (!index) return;
  stage.cursorShown = &stage.cursorLayers[*index];
  if (!stage.cursorShown->image) return;
  screen.updateScreenRect(stage.screenRectOf(*stage.cursorShown), screen.currentRefreshFlags() | kRefreshCursor);
}

void TarvellineLabel::hideCursor() {
  const AnimationInfo* cursor = std::exchange(stage.cursorShown, nullptr);
  if (cursor && cursor->image) screen.updateScreenRect(stage.screenRectOf(*cursor), screen.currentRefreshFlags());
}

void TarvellineLabel::sayClickVoice() {
  if (const std::optional<int> index = indexOf(flow.clickState)) audio.playCue(settings.clickVoice[*index]);
}

}  // namespace tarvelline
