#include "script/script_positions.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "base/sjis.h"

namespace tarvelline {
namespace {

constexpr std::string_view kWideTagOpening = "\x81\x79";
constexpr std::string_view kWideTagClosing = "\x81\x7A";
constexpr int kUnknown = -2;

// One statement of a line. The word is a command's name, empty for text.
struct Statement {
  const char* start;  // behind the ':' before it or the conditions that it depends on, or at the start of its line
  const char* begin;  // its first byte, behind a label that shares its line
  const char* wordEnd;
  const char* end;
  bool isText;

  // As the game looks it up: a leading '_' only passes over a user command of the same name.
  std::string command() const {
    const std::string_view word(begin, wordEnd);
    return lowerCased(word.substr(word.starts_with('_') ? 1 : 0));
  }
  bool isConditional() const {
    const std::string name = command();
    return name == "if" || name == "notif";
  }
};

// Up to its command word; where it ends is found apart. A '~' before a statement is a mark of its own.
Statement statementHead(const char* start) {
  Statement statement{.start = start, .begin = afterBlanks(start)};
  if (*statement.begin == '*') {
    const char* label = afterBlanks(statement.begin + 1);
    scanName(label);
    statement.begin = afterBlanks(label);
  }
  while (*statement.begin == '~') statement.begin = afterBlanks(statement.begin + 1);
  const char* word = statement.begin;
  scanName(word);
  statement.wordEnd = word;
  return statement;
}

// From where statementEnd stops for its first byte. A text, once begun, runs to the end of its line.
void endStatement(Statement& statement, const char* end) {
  const char* first = statement.begin;
  statement.isText = !isNameStart(*first) && first != end && *first != ';';
  statement.end = statement.isText ? lineEndFrom(first) : end;
}

Statement statementFrom(const char* start) {
  Statement statement = statementHead(start);
  endStatement(statement, statementEnd(statement.begin));
  return statement;
}

// The statement that runs when the conditions hold begins where the game's own reading of them ends.
const char* conditionsEnd(ScriptHandler& script, const Statement& conditional) {
  const ScriptHandler::Attempt attempt(script);
  script.pushPosition(conditional.wordEnd);
  script.conditionsHold(/*wanted=*/true);
  const char* behind = script.nextPos();
  script.popPosition();
  return behind;
}

// The scans of a statement, step by step, so that they can tell where they stand at a later position. The statements
// behind the conditions of an if end where it ends, and have the commas that it has from their command word on, when
// its scans pass their beginning outside quotes: each line is then read once, however deep its conditions nest.
class StatementScans {
 public:
  // Of a statement that has been ended.
  explicit StatementScans(const Statement& statement)
      : endScan(statement.begin), end(statement.end), quoteScan(statement.wordEnd) {}

  // Ends the statement and gives true when both scans hold for it.
  bool cover(Statement& statement) {
    if (!reachesOutsideQuotes(statement.begin) || !quotesClosedAt(statement.wordEnd)) return false;
    endStatement(statement, end);
    return true;
  }

 private:
  // As statementEnd, whose scan from the position would go on as this one does.
  bool reachesOutsideQuotes(const char* position) {
    while (!stopped && endScan < position) stepToEnd();
    return endScan == position && (stopped || !inQuotes);
  }
  void stepToEnd() {
    const char byte = *endScan;
    if (byte == '"') inQuotes = !inQuotes;
    stopped = isLineEnd(byte) || (!inQuotes && (byte == ':' || byte == ';')) || (!inQuotes && isLeadByte(byte));
    if (stopped) return;
    if (isLeadByte(byte) && !isLineEnd(endScan[1])) ++endScan;
    ++endScan;
  }

  // As the search for the commas of the arguments.
  bool quotesClosedAt(const char* position) {
    for (; quoteScan < position; ++quoteScan) {
      if (*quoteScan == '"') commaInQuotes = !commaInQuotes;
    }
    return !commaInQuotes;
  }

