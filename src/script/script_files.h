// The forms in which a game stores its script, and the way from its files to one plain text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "archive/base_reader.h"
#include "base/game_folder.h"

namespace tarvelline {

// Scrambles scripts and the names in read logs. No Shift_JIS byte becomes the '"' that ends such a name.
inline constexpr uint8_t kScriptConstant = 0xDD;

enum class DecodingMode { kPlain = 0, kScrambled = 1, kSecured = 2, kKeyTable = 3 };

struct ScriptForm {
  std::string_view fileName;
  DecodingMode mode;
};

// The first of the known forms that the folder has.
std::optional<ScriptForm> findScriptForm(const GameFolder& folder);

// Every line ends in a single '\n', and every file adds one more. Nothing when the first file cannot be read or the
// whole is absurdly large.
std::optional<std::string> readScript(const GameFolder& folder, const ScriptForm& form, const KeyTable& keyTable);

enum class ScreenSize { k640x480 = 0, k800x600 = 1, k400x300 = 2, k320x240 = 3 };

// What a first line such as ";mode800,value1000" sets.
struct ScriptHeader {
  ScreenSize screenSizeCode = ScreenSize::k640x480;
  int globalBorder = 200;
};

ScriptHeader parseHeader(std::string_view text);

// The inverse of the first run of 256 different bytes.
std::optional<KeyTable> findKeyTable(ByteView executable);

}  // namespace tarvelline
