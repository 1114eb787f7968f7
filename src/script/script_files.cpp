/*
 * Finds the script under one of its known names, decodes it and joins it into one text with
 * uniform line ends. findScriptForm gives the form that readScript needs, and for kKeyTable a
 * table from findKeyTable must be there before decoding. parseHeader works on the joined text, so
 * a header counts only at its very start.
 */
#include "script/script_files.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/strings.h"
#include "script/variables.h"

namespace tarvelline {
namespace {

// The order decides when a folder holds several of these: 0.txt wins over kelvaro.dat.
constexpr ScriptForm kForms[] = {
    {"0.txt", DecodingMode::kPlain},           {"00.txt", DecodingMode::kPlain},
    {"kelv_sec.dat", DecodingMode::kSecured},  {"kelvaro.___", DecodingMode::kKeyTable},
    {"kelvaro.dat", DecodingMode::kScrambled},
};
constexpr int kPlainFileCount = 100;
constexpr std::array<uint8_t, 5> kSecuredKey{0x3B, 0xC6, 0x51, 0x9E, 0xE7};

// With kKeyTable a byte first goes through the table and then through the XOR; the two steps can't
// be swapped. The secured key starts over with each call.
void decode(Bytes& file, DecodingMode mode, const KeyTable& keyTable) {
  if (mode == DecodingMode::kPlain) return;
  for (size_t i = 0; i < file.size(); ++i) {
    if (mode == DecodingMode::kKeyTable) file[i] = keyTable[file[i]];
    file[i] ^= mode == DecodingMode::kSecured ? kSecuredKey[i % kSecuredKey.size()] : kScriptConstant;
  }
}

// Both "\r\n" and a lone '\r' become '\n', so "a\r\nb" is appended as "a\nb\n".
void appendLines(std::string& text, std::string_view file) {
  text.reserve(text.size() + file.size() + 1);
  for (size_t end = file.find('\r'); end != std::string_view::npos; end = file.find('\r')) {
    text.append(file.substr(0, end)).push_back('\n');
    file.remove_prefix(end + 1);
    skipPrefix(file, "\n");
  }
  text.append(file).push_back('\n');
}

std::optional<Bytes> readNumberedFile(const GameFolder& folder, int number) {
  if (auto file = folder.readWhole(formatText("%d.txt", number))) return file;
  return folder.readWhole(formatText("%02d.txt", number));
}

// Takes up to three bytes even if they name no known size. From "800,value1000" it leaves
// ",value1000", where parseHeader looks for its comma.
ScreenSize scanScreenSize(std::string_view& text) {
  const std::string_view width = text.substr(0, 3);
  text.remove_prefix(width.size());
  if (width == "800") return ScreenSize::k800x600;
  if (width == "400") return ScreenSize::k400x300;
  return width == "320" ? ScreenSize::k320x240 : ScreenSize::k640x480;
}

}  // namespace

std::optional<ScriptForm> findScriptForm(const GameFolder& folder) {
  for (const ScriptForm& form : kForms) {
    if (folder.openUnderRoot(form.fileName)) return form;
  }
  return std::nullopt;
}

std::optional<std::string> readScript(const GameFolder& folder, const ScriptForm& form, const KeyTable& keyTable) {
  const int fileCount = form.mode == DecodingMode::kPlain ? kPlainFileCount : 1;
  std::string text;
  for (int number = 0; number < fileCount; ++number) {
    auto file = number == 0 ? folder.readWhole(form.fileName) : readNumberedFile(folder, number);
    // Gaps in the numbering are passed over; only the first file must exist.
    if (!file && number > 0) continue;
    if (!file || text.size() + file->size() > kMaxFileSize) return std::nullopt;
    decode(*file, form.mode, keyTable);
    appendLines(text, asText(*file));
  }
  return text;
}

ScriptHeader parseHeader(std::string_view text) {
  ScriptHeader header;
  if (!skipPrefix(text, ";")) return header;
  do {
    if (skipPrefix(text, "mode")) {
      header.screenSizeCode = scanScreenSize(text);
    } else if (skipPrefix(text, "value")) {
      // A border above kVariableCount would put the start of the global variables behind the last
      // variable.
      header.globalBorder = std::min(scanNumber(text), kVariableCount);
    } else {
      break;
    }
  } while (skipPrefix(text, ","));
  return header;
}

std::optional<KeyTable> findKeyTable(ByteView executable) {
  KeyTable table{};
  std::array<size_t, table.size()> afterLast{};  // for each value, the position behind its latest occurrence
  size_t runStart = 0;
  for (size_t end = 1; end <= executable.size(); ++end) {
    // The run restarts behind the previous occurrence of the byte just read. In 5 7 7 5 the second
    // 7 moves the start to 2; the second 5 alone would give 1, and max keeps the start from going
    // back.
    runStart = std::max(runStart, std::exchange(afterLast[executable[end - 1]], end));
    if (end - runStart < table.size()) continue;
    for (size_t place = 0; place < table.size(); ++place) table[executable[runStart + place]] = place;
    return table;
  }
  return std::nullopt;
}

}  // namespace tarvelline
