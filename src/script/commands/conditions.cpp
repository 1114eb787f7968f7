// if and notif: each runs the rest of its line only when its conditions hold, or for notif when none of them does.
#include "script/script_parser.h"

namespace tarvelline {

// if condition [& condition ...] statements
Result ScriptParser::ifCommand() { return scriptHandler.conditionsHold(/*wanted=*/true) ? kGoOn : kSkipLine; }

// notif condition [& condition ...] statements: none of the conditions may hold.
Result ScriptParser::notifCommand() { return scriptHandler.conditionsHold(/*wanted=*/false) ? kGoOn : kSkipLine; }

}  // namespace tarvelline
