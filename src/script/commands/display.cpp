// Settings of the layers and of the transition effects.
#include "script/script_parser.h"

namespace tarvelline {
namespace {

constexpr std::pair<std::string_view, TransparencyMode> kTransModes[] = {
    {"leftup", TransparencyMode::kTopLeftKey},
    {"copy", TransparencyMode::kCopy},
    {"alpha", TransparencyMode::kAlphaHalf},
    {"righttup", TransparencyMode::kTopRightKey},
};

}  // namespace

Result ScriptParser::windowbackCommand() {
  display.windowBack = true;
  return kGoOn;
}

// underline y
Result ScriptParser::underlineCommand() {
  underlineY = display.scale.toScreen(scriptHandler.readIntArg());
  return kGoOn;
}

// transmode word: an unknown word changes nothing.
Result ScriptParser::transmodeCommand() {
  for (const auto& [word, mode] : kTransModes) {
    if (scriptHandler.peekKeyword(word)) display.defaultTransMode = mode;
  }
  scriptHandler.readLabelToken();
  return kGoOn;
}

// humanz sprite
Result ScriptParser::humanzCommand() {
  display.humanZ = scriptHandler.readIntArg();
  return kGoOn;
}

// effect number, type [, duration [, mask]]: the first definition of a number stays.
Result ScriptParser::effectCommand() {
  EffectRecord effect{.no = scriptHandler.readIntArg()};
  if (!inRange(effect.no, kFirstDefinedEffect, kLastEffect)) parseError("Effect No. is out of range");
  fillEffectRecord(effect);
  effectList.try_emplace(effect.no, effect);
  return kGoOn;
}

// windoweffect type [, duration [, mask]]
Result ScriptParser::windoweffectCommand() {
  fillEffectRecord(windowEffect);
  return kGoOn;
}

// effectblank milliseconds
Result ScriptParser::effectblankCommand() {
  settings.effectBlank = scriptHandler.readIntArg();
  return kGoOn;
}

Result ScriptParser::effectcutCommand() {
  settings.effectCut = true;
  return kGoOn;
}

}  // namespace tarvelline
