// Commands that ask about the computer the game runs on. There is no registry here and no plug-in is ever run: two
// text files in the game folder hold the answers.
#include <cstdio>
#include <span>

#include "base/console.h"
#include "base/sjis.h"
#include "base/strings.h"
#include "runtime/tarvelline_label.h"

namespace tarvelline {
namespace {

using Lines = std::vector<std::string>;

// Splits a file of the game folder into lines without their line ends. A file that cannot be read
// gives a message and no value, which differs from an empty file: that gives one empty line.
std::optional<Lines> readLines(const GameFolder& folder, const std::string& name) {
  const std::optional<Bytes> file = folder.readWhole(name);
  if (!file) {
    printError("Cannot open file [%s]\n", name.c_str());
    return std::nullopt;
  }
  // Starting with one line means that back() is valid for the first byte. A final line end leaves
  // an empty last line.
  Lines lines(1);
  for (const char byte : asText(*file)) {
    if (byte == '\n') {
      lines.emplace_back();
    } else if (byte != '\r') {
      lines.back() += byte;
    }
  }
  return lines;
}

// The lines after "[section]", to the end of the file.
std::optional<std::span<const std::string>> linesAfter(std::span<const std::string> lines, std::string_view section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    // The bracket must be the first character of the line, and the name must match in full. The
    // result is a view, so the caller has to keep the lines alive while it uses it.
    if (skipPrefix(line, "[") && line.substr(0, findChar(line, ']')) == section) return lines.subspan(i + 1);
  }
  return std::nullopt;
}

// What follows "name =".
std::optional<std::string_view> valueOf(std::string_view line, std::string_view name) {
  // For the name "ret", the line "ret = 5" gives " 5" with its blank, while "return=5" gives
  // nothing, because "urn" follows where "=" is needed.
  if (!skipPrefix(line, name)) return std::nullopt;
  skipBlanks(line);
  return skipPrefix(line, "=") ? std::optional(line) : std::nullopt;
}

// Takes the values from one section into result. Where a name repeats, the last line counts, and a
// value the section does not give stays as it was.
void readDllResults(std::span<const std::string> lines, DllResult& result) {
  for (std::string_view line : lines) {
    skipBlanks(line);
    // The lines run on to the end of the file, so the next heading is what ends this section.
    if (line.starts_with('[')) return;

    if (const auto number = valueOf(line, "ret")) {
      result.dllResultValue = leadingInt(*number);
      std::printf("  getret_int = %d\n", result.dllResultValue);
    } else if (const auto text = valueOf(line, "str"); text && text->find('"') != std::string_view::npos) {
      // The string is what stands between the first two quotes of the value; if the second is
      // absent, it is the rest of the line. Text without any quote is passed over by the condition
      // above.
      const std::string_view quoted = text->substr(text->find('"') + 1);
      result.dllResultString = quoted.substr(0, quoted.find('"'));
      std::printf("  getret_str = %s\n", result.dllResultString.c_str());
    }
  }
}

}  // namespace

std::span<const TarvellineLabel::Command> TarvellineLabel::hostCommandRows() {
  static constexpr Command kRows[] = {
      {"caption", &TarvellineLabel::captionCommand},     {"exec_dll", &TarvellineLabel::exec_dllCommand},
      {"fileexist", &TarvellineLabel::fileexistCommand}, {"getreg", &TarvellineLabel::getregCommand},
      {"getret", &TarvellineLabel::getretCommand},       {"getversion", &TarvellineLabel::getversionCommand},
      {"input", &TarvellineLabel::inputCommand},         {"isfull", &TarvellineLabel::isfullCommand},
      {"menu_full", &TarvellineLabel::menu_fullCommand}, {"menu_window", &TarvellineLabel::menu_windowCommand},
  };
  return kRows;
}