  const char* endScan;
  bool inQuotes = false;
  bool stopped = false;
  const char* end;
  const char* quoteScan;
  bool commaInQuotes = false;
};

// Positions from the first to the last, both included.
struct Range {
  const char* first;
  const char* last;
};

// A position stands at a boundary when only blanks lie between the boundary and it.
Range atBoundary(const char* boundary) { return {boundary, afterBlanks(boundary)}; }

// Where only blanks lie between a position and the end, but not before the earliest.
Range blanksBefore(const char* end, const char* earliest) {
  const char* first = end;
  while (first > earliest && isBlank(first[-1])) --first;
  return {first, end};
}

size_t openingLength(std::string_view text) {
  if (text.starts_with('[')) return 1;
  return text.starts_with(kWideTagOpening) ? kWideTagOpening.size() : 0;
}

// The tag that the text from here opens with. gettag leaves the position behind the last field that it read, or
// behind the whole tag.
std::optional<Range> tagAt(const char* from, const char* end) {
  const char* tag = afterBlanks(from);
  const std::string_view text(tag, end);
  if (openingLength(text) == 0) return std::nullopt;
  size_t close = 0;
  while (close < text.size() && text[close] != ']' && !text.substr(close).starts_with(kWideTagClosing)) {
    close += firstChar(text.substr(close)).size();
  }
  const size_t closing = close == text.size() ? 0 : text[close] == ']' ? 1 : kWideTagClosing.size();
  return Range{tag, afterBlanks(tag + close + closing)};
}

struct MarkEnd {
  const char* behind;
  const char* reach;  // the blanks behind it
  std::string_view mark;
};

// Whether any of the joined ranges holds the position.
bool holds(const std::vector<Range>& ranges, const char* position) {
  const auto later = std::ranges::upper_bound(ranges, position, {}, &Range::first);
  return later != ranges.begin() && std::prev(later)->last >= position;
}

// Into ranges in order that neither overlap nor touch, which hold the same positions.
void join(std::vector<Range>& ranges) {
  std::ranges::sort(ranges, {}, &Range::first);
  std::vector<Range> joined;
  for (const Range& range : ranges) {
    if (!joined.empty() && range.first <= joined.back().last + 1) {
      joined.back().last = std::max(joined.back().last, range.last);
    } else {
      joined.push_back(range);
    }
  }
  ranges = std::move(joined);
}

// The '~' between the statements of a line. A '~' in the middle of a statement counts too, as long as it stands outside
// quotes; a text has none of its own.
struct LineTildes {
  std::vector<const char*> beforeStatements;  // each at its '~', in order
  const char* textStart = nullptr;            // of the statement of the line's text, which the line ends with
  const char* lastBeforeText = nullptr;       // behind the last '~' between that statement's start and its text

  bool any() const { return lastBeforeText || !beforeStatements.empty(); }
};

LineTildes tildesOfLine(const char* lineStart) {
  LineTildes line;
  for (const char* start = lineStart;;) {
    const Statement statement = statementFrom(start);
    bool inQuotes = false;
    for (const char* byte = statement.start; byte < (statement.isText ? statement.begin : statement.end); ++byte) {
      if (*byte == '"') inQuotes = !inQuotes;
      if (inQuotes || *byte != '~') continue;
      if (statement.isText) {
        line.textStart = statement.start;
        line.lastBeforeText = byte + 1;
      } else {
        line.beforeStatements.push_back(byte);
      }
    }
    if (*statement.end != ':') return line;
    start = statement.end + 1;
  }
}

// The statements of the line are walked up to the one that holds the position: the marks before a text count once
// its statement is reached. With no position, the whole line.
const char* lastTildeBefore(const LineTildes& line, const char* before) {
  if (line.lastBeforeText && (!before || before >= line.textStart)) return line.lastBeforeText;
  const std::vector<const char*>& marks = line.beforeStatements;
  const auto later = before ? std::ranges::lower_bound(marks, before) : marks.end();
  return later == marks.begin() ? nullptr : *std::prev(later) + 1;
}

}  // namespace

// What the statements of a line let a position be.
struct ScriptPlaces::Line {
  std::vector<Range> returns, loopStarts, textStarts, restsOfText, textEnds, statementStarts, clickMarks;
  std::vector<MarkEnd> markEnds;  // in order

  // The ranges of a statement behind conditions begin behind the conditional's command word. The commas of its
  // arguments may be known already, from the statement whose conditions it stands behind.
  void add(const ScriptHandler& handler, const Statement& statement, const char* earliest, bool withArguments) {
    const auto put = [earliest](std::vector<Range>& ranges, Range range) {
      range.first = std::max(range.first, earliest);
      if (range.first <= range.last) ranges.push_back(range);
    };
    const Range start = atBoundary(statement.start);
    put(statementStarts, start);
    put(returns, start);
    put(returns, blanksBefore(statement.end, statement.begin));
    if (statement.command() == "for" && statement.end >= statement.wordEnd) {
      put(loopStarts, blanksBefore(statement.end, statement.wordEnd));
    }
    if (!statement.isText) {
      put(returns, atBoundary(statement.wordEnd));
      if (withArguments) addCommas(statement, put);
      return;
    }
    put(textStarts, start);
    put(textEnds, {statement.end, statement.end});
    if (const std::optional<Range> tag = tagAt(statement.begin, statement.end)) {
      put(textStarts, *tag);
      put(returns, *tag);
    }
    addClickMarks(handler, statement, put);
  }

