/*
 * Reads an argument from a text outside the script's current position: the handler is pushed to
 * that text, reads one value, and is popped back, while the caller's pointer moves past the value.
 */
#include "runtime/script_tag_context.h"

namespace tarvelline {

int ScriptTagContext::readIntIn(const char*& text, bool& commaFollows) {
  ScriptHandler& script = parser.scriptHandler;
  script.pushPosition(text);
  const int value = script.readIntArg();
  text = script.nextPos();
  // Asked before the pop, while the handler still stands in the pushed text.
  commaFollows = script.commaFollows();
  script.popPosition();
  return value;
}

std::string ScriptTagContext::readStrIn(const char*& text) {
  ScriptHandler& script = parser.scriptHandler;
  script.pushPosition(text);
  std::string value = script.readStr();
  text = script.nextPos();
  script.popPosition();
  return value;
}

}  // namespace tarvelline