// getreg $value, section, key
Result TarvellineLabel::getregCommand() {
  const VariableRef target = scriptHandler.readVariableRef();
  if (!target.isString()) parseError("getreg: no string variable.");
  const std::string section = scriptHandler.readStr();
  const std::string key = scriptHandler.readStr();
  std::printf("  reading Registry file for [%s] %s\n", section.c_str(), key.c_str());

  const std::optional<Lines> lines = readLines(folder, options.registryFile);
  // Without the file the variable keeps its value and the script goes on; a key that is not found
  // ends the same way.
  if (!lines) return kGoOn;
  // An absent section is treated as one without lines, so it also ends at the message below.
  for (const std::string& line : linesAfter(*lines, section).value_or(std::span<const std::string>())) {
    if (const std::optional<std::string> value = registryValue(line, key)) {
      setString(target, *value);
      std::printf("  $%d = %s\n", target.varNo, value->c_str());
      return kGoOn;
    }
  }
  printError("  The key is not found.\n");
  return kGoOn;
}

// A line is "key" = "value", where both are string expressions.
std::optional<std::string> TarvellineLabel::registryValue(const std::string& line, const std::string& key) {
  std::optional<std::string> value;
  // Borrows the script's own expression reader by pointing it at the line for a moment. Each push
  // needs its pop, whether or not the key matches, or the script would go on reading inside this
  // line.
  scriptHandler.pushPosition(line.c_str());
  if (scriptHandler.tryReadStr() == key && scriptHandler.passKeyword("=")) value = scriptHandler.tryReadStr();
  scriptHandler.popPosition();
  return value;
}

// exec_dll "name/arguments": the results wait for getret.
Result TarvellineLabel::exec_dllCommand() {
  const std::string& call = scriptHandler.readStr();
  // The name ends at the first slash: "a.dll/b,1" gives "a.dll". A call without a slash is a name
  // as a whole.
  const std::string name = call.substr(0, call.find('/'));
  std::printf("  reading %s for %s\n", options.dllFile.c_str(), name.c_str());

  const std::optional<Lines> lines = readLines(folder, options.dllFile);
  if (!lines) return kGoOn;
  if (const auto section = linesAfter(*lines, name)) {
    readDllResults(*section, dllResult);
  } else {
    printError("  The DLL is not found in %s.\n", options.dllFile.c_str());
  }
  return kGoOn;
}

Result TarvellineLabel::getretCommand() {
  const VariableRef target = scriptHandler.readVariableRef();
  // The type of the variable decides which result is given, the number or the string. Neither is
  // used up, so a script can fetch both, one after the other, or the same one again.
  if (target.isNumber()) {
    scriptHandler.setInt(target, dllResult.dllResultValue);
  } else if (target.isString()) {
    setString(target, dllResult.dllResultString);
  } else {
    parseError("getret: no variable.");
  }
  return kGoOn;
}

// input $text, prompt, default, length, flag [, four more numbers]: there is no dialog, so the default is the answer.
Result TarvellineLabel::inputCommand() {
  // Reads the variable as a string expression only to move past it; currentRef then tells which
  // variable it was.
  scriptHandler.readStr();
  const VariableRef target = scriptHandler.currentRef();
  if (!target.isString()) parseError("input: no string variable.");
  // The prompt is read and dropped, since only the position after it matters.
  scriptHandler.readStr();
  const std::string& text = scriptHandler.readStr();
  setString(target, text);
  std::printf("*** inputCommand(): $%d is set to the default value: %s\n", target.varNo, text.c_str());

  // The length and the flag, and the four numbers if they follow, are read only so that the script
  // goes on after the whole command.
  readPair();
  if (scriptHandler.commaFollows()) readScaledRect();
  return kGoOn;
}

// fileexist %exists, file
Result TarvellineLabel::fileexistCommand() {
  const VariableRef target = readIntTarget();
  // A file counts as existing only if it has content: a size of 0 stores 0.
  scriptHandler.setInt(target, scriptHandler.reader->fileSize(scriptHandler.readStr()) > 0);
  return kGoOn;
}

Result TarvellineLabel::getversionCommand() { return storeInTarget(kLanguageVersion); }

Result TarvellineLabel::captionCommand() {
  // Script text is Shift-JIS, while setCaption is given UTF-8.
  setCaption(utf8FromSjis(scriptHandler.readStr()));
  return kGoOn;
}

Result TarvellineLabel::menu_fullCommand() {
  screen.setFullscreen(true);
  return kGoOn;
}

Result TarvellineLabel::menu_windowCommand() {
  screen.setFullscreen(false);
  return kGoOn;
}

Result TarvellineLabel::isfullCommand() { return storeInTarget(screen.fullscreenMode()); }

}  // namespace tarvelline
