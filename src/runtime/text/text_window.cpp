// The text window: its coming and going, its pages, and the characters drawn into it.
#include <utility>

#include "base/sjis.h"
#include "runtime/tarvelline_label.h"

namespace tarvelline {

// Both give kUnhandled when the window is as wanted. Otherwise the caller returns the result, and runs again after
// the window's effect.
Result TarvellineLabel::showTextWindow() {
  if (screen.windowShown()) return kUnhandled;
  screen.dirtyArea.addArea(stage.windowLayer.rect);
  screen.updateScreen();
  return toggleTextWindow();
}

Result TarvellineLabel::hideTextWindow() {
  return screen.windowShown() && eraseWindowSetting != 0 ? toggleTextWindow() : kUnhandled;
}

Result TarvellineLabel::toggleTextWindow() {
  if (screen.windowShown()) {
    screen.hideWindow();
  } else {
    screen.showWindow();
  }
  EffectRecord effect = windowEffect;
  if (effect.effectType == EffectType::kNone) effect.effectType = EffectType::kInstant;
  const Result result = beginEffect(effect, *screen.altComposedSurface, stage.windowLayer.rect);
  copySurface(*screen.altComposedSurface, *screen.composedSurface);
  return result | kKeepToken;
}

void TarvellineLabel::clearTextPage() {
  sentenceLayout.homeCursor();
  pageRing.currentPage() = {.capacity = static_cast<size_t>(sentenceLayout.pageCapacity())};
  stage.textSurfaceLayer.fillImage(kBlack, 0);
  flow.charsSinceWait = 0;
  savePoint.savePointPending = true;
}

void TarvellineLabel::startNewPage() {
  pageRing.turnPage();
  clearTextPage();
  screen.dirtyArea.addArea(stage.windowLayer.rect);
  screen.updateScreen();
}

// A new page at the end of a wait or a choice, which is also the end of the indent.
void TarvellineLabel::turnPage() {
  painter.wrapIndent = 0;
  startNewPage();
}

void TarvellineLabel::breakTextLine() {
  pageRing.currentPage().append("\n");
  sentenceLayout.breakLine();
}

void TarvellineLabel::endTextLine() {
  flow.rubyGroup.reset();
  if (sentenceLayout.atLineStart() || flow.lineJoined) return;
  std::string transcript = "\n";
  painter.wrapLine(sentenceLayout, &transcript);
  pageRing.currentPage().append(transcript);
}

// One character, or a pair of one-byte characters.
void TarvellineLabel::showText(std::string_view text) {
  std::string transcript;
  const TextTarget target{screen.composedSurface.get(), &stage.textSurfaceLayer, &transcript};
  while (!text.empty()) {
    const std::string_view character = firstChar(text);
    revealText(painter.putChar(character, sentenceLayout, target));
    text.remove_prefix(character.size());
  }
  pageRing.currentPage().append(transcript);
  flow.charsSinceWait = saturated(int64_t{flow.charsSinceWait} + 1);
}

void TarvellineLabel::revealText(const Rect& glyphs) {
  const Rect area = sentenceLayout.widenForShadow(glyphs, display.shadeDistance);
  flow.hurriedText = DirtyRect::unionRect(flow.hurriedText, area);
  if (hurrying()) {
    screen.dirtyArea.addArea(area);
  } else {
    showHurriedText();
  }
}

// When skipping stops in the middle of a page, what it has drawn so far must not stay invisible.
void TarvellineLabel::showHurriedText() {
  screen.updateScreenRect(std::exchange(flow.hurriedText, {}), kRefreshNothing);
}

}  // namespace tarvelline
