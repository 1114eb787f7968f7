// Commands that set up the text window and its click cursors.
#include "runtime/tarvelline_label.h"

namespace tarvelline {

std::span<const TarvellineLabel::Command> TarvellineLabel::windowCommandRows() {
  static constexpr Command kRows[] = {
      {"abssetcursor", &TarvellineLabel::abssetcursorCommand},
      {"erasetextwindow", &TarvellineLabel::erasetextwindowCommand},
      {"setcursor", &TarvellineLabel::setcursorCommand},
      {"setwindow", &TarvellineLabel::setwindowCommand},
      {"setwindow2", &TarvellineLabel::setwindow2Command},
      {"setwindow3", &TarvellineLabel::setwindow3Command},
      {"texthide", &TarvellineLabel::texthideCommand},
      {"textoff", &TarvellineLabel::textoffCommand},
      {"texton", &TarvellineLabel::textonCommand},
      {"textshow", &TarvellineLabel::textshowCommand},
  };
  return kRows;
}

// setwindow x, y, columns, rows, font width, font height, gap x, gap y, delay, style, shadow, and then either
// colour, left, top, right, bottom or picture, x, y
Result TarvellineLabel::setwindowCommand() {
  if (setUpWindow()) pageRing.forgetHistory();
  return kGoOn;
}

// The same, but the look-back keeps its pages.
Result TarvellineLabel::setwindow3Command() {
  setUpWindow();
  return kGoOn;
}

bool TarvellineLabel::setUpWindow() {
  TextLayout layout = sentenceLayout;
  layout.left = scriptHandler.readIntArg();
  layout.top = scriptHandler.readIntArg();
  const bool sane = readTextArea(layout);
  layout.charDelay = scriptHandler.readIntArg();
  readTextStyle(layout);
  const std::string background = scriptHandler.readStr();
  const Point corner = readPosition();
  const Point farCorner = background.starts_with('#') ? readPosition() : Point();
  if (!sane) return false;

  Rect& window = stage.windowLayer.rect;
  screen.dirtyArea.addArea(window);
  sentenceLayout = layout;
  setWindowBackground(background);
  if (sentenceLayout.boxWindow) {
    window = {corner.x, corner.y, farCorner.x - corner.x + 1, farCorner.y - corner.y + 1};
  } else {
    window.moveTo(corner);
    sentenceLayout.boxTint = kWhite;
  }

  clearTextPage();
  painter.wrapIndent = 0;
  flow.lineStage = LineStage::kNotBegun;
  screen.hideWindow();
  screen.dirtyArea.addArea(window);
  screen.updateScreen();
  return true;
}

// columns, rows, font width, font height, gap x, gap y. False when a size is absurd.
bool TarvellineLabel::readTextArea(TextLayout& layout) {
  const Point cells = readPair();
  const Point fontSize = readPair();
  layout.columns = cells.x;
  layout.rows = cells.y;
  layout.setFont(fontSize, readPair());
  return checkSize(cells) && isWithin(fontSize, 0, kMaxFontSize);
}

void TarvellineLabel::readTextStyle(TextLayout& layout) {
  layout.styleFlag = scriptHandler.readIntArg() != 0;
  layout.dropShadow = scriptHandler.readIntArg() != 0;
}

void TarvellineLabel::setWindowBackground(const std::string& background) {
  sentenceLayout.boxWindow = background.starts_with('#');
  if (sentenceLayout.boxWindow) {
    sentenceLayout.boxTint = readColor(background);
  } else {
    builder.load(stage.windowLayer, background);
  }
}

// setwindow2 colour or picture
Result TarvellineLabel::setwindow2Command() {
  setWindowBackground(scriptHandler.readStr());
  return repaintCommand();
}

Result TarvellineLabel::textonCommand() { return setWindowShown(true); }

Result TarvellineLabel::textoffCommand() { return setWindowShown(false); }

Result TarvellineLabel::setWindowShown(bool shown) {
  if (screen.windowShown() == shown) return kGoOn;
  if (shown) {
    screen.showWindow();
  } else {
    screen.hideWindow();
  }
  return repaintCommand();
}

Result TarvellineLabel::textshowCommand() {
  screen.showTextInWindow();
  return repaintCommand();
}

Result TarvellineLabel::texthideCommand() {
  screen.hideTextInWindow();
  return repaintCommand();
}

Result TarvellineLabel::erasetextwindowCommand() {
  eraseWindowSetting = scriptHandler.readIntArg();
  screen.dirtyArea.addArea(stage.windowLayer.rect);
  return kGoOn;
}

// setcursor which, tag, x, y: the position counts from the text cursor.
Result TarvellineLabel::setcursorCommand() { return setUpCursor(/*absolute=*/false); }

Result TarvellineLabel::abssetcursorCommand() { return setUpCursor(/*absolute=*/true); }

Result TarvellineLabel::setUpCursor(bool absolute) {
  const std::optional<int> which = readIndexArg(Stage::kCursorCount);
  std::string tag = scriptHandler.readStr();
  const Point position = readPosition();
  if (which) builder.setUpCursor(stage.cursorLayers[*which], std::move(tag), position, absolute);
  return kGoOn;
}

}  // namespace tarvelline
