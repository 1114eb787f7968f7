// The upper half of the script engine: the settings that a script makes, its gosub and for stack, and the commands
// that need no screen.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/settings.h"
#include "render/text_layout.h"
#include "script/arithmetic.h"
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
  // Made before a text line, which has then had its call when the return comes back to it.
  bool beforeText = false;
};

// Games leave levels open by jumping out of them, so only an endless recursion is to be stopped.
inline constexpr size_t kMaxNestLevels = 1'000'000;

enum class LinePageMode { kOff, kEveryLine, kWhenFull };

// In percent.
struct Volumes {
  int musicVolume = 100;
  int voiceVolume = 100;
  int seVolume = 100;
};

// The places in selectVoice and in menuSelectVoice.
enum ChoiceVoice { kChoiceOpenVoice, kChoiceHoverVoice, kChoiceTakenVoice };
enum MenuVoice { kMenuOpenVoice, kMenuCancelVoice, kMenuHoverVoice, kMenuChooseVoice, kMenuYesVoice = 5, kMenuNoVoice };

// The look-back's arrows, unless the script names others: up lit, up unlit, down lit, down unlit.
inline constexpr std::array kLookbackArrowFiles{"uoncur.bmp", "uoffcur.bmp", "doncur.bmp", "doffcur.bmp"};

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

  // Two lines, each ending in '\n'. Nothing shows them.
  std::string versionText = "tarvelline\nan interpreter for visual-novel scripts\n";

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

class ScriptParser;

// Where a command may stand. Outside the define section the other two end the program, each in its own words.
enum class Scope { kAnywhere, kDefine, kDefineQuotingToken };

struct GeneralCommand {
  std::string_view name;
  Result (ScriptParser::*handler)();
  Scope scope = Scope::kAnywhere;
  const char* refusal = nullptr;  // in place of "NAME: not in the define section"
};

class ScriptParser {
 public:
  explicit ScriptParser(GameFolder gameFolder);
  // Also makes the key table and sets the script up, or ends the program.
  ScriptParser(GameFolder gameFolder, const std::string& keyExeFile);

  static const CommandTable<GeneralCommand>& generalCommands();

  // Finds the table for the script and the archives in this file. Does nothing for an empty path.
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
  // The current command without a leading '_', also while its arguments are read. Empty for any other token.
  std::string_view commandName() const;

  void jumpToLabel(std::string_view name);
  void callLabel(std::string_view name, const char* returnPosition);
  void clearNestStack() { nestStack.clear(); }
  // The innermost level, when it is a call.
  NestRecord* currentCall() { return innermost(NestRecord::Kind::kGosub); }

  // A label argument, without its '*'.
  std::string readLabel();
  // An integer variable to store into, read as an expression so that it may stand in parentheses.
  VariableRef readIntTarget();
  Color readColor(std::string_view text) const;
  const EffectRecord& effectArgument();
  static SystemCall systemCallNumber(const std::string& name);

  // Enters a file in the file log, when that is on.
  void logFile(std::string_view name);
  void readGlobalVariables();
  // The global variables, the two logs and the read marks, as far as the script has switched them on. A file that
  // cannot be written is reported and left as it was. False when the global variables or a log were not written.
  bool writeGlobalsAndLogs();

  [[noreturn]] void parseError(const std::string& text, const char* reason = nullptr) const;
  // Says that the current command ignores an argument, because of this value.
  void reportOutOfRange(int value) const;
  // Reports a value that is not, as out of range.
  bool isWithin(int value, int lowest, int highest) const;
  bool isWithin(Point pair, int lowest, int highest) const {
    return isWithin(pair.x, lowest, highest) && isWithin(pair.y, lowest, highest);
  }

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
  size_t textOffset = 0;       // of the next character to be shown, in the current token
  bool textResumed = false;    // the current token is a NestRecord's unshownText
  bool textAnnounced = false;  // the current token is the text line that a beforeText call returned to

