// The volumes that a game starts with, and the sounds of its clicks, choices and menus.
#include "script/script_parser.h"

namespace tarvelline {

Result ScriptParser::defmp3volCommand() {
  volumes.musicVolume = scriptHandler.readIntArg();
  return kGoOn;
}

Result ScriptParser::defsevolCommand() {
  volumes.seVolume = scriptHandler.readIntArg();
  return kGoOn;
}

Result ScriptParser::defvoicevolCommand() {
  volumes.voiceVolume = scriptHandler.readIntArg();
  return kGoOn;
}

Result ScriptParser::clickvoiceCommand() { return readVoices(settings.clickVoice); }
Result ScriptParser::selectvoiceCommand() { return readVoices(settings.selectVoice); }
Result ScriptParser::menuselectvoiceCommand() { return readVoices(settings.menuSelectVoice); }

Result ScriptParser::readVoices(std::span<std::string> names) {
  for (std::string& name : names) name = scriptHandler.readStr();
  return kGoOn;
}

}  // namespace tarvelline
