// Switches on what a game remembers from run to run.
#include "script/script_parser.h"

namespace tarvelline {

// Labels are always logged; this has the log written.
Result ScriptParser::labellogCommand() {
  settings.labelLogOn = true;
  return kGoOn;
}

Result ScriptParser::filelogCommand() {
  settings.fileLogOn = true;
  scriptHandler.fileLog.loadReadLog(folder);
  return kGoOn;
}

Result ScriptParser::globalonCommand() {
  settings.globalOn = true;
  return kGoOn;
}

Result ScriptParser::kidokuskipCommand() {
  settings.readSkipOn = true;
  readSkipMode = true;
  scriptHandler.readMarks.loadReadMarks(folder, scriptHandler.scriptText().size());
  return kGoOn;
}

// kidokumode flag: with exactly 1, skipping stops at unread text.
Result ScriptParser::kidokumodeCommand() {
  readSkipMode = scriptHandler.readIntArg() == 1;
  return kGoOn;
}

}  // namespace tarvelline
