// Commands that write to the text window, or read what it holds.
#include "base/sjis.h"
#include "base/strings.h"
#include "runtime/tarvelline_label.h"

namespace tarvelline {
namespace {

// Gives the whole character at the position, of one or two bytes. In Shift-JIS the second byte of
// a character can equal an ASCII sign such as ']', so text must not be searched byte by byte.
std::string_view charAt(const char* position) { return firstChar(peekBytes(position, kWideCharBytes)); }

}  // namespace

std::span<const TarvellineLabel::Command> TarvellineLabel::textCommandRows() {
  static constexpr Command kRows[] = {
      {"br", &TarvellineLabel::brCommand},
      {"checkpage", &TarvellineLabel::checkpageCommand},
      {"getcursorpos", &TarvellineLabel::getcursorposCommand},
      {"getlog", &TarvellineLabel::getlogCommand},
      {"gettag", &TarvellineLabel::gettagCommand},
      {"gettext", &TarvellineLabel::gettextCommand},
      {"indent", &TarvellineLabel::indentCommand},
      {"ispage", &TarvellineLabel::ispageCommand},
      {"locate", &TarvellineLabel::locateCommand},
      {"lookbackbutton", &TarvellineLabel::lookbackbuttonCommand},
      {"lookbackflush", &TarvellineLabel::lookbackflushCommand},
      {"puttext", &TarvellineLabel::puttextCommand},
      {"tateyoko", &TarvellineLabel::tateyokoCommand},
      {"texec", &TarvellineLabel::texecCommand},
      {"textclear", &TarvellineLabel::textclearCommand},
      {"textspeed", &TarvellineLabel::textspeedCommand},
  };
  return kRows;
}

// puttext text: the command is read again for every character, and textOffset keeps its place.
Result TarvellineLabel::puttextCommand() {
  // If the window isn't ready, the command leaves before it has read its argument or used any
  // text.
  if (const Result result = showTextWindow()) return result;
  scriptHandler.readStr();
  // The line end is added on every run, because each run reads the string afresh. Only textOffset
  // carries over from one run to the next.
  scriptHandler.addStringBuffer('\n');

  const Result result = consumeText();
  // The token to keep is puttext itself, whose argument has already been read. So the flag is
  // exchanged for kReread, which runs the whole command again, and textOffset is left as it is.
  if (hasAny(result, kKeepToken)) return without(result, kKeepToken) | kReread;
  if (result == kGoOn) endTextLine();
  // Reached when the text isn't to be continued. Without the reset the next puttext would begin in
  // the middle of its string.
  textOffset = 0;
  return result;
}

Result TarvellineLabel::brCommand() {
  takePendingSavePoint();
  if (const Result result = showTextWindow()) return result;
  breakTextLine();
  return kGoOn;
}

Result TarvellineLabel::textclearCommand() {
  startNewPage();
  return kGoOn;
}

// texec: does for the text subroutine what the wait that it replaces would have done.
Result TarvellineLabel::texecCommand() {
  // A wait for a new page turns the page. A wait at a line's end breaks the line, but not if the
  // cursor is already at a line start, which would give an empty line, nor if the line is joined
  // to the next. In other cases nothing happens.
  if (flow.clickGosubKind == ClickGosubKind::kNewPage) {
    turnPage();
    flow.clickState = ClickState::kNone;
  } else if (flow.clickGosubKind == ClickGosubKind::kClickAtLineEnd && !sentenceLayout.atLineStart() &&
             !flow.lineJoined) {
    flow.lineStage = LineStage::kNotBegun;
    // An indent set by the indent command ends here, before the new line is begun.
    painter.wrapIndent = 0;
    breakTextLine();
  }
  return kGoOn;
}

Result TarvellineLabel::ispageCommand() { return storeInTarget(flow.clickGosubKind == ClickGosubKind::kNewPage); }

Result TarvellineLabel::textspeedCommand() {
  sentenceLayout.charDelay = scriptHandler.readIntArg();
  return kGoOn;
}

Result TarvellineLabel::locateCommand() {
  const Point cell = readPair();
  sentenceLayout.moveCursor(cell.x, cell.y);
  return kGoOn;
}

Result TarvellineLabel::indentCommand() {
  painter.wrapIndent = scriptHandler.readIntArg();
  return kGoOn;
}

Result TarvellineLabel::tateyokoCommand() {
  // Only a value of exactly 1 chooses vertical writing, and any other number chooses horizontal.
  sentenceLayout.setVertical(scriptHandler.readIntArg() == 1);
  return kGoOn;
}

// The room for ruby is taken off the cursor's pixel position: a cursor at 120 with a room of 10
// gives 110. The subtraction is done in 64 bits, where it can't overflow.
Result TarvellineLabel::getcursorposCommand() {
  storeInTarget(wrapped(int64_t{sentenceLayout.cursorPixelX()} - sentenceLayout.rubyRoomX));
  return storeInTarget(wrapped(int64_t{sentenceLayout.cursorPixelY()} - sentenceLayout.rubyRoomY));
}

Result TarvellineLabel::gettextCommand() {
  // This has to be a copy, because the line breaks are removed from it and the page itself must
  // keep them. By contrast, getlog returns a page with its line breaks.
  std::string text = pageRing.currentPage().bytes;
  std::erase(text, '\n');
  setString(scriptHandler.readVariableRef(), text);
  return kGoOn;
}

// getlog $variable, pages back
Result TarvellineLabel::getlogCommand() {
  const VariableRef target = scriptHandler.readVariableRef();
  const TextBuffer* page = pageRing.pageBack(scriptHandler.readIntArg());
  // A page that isn't there gives an empty string. A script can tell it from an empty page with
  // checkpage, which asks the same pageBack.
  setString(target, page ? page->bytes : "");
  return kGoOn;
}

// checkpage %variable, pages back
Result TarvellineLabel::checkpageCommand() {
  const VariableRef target = scriptHandler.readVariableRef();
  if (!target.isNumber()) parseError("checkpage: no variable.");
  scriptHandler.setInt(target, pageRing.pageBack(scriptHandler.readIntArg()) != nullptr);
  return kGoOn;
}

Result TarvellineLabel::lookbackbuttonCommand() {
  LookBack::ArrowTags tags;
  // Takes one string for each element of the array, in its order, so the size of ArrowTags sets
  // how many arguments the command has.
  for (std::string& tag : tags) tag = scriptHandler.readStr();
  menu.lookBack.loadArrows(tags, builder);
  return kGoOn;
}

Result TarvellineLabel::lookbackflushCommand() {
  pageRing.forgetHistory();
  clearTextPage();
  return kGoOn;
}

// gettag variable, ...: takes a tag such as [3/name] off the line that called the pretext subroutine.
Result TarvellineLabel::gettagCommand() {
  // This record holds the place in the script to which the subroutine returns. The tag is read
  // from there, and moving that place forward keeps the tag from being shown as text.
  NestRecord* call = currentCall();
  if (!call) parseError("gettag: not in a subroutine, i.e. pretextgosub");

  const char* position = afterBlanks(call->position);
  // The length is 0 if no tag begins here. Every variable then gets 0 or an empty string, and the
  // return position moves only past blanks.
  const size_t opening = tagBracketLength(charAt(position), kTagOpening);
  position += opening;
  bool fieldsLeft = opening > 0;
  if (fieldsLeft) flow.offeredText = nullptr;
  // With [3/name] and the variables %a, $b, %c, the first takes 3, the '/' is passed, and the
  // second takes "name". No '/' follows, so fieldsLeft turns false and the third gets 0. A
  // variable is read in every round, even when the fields have run out.
  do {
    const VariableRef target = scriptHandler.readVariableRef();
    if (target.isNumber()) scriptHandler.setInt(target, fieldsLeft ? scriptHandler.parseIntTerm(position) : 0);
    if (target.isString()) setString(target, fieldsLeft ? readTagText(position) : "");
    fieldsLeft = fieldsLeft && passByte(position, '/');
  } while (scriptHandler.commaFollows());

  // A missing closing bracket has length 0, so the position then stays right after the last field.
  call->position = afterBlanks(position + tagBracketLength(charAt(position), kTagClosing));
  return kGoOn;
}

// Moves the caller's position to the '/', closing bracket or line end that stops the field, and
// doesn't step past it. The result points into the script's text and holds no copy.
std::string_view TarvellineLabel::readTagText(const char*& position) const {
  const char* start = position;
  while (!isLineEnd(*position) && *position != '/' && tagBracketLength(charAt(position), kTagClosing) == 0) {
    // Steps by whole characters, so that the second byte of a wide character is never tested as a
    // bracket.
    position += charAt(position).size();
  }
  return {start, position};
}

}  // namespace tarvelline
