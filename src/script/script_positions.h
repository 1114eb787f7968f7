// The places of the script that a call or a loop leaves on the stack, and so the only ones that a saved stack may
// hold: a position elsewhere would go on in the middle of a word, or run a line that was never meant to run.
#pragma once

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

// Where a saved game goes on.
bool isStatementStart(ScriptHandler& script, const char* position);

// Where jumpb goes back to in a game that was loaded: behind the last '~' before its place, as jumpf finds them.
const char* afterLastTilde(const ScriptHandler& script, const char* position);

// A game never runs under the define label: its commands end a game that runs them.
bool isInDefineSection(const ScriptHandler& script, const char* position);

}  // namespace tarvelline
