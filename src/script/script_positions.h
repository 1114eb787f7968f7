// The places of the script that a call or a loop leaves on the stack, and so the only ones that a saved stack may
// hold: a position elsewhere would go on in the middle of a word, or run a line that was never meant to run.
#pragma once

#include <span>

#include "script/script_handler.h"

namespace tarvelline {

// Where the statement that begins here ends: at its ':' or ';', or at the end of its line. Once a two-byte
// character has been seen outside quotes the statement is text, which runs to the end of the line.
const char* statementEnd(const char* position);

// A call returns to the start or the end of a statement, behind the command word of one or behind one of its
// arguments (a user command's, which getparam passes), or into a text line: at or within the tag that opens it
// (the pretext routine's, which gettag passes) or behind one of its click marks (the text routine's).
// The statement behind the conditions of an if or notif is one of its own, read as the game reads them.
bool isReturnPosition(ScriptHandler& script, const char* position);

// A loop goes on right behind its for statement.
bool isLoopStart(ScriptHandler& script, const char* position);

// Where the pretext routine returns to: the start of a text line, or within the tag that opens it.
bool isTextStart(ScriptHandler& script, const char* position);

// Behind a click mark of a text line, or in the tag that follows one: where the text routine returns to, and the
// pretext routine that the rest of the line calls.
bool isRestOfText(ScriptHandler& script, const char* position);

// Where a saved game goes on.
bool isStatementStart(ScriptHandler& script, const char* position);

// The start of the statement between the ':' of the line that holds the position, which a saved game counts its ':' to:
// one behind a condition, or a ':' in a string, would else be counted too.
const char* outerStatementStart(const ScriptHandler& script, const char* position);

// Where jumpb goes back to in a game that was loaded, which keeps no mark of the '~' passed last: behind the last '~'
// before the first of the places, within its routine, or else before the next place, which its routine returns to,
// and so on out to the last, before which the whole script is looked through. The places are the current one and the
// return positions of the calls from the innermost out. A '~' in a string, a comment or a text is none.
const char* lastTildeMark(const ScriptHandler& script, std::span<const char* const> places);

// A game never runs under the define label: its commands end a game that runs them.
bool isInDefineSection(const ScriptHandler& script, const char* position);

}  // namespace tarvelline
