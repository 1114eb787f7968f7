// The places of the script that a call or a loop leaves on the stack, and so the only ones that a saved stack may
// hold: a position elsewhere would go on in the middle of a word, or run a line that was never meant to run.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/script_handler.h"

namespace tarvelline {

// Where the statement that begins here ends: at its ':' or ';', or at the end of its line. Once a two-byte
// character has been seen outside quotes the statement is text, which runs to the end of the line.
const char* statementEnd(const char* position);

// The start of the statement between the ':' of the line that holds the position, which a saved game counts its ':' to:
// one behind a condition, or a ':' in a string, would else be counted too.
const char* outerStatementStart(const ScriptHandler& script, const char* position);

// Tells the places of one script apart. Each line is read once, when a place in it is first asked about, and a place
// is then looked up in what was found, so that a saved game whose levels all return into one long line, or into one
// long routine, costs no more to check than it has levels.
class ScriptPlaces {
 public:
  explicit ScriptPlaces(ScriptHandler& scriptHandler);
  ~ScriptPlaces();

  // A call returns to the start or the end of a statement, behind the command word of one or behind one of its
  // arguments (a user command's, which getparam passes), or into a text line: at or within the tag that opens it
  // (the pretext routine's, which gettag passes) or behind one of its click marks (the text routine's).
  // The statement behind the conditions of an if or notif is one of its own, read as the game reads them.
  bool isReturnPosition(const char* position);

  // A loop goes on right behind its for statement.
  bool isLoopStart(const char* position);

  // Where the pretext routine returns to: the start of a text line, or within the tag that opens it.
  bool isTextStart(const char* position);

  // Behind a click mark of a text line, or in the tag that follows one: where the text routine returns to, and the
  // pretext routine that the rest of the line calls.
  bool isRestOfText(const char* position);

  // At the line feed that ends a text line, where the text routine's call at the mark that the line-page modes add
  // returns to.
  bool isTextEnd(const char* position);

  // The click mark of a text line that only blanks lie between and the position, where a call at it returns to, as
  // the game passes them; nothing elsewhere.
  std::string_view clickMarkBefore(const char* position);

  // Where a saved game goes on.
  bool isStatementStart(const char* position);

  // A game never runs in the define section: its commands end a game that runs them. The section runs from its label
  // up to the line of the next label, and on through any further labels to the line of its game command when that
  // stands before the start label.
  bool isInDefineSection(const char* position);

  // At a click mark of a text line, where a save of the layouts before 2.00 that was made at a click wait goes on.
  bool isClickMark(const char* position);

  // Where jumpb goes back to in a game that was loaded, which keeps no mark of the '~' passed last: behind the last
  // '~' before the first of the places, within its routine, or else before the next place, which its routine returns
  // to, and so on out to the last, before which the whole script is looked through. The places are the current one
  // and the return positions of the calls from the innermost out. A '~' in a string, a comment or a text is none.
  const char* lastTildeMark(std::span<const char* const> places);

 private:
  struct Line;
  struct Tildes;

  const Line& lineOf(const char* position);
  const Tildes& tildesOf(int number);
  // Behind the last '~' of the line that lies before the position, or with no position in the whole line.
  const char* lastTildeOfLine(int number, const char* before = nullptr);
  // The last line at or before this one that has a '~' between its statements, or -1.
  int lastLineWithTilde(int number);
  int lineCount() const;
  // Behind the line of the game command that ends the define section, or null.
  const char* gameCommandLineEnd(const LabelRecord& define) const;

  ScriptHandler& script;
  std::unordered_map<int, std::unique_ptr<Line>> lines;
  std::unordered_map<int, std::unique_ptr<Tildes>> tildes;
  std::vector<int> linesWithTilde;       // the answers of lastLineWithTilde, as far as they are known
  std::optional<const char*> defineEnd;  // behind the line of the define section's game command, once looked for
};

}  // namespace tarvelline
