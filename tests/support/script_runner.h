// Runs a script without a screen. Of the runtime's commands it knows game, and end, after which it can be run on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "script/script_parser.h"
#include "support/temp_folder.h"

namespace tarvelline {

class ScriptRunner : public ScriptParser {
 public:
  // The source is in UTF-8. A *define line is put before it.
  ScriptRunner(const TempFolder& game, std::string_view source);

  // As definereset: the next run begins at *define.
  void restart();
  // Up to an end command or the end of the text.
  void run();

  int num(int number) { return scriptHandler.variable(number).num; }
  // In UTF-8.
  std::string str(int number);

  std::vector<std::string> shown;  // the text tokens, in UTF-8

 private:
  Result runOwnToken();
};

// A script that has run, in a folder of its own.
struct PlayedScript : TempFolder, ScriptRunner {
  explicit PlayedScript(std::string_view source) : ScriptRunner(*this, source) { run(); }
};

// The script must end the program, with this text as a part of the message.
void expectFatal(std::string_view source, const std::string& message);

}  // namespace tarvelline
