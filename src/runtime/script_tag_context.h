// Lets an image tag use the script's expressions, colours and file log.
#pragma once

#include "render/layer_builder.h"
#include "script/script_parser.h"

namespace tarvelline {

class ScriptTagContext final : public TagContext {
 public:
  explicit ScriptTagContext(ScriptParser& scriptParser) : parser(scriptParser) {}

  int readIntIn(const char*& text, bool& commaFollows) override;
  std::string readStrIn(const char*& text) override;
  Color readColor(std::string_view text) const override { return parser.readColor(text); }
  void logFile(std::string_view name) override { parser.logFile(name); }

 private:
  ScriptParser& parser;
};

}  // namespace tarvelline
