/*
 * Sets up the script and the screen, restores the defaults of a game, and keeps the global
 * variables and logs on disk. The key table has to be found first, because both the archive reader
 * and the script loader take it. The global variables are those from globalBorder up, which the
 * script's header sets, so the script must be loaded before they are read or written.
 */
#include "script/script_parser.h"

#include <cstdlib>
#include <ctime>

#include "archive/direct_reader.h"
#include "base/console.h"
#include "base/random.h"
#include "base/sjis.h"
#include "script/save_buffer.h"

namespace tarvelline {
namespace {

constexpr const char* kGlobalsFile = "gloval.sav";
constexpr const char* kOtherGlobalsFile = "global.sav";  // read, but never written

Point pixelsOf(ScreenSize size) {
  // Indexed by the value of ScreenSize, so the order must match that enum: k400x300 is 2 and gives
  // {400, 300}.
  constexpr Point kSizes[] = {{640, 480}, {800, 600}, {400, 300}, {320, 240}};
  return kSizes[static_cast<size_t>(size)];
}

void restoreMenuLayout(TextLayout& layout) {
  layout.restoreDefaults();
  layout.setFont(/*size=*/{26, 26}, /*gap=*/{0, 2});
  layout.left = 0;
  layout.top = 16;
  layout.columns = 32;
  layout.rows = 23;
  layout.boxTint = {0xCC, 0xCC, 0xCC};
}

}  // namespace

ScriptParser::ScriptParser(GameFolder gameFolder) : folder(std::move(gameFolder)) {
  seedRandom(static_cast<unsigned>(std::time(nullptr)));
}

ScriptParser::ScriptParser(GameFolder gameFolder, const std::string& keyExeFile) : ScriptParser(std::move(gameFolder)) {
  createKeyTable(keyExeFile);
  if (!setUpScript()) std::exit(kExitFailure);
}

// An empty path or an unreadable file leaves the table unset, which ends the program later only if
// the script's form is kKeyTable. A file without a table ends it here.
void ScriptParser::createKeyTable(const std::string& exePath) {
  if (exePath.empty()) return;
  const std::optional<Bytes> executable = GameFolder().readWhole(exePath);
  if (!executable) {
    printError("createKeyTable: can't open EXE file %s\n", exePath.c_str());
    return;
  }
  keyTable = findKeyTable(*executable);
  if (!keyTable) parseError("createKeyTable: can't find a key table.");
  scriptHandler.installKeyTable(keyTable);
}

bool ScriptParser::setUpScript() {
  scriptHandler.reader = std::make_unique<DirectReader>(folder, keyTable);
  if (!scriptHandler.loadScript(folder)) return false;
  const Point size = display.scale.toScreen(pixelsOf(scriptHandler.screenSizeCode));
  display.screenWidth = size.x;
  display.screenHeight = size.y;
  // The lowest row of the screen: a height of 480 gives 479.
  underlineY = display.screenHeight - 1;
  return true;
}

void ScriptParser::resetDefaults() {
  settings = {};
  settings.saveMenuTitle = sjisFromUtf8("＜セーブ＞");
  settings.loadMenuTitle = sjisFromUtf8("＜ロード＞");
  settings.slotWord = sjisFromUtf8("しおり");
  // The screen size and scale come from setUpScript, which isn't repeated here, so they are
  // carried over while the other members return to their defaults.
  display = {.screenWidth = display.screenWidth, .screenHeight = display.screenHeight, .scale = display.scale};
  ruby.rubyOn = false;
  sentenceLayout.restoreDefaults();
  restoreMenuLayout(menuLayout);
  pageRing = PageRing();

  effectList.clear();
  windowEffect.effectType = EffectType::kInstant;
  windowEffect.duration = 0;

  subroutines.clear();
  breakPending = false;
  textOffset = 0;
  scriptHandler.labelLog.loadReadLog(folder);
  defineMode = true;
}

void ScriptParser::logFile(std::string_view name) {
  if (settings.fileLogOn) scriptHandler.fileLog.add(name);
}

void ScriptParser::readGlobalVariables() {
  std::optional<Bytes> file = folder.readWhole(kGlobalsFile);
  if (!file) file = folder.readWhole(kOtherGlobalsFile);
  // The file holds no variable numbers: with a border of 200 its first entry goes to variable 200,
  // and another border would shift them all. If the file is too short, the variables left over
  // become 0 and empty.
  if (file) SaveReader(*file).getVariables(scriptHandler.variables().subspan(scriptHandler.globalBorder));
}

bool ScriptParser::writeGlobalsAndLogs() {
  bool written = true;
  if (settings.globalOn) {
    SaveWriter writer;
    writer.putVariables(scriptHandler.variables().subspan(scriptHandler.globalBorder));
    if (!folder.replaceWhole(kGlobalsFile, writer.bytes)) {
      printError("can't open %s for writing\n", kGlobalsFile);
      written = false;
    }
  }
  // The call stands on the right of &=, so it runs even after an earlier failure and one
  // unwritable file doesn't keep the others from being saved.
  if (settings.fileLogOn) written &= writeReadLog(scriptHandler.fileLog);
  if (settings.labelLogOn) written &= writeReadLog(scriptHandler.labelLog);
  // A failure here is printed by saveReadMarks itself and doesn't change the result.
  if (settings.readSkipOn) scriptHandler.readMarks.saveReadMarks(folder);
  return written;
}

bool ScriptParser::writeReadLog(const LogInfo& log) const {
  if (folder.replaceWhole(log.fileName, asBytes(log.encoded()))) return true;
  printError("can't write %s\n", log.fileName);
  return false;
}

void ScriptParser::parseError(const std::string& text, const char* reason) const {
  // Label records hold the address behind the blanks of their line, so the blanks are passed here
  // too before the lookup.
  const char* place = afterBlanks(scriptHandler.statementPos());
  const LabelRecord& label = scriptHandler.labelOfAddress(place);
  const int line = std::max(scriptHandler.lineNumberOf(place) - label.lineNo, 0);
  fatalError(" *** Parse error at %s:%d [%s]%s%s ***\n", label.name.c_str(), line, text.c_str(), reason ? "; " : "",
             reason ? reason : "");
}

}  // namespace tarvelline