  // Behind each comma outside quotes.
  template <typename Put>
  void addCommas(const Statement& statement, const Put& put) {
    bool inQuotes = false;
    for (const char* byte = statement.wordEnd; byte < statement.end; ++byte) {
      if (*byte == '"') inQuotes = !inQuotes;
      if (!inQuotes && *byte == ',') put(returns, atBoundary(byte + 1));
    }
  }

  // Where the rest of a text begins after the text routine's call at a click mark, and where the pretext routine that
  // the rest then calls leaves it when it takes the rest's tag.
  template <typename Put>
  void addClickMarks(const ScriptHandler& handler, const Statement& statement, const Put& put) {
    for (const char* at = statement.begin; at < statement.end;) {
      const std::string_view character = firstChar({at, statement.end});
      const char* markStart = at;
      at += character.size();
      const bool isMark =
          character == "@" || character == "\\" ||
          (character.size() == 2 && handler.isClickChar(character, /*nested=*/true) != ClickMark::kNone);
      if (!isMark) continue;
      markEnds.push_back({at, afterBlanks(at), character});
      put(clickMarks, {markStart, markStart});
      for (std::vector<Range>* ranges : {&restsOfText, &returns}) {
        put(*ranges, atBoundary(at));
        if (const std::optional<Range> tag = tagAt(at, statement.end)) put(*ranges, *tag);
      }
    }
  }