 private:
  // The numbers under which a script can define effects.
  static constexpr int kFirstDefinedEffect = 2;
  static constexpr int kLastEffect = 255;

  enum class EffectForm { kNumberOnly, kSpelledOut };

  Result runGeneralCommand(const GeneralCommand& command);
  void pushLevel(NestRecord level);
  NestRecord* innermost(NestRecord::Kind kind);
  EffectForm fillEffectRecord(EffectRecord& effect);
  bool writeReadLog(const LogInfo& log) const;

  // commands/flow.cpp
  Result gotoCommand();
  Result gosubCommand();
  Result returnCommand();
  Result forCommand();
  Result nextCommand();
  Result breakCommand();
  Result skipCommand();
  Result defsubCommand();
  Result getparamCommand();
  Result textgosubCommand();
  Result pretextgosubCommand();
  Result loadgosubCommand();
  void readParameter(const VariableRef& target);

  // commands/conditions.cpp
  Result ifCommand();
  Result notifCommand();

  // commands/variables.cpp
  template <int count>
  Result movCommand() {
    return moveValues(count);
  }
  Result movlCommand();
  Result dimCommand();
  Result intlimitCommand();
  Result numaliasCommand();
  Result straliasCommand();
  Result dateCommand();
  Result timeCommand();
  Result moveValues(int count);

  // commands/numbers.cpp
  Result addCommand();
  Result subCommand();
  Result mulCommand();
  Result divCommand();
  Result modCommand();
  Result incCommand();
  Result decCommand();
  Result sinCommand();
  Result cosCommand();
  Result tanCommand();
  Result calculate(Operator op);
  Result stepVariable(int step);
  Result storeFunctionOfAngle(double (*function)(double));

  // commands/strings.cpp
  Result cmpCommand();
  Result lenCommand();
  Result midCommand();
  Result itoaCommand();
  Result itoa2Command();
  Result atoiCommand();
  std::string& readItoaTarget();

  // commands/text.cpp
  Result zenkakkoCommand();
  Result shadedistanceCommand();
  Result defaultspeedCommand();
  Result defaultfontCommand();
  Result selectcolorCommand();
  Result rubyonCommand();
  Result rubyoffCommand();
  Result clickstrCommand();
  Result linepageCommand();
  Result linepage2Command();
  Result versionstrCommand();

  // commands/display.cpp
  Result windowbackCommand();
  Result underlineCommand();
  Result transmodeCommand();
  Result humanzCommand();
  Result effectCommand();
  Result windoweffectCommand();
  Result effectblankCommand();
  Result effectcutCommand();

  // commands/sound.cpp
  Result defmp3volCommand();
  Result defsevolCommand();
  Result defvoicevolCommand();
  Result clickvoiceCommand();
  Result selectvoiceCommand();
  Result menuselectvoiceCommand();
  Result readVoices(std::span<std::string> names);

  // commands/menu.cpp
  Result rmenuCommand();
  Result roffCommand();
  Result usewheelCommand();
  Result useescspcCommand();
  Result savenumberCommand();
  Result savenameCommand();
  Result menusetwindowCommand();
  Result menuselectcolorCommand();
  Result maxkaisoupageCommand();
  Result lookbackcolorCommand();
  Result lookbackspCommand();
  Result mode_sayaCommand();
  Result mode_extCommand();

  // commands/archives.cpp
  template <ArchiveType type>
  Result kvaCommand() {
    return openCompressedArchives(type);
  }
  Result kvadirCommand();
  Result arcCommand();
  Result spiCommand();
  Result openCompressedArchives(ArchiveType type);

  // commands/logs.cpp
  Result labellogCommand();
  Result filelogCommand();
  Result globalonCommand();
  Result kidokuskipCommand();
  Result kidokumodeCommand();

  std::optional<KeyTable> keyTable;
  NameSet subroutines;
  std::unordered_map<int, EffectRecord> effectList;
  EffectRecord commandEffect;  // one that a drawing command spells out in its arguments
};

}  // namespace tarvelline
