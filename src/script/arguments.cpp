// The kinds of argument that commands of both tables share: labels, colours, effects and system calls.
#include <charconv>
#include <cstdio>

#include "base/console.h"
#include "script/script_parser.h"

namespace tarvelline {

std::string ScriptParser::readLabel() { return std::string(withoutStar(scriptHandler.readLabelToken())); }

// The text must start with # and six hexadecimal digits, two for each channel: #FF8000 gives 255,
// 128 and 0. Anything after the sixth digit is ignored.
Color ScriptParser::readColor(std::string_view text) const {
  if (!skipPrefix(text, "#")) parseError("readColor: no preceeding #.");
  Color color;
  for (uint8_t* channel : {&color.r, &color.g, &color.b}) {
    constexpr size_t kDigits = 2;
    constexpr int kBase = 16;
    // The length is tested first, so that from_chars never reads past the end. The end pointer
    // must be compared too, because from_chars accepts a single digit: "1G" yields 1 but stops
    // after one character.
    if (text.size() < kDigits ||
        std::from_chars(text.data(), text.data() + kDigits, *channel, kBase).ptr != text.data() + kDigits) {
      parseError("convHexToDec: not valid character for color.");
    }
    text.remove_prefix(kDigits);
  }
  return color;
}

// type [, duration [, mask]]: a type alone leaves the rest of the record as it was.
ScriptParser::EffectForm ScriptParser::fillEffectRecord(EffectRecord& effect) {
  const int type = scriptHandler.readIntArg();
  effect.effectType = static_cast<EffectType>(type);
  if (scriptHandler.commaFollows()) {
    effect.duration = scriptHandler.readIntArg();
    // Once a duration is given, a missing mask clears the one from before.
    effect.maskTag = scriptHandler.commaFollows() ? scriptHandler.readStr() : std::string();
    return EffectForm::kSpelledOut;
  }
  // Only a type that stands alone is checked here; one with a duration has already returned with
  // its number as it came.
  if (!inRange(type, 0, kLastEffect)) {
    printError("Effect %d is out of range and is switched to 0.\n", type);
    effect.effectType = EffectType::kNone;
  }
  return EffectForm::kNumberOnly;
}

// A lone number below kFirstDefinedEffect takes its duration and mask from the last effect spelled
// out into commandEffect. A higher one is looked up among the definitions of the effect command.
// The result may refer to commandEffect itself, which the next call overwrites.
const EffectRecord& ScriptParser::effectArgument() {
  const EffectForm form = fillEffectRecord(commandEffect);
  const int number = static_cast<int>(commandEffect.effectType);
  if (form == EffectForm::kSpelledOut || number < kFirstDefinedEffect) return commandEffect;
  const auto found = effectList.find(number);
  if (found == effectList.end()) fatalError("Effect No. %d is not found.\n", number);
  return found->second;
}

// The name must match exactly, including its case. An unknown one is reported and gives kUnknown,
// so the script goes on.
SystemCall ScriptParser::systemCallNumber(const std::string& name) {
  static constexpr std::pair<std::string_view, SystemCall> kCalls[] = {
      {"skip", SystemCall::kSkip},   {"reset", SystemCall::kReset},       {"save", SystemCall::kSave},
      {"load", SystemCall::kLoad},   {"lookback", SystemCall::kLookback}, {"windowerase", SystemCall::kWindowErase},
      {"rmenu", SystemCall::kRmenu}, {"automode", SystemCall::kAutomode}, {"end", SystemCall::kEnd},
  };
  for (const auto& [known, call] : kCalls) {
    if (name == known) return call;
  }
  std::printf("Unsupported system call %s\n", name.c_str());
  return SystemCall::kUnknown;
}

void ScriptParser::reportOutOfRange(int value) const {
  printError(" *** %s: %d is out of range, ignored. ***\n", std::string(commandName()).c_str(), value);
}

// Reports a bad value itself, so the caller has only to leave it unused when this is false.
bool ScriptParser::isWithin(int value, int lowest, int highest) const {
  if (inRange(value, lowest, highest)) return true;
  reportOutOfRange(value);
  return false;
}

}  // namespace tarvelline