  void finish() {
    for (std::vector<Range>* ranges :
         {&returns, &loopStarts, &textStarts, &restsOfText, &textEnds, &statementStarts, &clickMarks}) {
      join(*ranges);
    }
    std::ranges::sort(markEnds, {}, &MarkEnd::behind);
  }
};

struct ScriptPlaces::Tildes : LineTildes {};

ScriptPlaces::ScriptPlaces(ScriptHandler& scriptHandler) : script(scriptHandler) {}
ScriptPlaces::~ScriptPlaces() = default;

// Every statement of the line, and the statement behind the conditions of each if and notif.
const ScriptPlaces::Line& ScriptPlaces::lineOf(const char* position) {
  const int number = script.lineNumberOf(position);
  std::unique_ptr<Line>& line = lines[number];
  if (line) return *line;
  line = std::make_unique<Line>();
  for (const char* start = script.addressOfLine(number);;) {
    Statement statement = statementFrom(start);
    line->add(script, statement, start, /*withArguments=*/true);
    const char* end = statement.end;
    StatementScans scans(statement);
    while (statement.isConditional()) {
      const char* behindWord = statement.wordEnd + 1;
      statement = statementHead(conditionsEnd(script, statement));
      const bool covered = scans.cover(statement);
      if (!covered) {
        endStatement(statement, statementEnd(statement.begin));
        scans = StatementScans(statement);
      }
      line->add(script, statement, behindWord, /*withArguments=*/!covered);
    }
    if (*end != ':') break;
    start = end + 1;
  }
  // Whatever a line holds, a call may return to its end.
  const char* lineStart = script.addressOfLine(number);
  line->returns.push_back(blanksBefore(lineEndFrom(lineStart), lineStart));
  line->finish();
  return *line;
}

bool ScriptPlaces::isReturnPosition(const char* position) {
  return !isInDefineSection(position) && holds(lineOf(position).returns, position);
}

bool ScriptPlaces::isLoopStart(const char* position) {
  return !isInDefineSection(position) && holds(lineOf(position).loopStarts, position);
}

bool ScriptPlaces::isTextStart(const char* position) { return holds(lineOf(position).textStarts, position); }

bool ScriptPlaces::isRestOfText(const char* position) { return holds(lineOf(position).restsOfText, position); }

bool ScriptPlaces::isTextEnd(const char* position) { return holds(lineOf(position).textEnds, position); }

std::string_view ScriptPlaces::clickMarkBefore(const char* position) {
  const std::vector<MarkEnd>& marks = lineOf(position).markEnds;
  const auto later = std::ranges::upper_bound(marks, position, {}, &MarkEnd::behind);
  if (later == marks.begin()) return {};
  const MarkEnd& last = *std::prev(later);
  return last.reach >= position ? last.mark : std::string_view();
}

bool ScriptPlaces::isStatementStart(const char* position) { return holds(lineOf(position).statementStarts, position); }

bool ScriptPlaces::isClickMark(const char* position) { return holds(lineOf(position).clickMarks, position); }

const ScriptPlaces::Tildes& ScriptPlaces::tildesOf(int number) {
  std::unique_ptr<Tildes>& line = tildes[number];
  if (!line) line = std::make_unique<Tildes>(Tildes{tildesOfLine(script.addressOfLine(number))});
  return *line;
}

const char* ScriptPlaces::lastTildeOfLine(int number, const char* before) {
  return lastTildeBefore(tildesOf(number), before);
}

int ScriptPlaces::lastLineWithTilde(int number) {
  if (number < 0) return -1;
  if (linesWithTilde.empty()) linesWithTilde.assign(lineCount(), kUnknown);
  int line = number;
  while (line >= 0 && linesWithTilde[line] == kUnknown && !tildesOfLine(script.addressOfLine(line)).any()) --line;
  const int found = line < 0 ? -1 : linesWithTilde[line] == kUnknown ? line : linesWithTilde[line];
  for (int passed = number; passed > line; --passed) linesWithTilde[passed] = found;
  if (line >= 0) linesWithTilde[line] = found;
  return found;
}

// A place that is the same as the one before it, within the same bounds, has nothing to add.
const char* ScriptPlaces::lastTildeMark(std::span<const char* const> places) {
  for (size_t i = 0; i < places.size(); ++i) {
    const char* place = places[i];
    if (i > 0 && i + 1 < places.size() && place == places[i - 1]) continue;
    const char* labelLine = script.labelOfAddress(place).labelLine;
    const int first = i + 1 == places.size() || !labelLine ? 0 : script.lineNumberOf(labelLine);
    const int line = script.lineNumberOf(place);
    if (line < first) continue;
    if (const char* tilde = lastTildeOfLine(line, place)) return tilde;
    if (const int earlier = lastLineWithTilde(line - 1); earlier >= first) return lastTildeOfLine(earlier);
  }
  return nullptr;
}

const char* statementEnd(const char* position) {
  bool inQuotes = false;
  for (; !isLineEnd(*position); ++position) {
    if (*position == '"') inQuotes = !inQuotes;
    if (!inQuotes && (*position == ':' || *position == ';')) break;
    if (!isLeadByte(*position)) continue;
    if (!inQuotes) return lineEndFrom(position);
    if (!isLineEnd(position[1])) ++position;
  }
  return position;
}

const char* outerStatementStart(const ScriptHandler& script, const char* position) {
  for (const char* start = script.addressOfLine(script.lineNumberOf(position));;) {
    const Statement statement = statementFrom(start);
    if (*statement.end != ':' || statement.end >= position) return start;
    start = statement.end + 1;
  }
}

// The blanks before a label stand on its line. The game command is looked for among the statements between the lines,
// and no further than the start label that it goes to: a section that jumps to its end elsewhere ends at its label's.
bool ScriptPlaces::isInDefineSection(const char* position) {
  const LabelRecord& label = script.labelOfAddress(position);
  const LabelRecord* next = script.labelAfter(label);
  if (label.name == "define" && (!next || position < script.addressOfLine(next->lineNo))) return true;

  const LabelRecord* define = script.findLabel("define");
  if (!define || position < define->start) return false;
  if (!defineEnd) defineEnd = gameCommandLineEnd(*define);
  return position < *defineEnd;
}

const char* ScriptPlaces::gameCommandLineEnd(const LabelRecord& define) const {
  const LabelRecord* start = script.findLabel("start");
  const int last = start && start->start > define.start ? start->lineNo : lineCount();
  for (int line = script.lineNumberOf(define.start); line < last; ++line) {
    for (const char* begin = script.addressOfLine(line);;) {
      const Statement statement = statementFrom(begin);
      if (statement.command() == "game") return lineEndFrom(statement.end) + 1;
      if (*statement.end != ':') break;
      begin = statement.end + 1;
    }
  }
  return nullptr;
}

int ScriptPlaces::lineCount() const {
  const std::string_view text = script.scriptText();
  return script.lineNumberOf(text.data() + text.size()) + 1;
}

}  // namespace tarvelline
