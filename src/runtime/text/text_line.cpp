// Walks a line of text. Each step shows one character or obeys one control code, and moves textOffset past it.
#include <algorithm>
#include <utility>

#include "base/sjis.h"
#include "base/strings.h"
#include "runtime/tarvelline_label.h"

namespace tarvelline {
namespace {

constexpr size_t kColorCodeLength = 7;
constexpr std::string_view kPlayerSpeedCode = "!sd";
constexpr size_t kPauseCodeLength = 2;  // "!s", "!w" or "!d", before their number
// A wide character, or a pair of one-byte characters, fills one cell of the grid.
constexpr size_t kCellBytes = kWideCharBytes;

bool atLineEnd(std::string_view text) { return text.empty() || text.front() == '\n'; }

}  // namespace

Result TarvellineLabel::showTextLine() {
  if (textResumed) flow.lineStage = LineStage::kShowing;
  if (textAnnounced && flow.lineStage != LineStage::kShowing) {
    flow.lineStage = LineStage::kPreTextCalled;
    // The line's save point, made before the routine, also stands for a page that the routine began.
    savePoint.savePointPending = false;
  }
  // Before the pretext routine, which a load calls again for the line: what it has done must not count twice.
  takePendingSavePoint();
  if (wantsPreText()) {
    flow.lineStage = LineStage::kPreTextCalled;
    flow.offeredText = afterBlanks(scriptHandler.statementPos());
    callLabel(settings.preTextGosubLabel, scriptHandler.statementPos());
    nestStack.back().beforeText = true;
    return kGoOn;
  }
  if (const Result result = showTextWindow()) return result;
  flow.lineStage = LineStage::kShowing;

  const Result result = consumeText();
  if (result != kGoOn) return result;

  // Under textgosub a token can end where its line does not.
  if (!restOfText().empty() || *scriptHandler.nextPos() == '\n') {
    painter.wrapIndent = 0;
    flow.lineStage = LineStage::kNotBegun;
    endTextLine();
  }
  textOffset = 0;
  return kGoOn;
}

// The routine is called once for each line, and again for each further tag. A tag that it has left alone is shown, and
// the routine's own lines are not announced.
bool TarvellineLabel::wantsPreText() const {
  if (settings.preTextGosubLabel.empty() || flow.lineStage == LineStage::kShowing || inPreText()) return false;
  if (flow.lineStage == LineStage::kNotBegun) return true;
  return tagBracketLength(restOfText(), kTagOpening) > 0 &&
         afterBlanks(scriptHandler.statementPos()) != flow.offeredText;
}

// Gives plain kGoOn only at the end of the text.
Result TarvellineLabel::consumeText() {
  if (waitingFor(kClickWait | kTextPause)) resumeText();

  std::string_view text = restOfText();
  if (atLineEnd(text)) return kGoOn;
  flow.lineJoined = false;
  if (isBlank(text.front())) return passText(1);

  const Result result = consumeControlCode(text);
  return result == kUnhandled ? consumeCharacters(text) : result;
}

Result TarvellineLabel::consumeControlCode(std::string_view text) {
  switch (text.front()) {
    case '@':
      passText(1);
      if (passesClickMarks()) screen.updateScreen();
      return waitForClick();
    case '\\':
      passText(1);
      return waitForPageClick();
    case '_':
      flow.clickState = ClickState::kIgnoreNext;
      return passText(1);
    case '!':
      return consumeSpeedOrPause(text);
    case '#':
      sentenceLayout.inkColor = readColor(text);
      if (flow.rubyGroup) flow.rubyGroup->rubyLayout.inkColor = sentenceLayout.inkColor;
      return passText(kColorCodeLength);
    case '(':
      pageRing.currentPage().append("(");
      flow.rubyGroup = TextPainter::beginRuby(text.substr(1), sentenceLayout, ruby);
      return passText(1);
    case ')':
      if (!flow.rubyGroup) return kUnhandled;
      pageRing.currentPage().append(")");
      flow.rubyGroup.reset();
      return passText(1);
    case '/':
      if (flow.rubyGroup) return finishRuby(text);
      if (!atLineEnd(text.substr(1))) parseError("'new line' must follow '/'.");
      flow.lineJoined = true;
      return passText(1);
    default:
      return kUnhandled;
  }
}

// !sd and !sN set the speed. !wN pauses, and !dN pauses until a click at the most.
Result TarvellineLabel::consumeSpeedOrPause(std::string_view text) {
  if (text.starts_with(kPlayerSpeedCode)) {
    sentenceLayout.charDelay = TextLayout::kPlayerSpeed;
    return passText(kPlayerSpeedCode.size());
  }
  const char code = text.size() >= kPauseCodeLength ? text[kPauseCodeLength - 1] : '\0';
  if (code != 's' && code != 'w' && code != 'd') return passText(1);

  std::string_view rest = text.substr(kPauseCodeLength);
  const int ms = scanNumber(rest);
  skipBlanks(rest);
  passText(text.size() - rest.size());
  if (code == 's') sentenceLayout.charDelay = ms;
  if (code == 's' || hurrying()) return kNextCharacter;
  return pauseText(ms, code == 'd' ? kClickWait : kNoWait);
}

// The text begins with the '/' after the body, and the ruby follows up to the ')'. Without its ')', the ruby is
// dropped.
Result TarvellineLabel::finishRuby(std::string_view text) {
  text = text.substr(0, text.find('\n'));
  RubyGroup group = *std::exchange(flow.rubyGroup, std::nullopt);
  sentenceLayout.shiftLine(group.rubyShift);
  TextBuffer& page = pageRing.currentPage();

  const size_t close = findChar(text, ')');
  if (close == std::string_view::npos) {
    page.append("/)");
    return passText(text.size());
  }
  const std::string_view marked = text.substr(0, close + 1);  // from the '/' to the ')'
  if (ruby.rubyOn) {
    const TextTarget target{screen.composedSurface.get(), &stage.textSurfaceLayer};
    revealText(painter.finishRuby(text.substr(1, close - 1), group, target));
  }
  page.append(marked);
  return passText(marked.size());
}

// One-byte characters go in pairs, to keep to the grid. A control code in the second place of a pair is drawn, unless
// it is the last of a run of wait signs.
Result TarvellineLabel::consumeCharacters(std::string_view text) {
  const bool wide = isLeadByte(text.front());
  const std::string_view next = text.substr(1);
  const bool lone = atLineEnd(next);
  const bool marksCount = std::exchange(flow.clickState, ClickState::kNone) != ClickState::kIgnoreNext;
  const bool waits = marksCount && scriptHandler.isClickChar(text) != ClickMark::kNone;
  const bool beforeSign = marksCount && !waits && !wide && scriptHandler.isClickChar(next) == ClickMark::kWaitSign &&
                          scriptHandler.isClickChar(next.substr(1)) == ClickMark::kNone;
  const bool single = lone || beforeSign || (!wide && isLeadByte(next.front()));
  const std::string_view unit = text.substr(0, single ? 1 : kCellBytes);
  passText(unit.size());

  if (wide && TextPainter::breaksBefore(text, sentenceLayout)) {
    std::string indent;
    painter.wrapLine(sentenceLayout, &indent);
    pageRing.currentPage().append(indent);
  }
  const bool pageFull = sentenceLayout.linesLeft() <= settings.pageLineLimit;
  if (!lone) showText(unit);

  if (waits) return pageFull ? waitForPageClick() : waitForClick();
  return beforeSign || hurrying() ? kNextCharacter : pauseAfterCharacter();
}

bool TarvellineLabel::inPreText() const { return std::ranges::any_of(nestStack, &NestRecord::beforeText); }

Result TarvellineLabel::passText(size_t length) {
  textOffset += length;
  return kNextCharacter;
}

std::string_view TarvellineLabel::restOfText() const {
  const std::string_view text = scriptHandler.token();
  return text.substr(std::min(textOffset, text.size()));
}

void TarvellineLabel::forgetTextLine() {
  flow = {};
  textOffset = 0;
  painter.wrapIndent = 0;
}

size_t TarvellineLabel::tagBracketLength(std::string_view text, const TagBracket& bracket) const {
  if (text.starts_with(bracket.narrow)) return 1;
  return settings.zenkakko && text.starts_with(bracket.wide) ? bracket.wide.size() : 0;
}

}  // namespace tarvelline
