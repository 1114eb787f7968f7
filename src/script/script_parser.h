// The upper half of the script engine: the settings that a script makes, its gosub and for stack, and the commands
// that need no screen.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "render/settings.h"
#include "render/text_layout.h"
#include "script/command_table.h"
#include "script/page_ring.h"
#include "script/script_handler.h"

namespace tarvelline {

enum class SystemCall : int {
  kUnknown = -1,
  kNone = 0,
  kSkip = 1,
  kReset = 2,
  kSave = 3,
  kLoad = 4,
  kLookback = 5,
  kWindowErase = 6,
  kRmenu = 7,
  kYesNo = 8,  // has no name in a script
  kAutomode = 9,
  kEnd = 10,
};

struct RmenuEntry {
  std::string label;
  SystemCall systemCall = SystemCall::kUnknown;
};

// One open gosub or for level.
struct NestRecord {
  enum class Kind { kGosub, kFor };

  Kind kind = Kind::kGosub;
  const char* position = nullptr;  // where to return to, or the start of the loop's body
  int varNo = 0;
  int limit = 0;
  int step = 1;
  // The rest of a text that this call interrupted. It becomes the current token when the call returns.
  std::string unshownText;
};

enum class LinePageMode { kOff, kEveryLine, kWhenFull };

// In percent.
struct Volumes {
  int musicVolume = 100;
  int voiceVolume = 100;
  int seVolume = 100;
};

// What the define section sets, with the values that definereset restores.
struct GameSettings {
  static constexpr int kNoSprite = -1;

  std::string archiveDir;
  bool globalOn = false;
  bool labelLogOn = false;
  bool fileLogOn = false;
  bool readSkipOn = false;

  bool rightMenuOn = true;
  bool useWheel = false;
  bool useEscSpc = false;
  bool modeSaya = false;
  bool modeExt = false;

  bool zenkakko = false;
  std::array<int, 3> textSpeeds{40, 20, 10};
  int pageCount = 17;
  int pageLineLimit = 0;
  LinePageMode linePageMode = LinePageMode::kOff;
  std::string textGosubLabel;
  std::string preTextGosubLabel;
  std::string loadGosubLabel;

  int effectBlank = 10;
  bool effectCut = false;

  std::vector<RmenuEntry> rmenu;
  int saveSlotCount = 9;
  std::string saveMenuTitle;
  std::string loadMenuTitle;
  std::string slotWord;
  std::array<int, 2> lookbackSprite{kNoSprite, kNoSprite};  // any other value is a sprite's number
  Color lookbackColor{0xFF, 0xFF, 0x00};

  std::array<std::string, 2> clickVoice;
  std::array<std::string, 3> selectVoice;
  std::array<std::string, 7> menuSelectVoice;
};

class ScriptParser {
 public:
  explicit ScriptParser(GameFolder gameFolder);

  void createKeyTable(const std::string& exePath);
  // Loads the script and takes the screen size from it. False when there is no script.
  [[nodiscard]] bool setUpScript();
  void resetDefaults();

  // Reads the next token and gives a text its line-page mark.
  void fetchToken();
  // Notes a '~', and passes what lies between a break and its next. When true, the next token has been fetched.
  bool passToken();
  // Runs the current token if it is a label, a separator, a comment, a line end, a subroutine or a general command.
  Result Parseline();
  // The current token without a leading '_'.
  std::string_view commandName() const;

  void jumpToLabel(std::string_view name);
  void callLabel(std::string_view name, const char* returnPosition);
  void clearNestStack();
  // The innermost level, when it is a call.
  NestRecord* currentCall();

  // A label argument, without its '*'.
  std::string readLabel();
  Color readColor(std::string_view text) const;
  const EffectRecord& effectArgument();
  static SystemCall systemCallNumber(const std::string& name);

  // Enters a file in the file log, when that is on.
  void logFile(std::string_view name);
  void readGlobalVariables();
  // The global variables, the two logs and the read marks, as far as the script has switched them on.
  void writeGlobalsAndLogs();

  [[noreturn]] void parseError(const std::string& text, const char* reason = nullptr) const;
  // Says that the current command ignores an argument, because of this value.
  void reportOutOfRange(int value) const;

  GameFolder folder;
  ScriptHandler scriptHandler;
  GameSettings settings;
  DisplaySettings display;
  bool defineMode = true;
  bool forceButtonShortcut = false;

  // Kept from run to run in the player's settings file.
  Volumes volumes;
  bool readSkipMode = true;
  std::string defaultFontName;

  TextLayout sentenceLayout;
  TextLayout menuLayout;
  RubyStyle ruby;
  EffectRecord windowEffect;
  int underlineY = 0;
  PageRing pageRing;

  std::vector<NestRecord> nestStack;
  const char* tildeMark = nullptr;  // after the last '~' that was passed
  bool breakPending = false;
  size_t textOffset = 0;     // of the next character to be shown, in the current token
  bool textResumed = false;  // the current token is a NestRecord's unshownText
};

}  // namespace tarvelline
