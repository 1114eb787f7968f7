// The lower half of the script engine: the script's text, the position in it, the readers of tokens and arguments,
// and the variables, arrays, aliases and logs that those readers consult.
//
// A position is a pointer into the NUL-terminated text. The label and the line being run are never counted along;
// they are looked up from the position when somebody asks.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/base_reader.h"
#include "base/game_folder.h"
#include "script/variables.h"

namespace tarvelline {

struct LabelRecord {
  std::string name;  // lower case, without the '*'
  const char* labelLine = nullptr;
  const char* start = nullptr;  // the first statement
  int lineNo = 0;
};

struct ArrayVariable {
  int no = 0;
  std::vector<int> dim;
  std::vector<int> data;
};

enum class ClickMark { kNone, kWaitSign, kClickChar };

class ScriptHandler {
 public:
  // Reports a folder without a script and gives false.
  [[nodiscard]] bool loadScript(const GameFolder& folder);
  void installKeyTable(const std::optional<KeyTable>& table);
  void clearScriptState();

  // The text, its lines and its labels. Lines are numbered through the whole script, from 0.
  std::string_view scriptText() const;
  int toOffset(const char* address) const;
  const char* toAddress(int offset) const;
  int lineCount() const;
  int lineNumberOf(const char* address) const;
  const char* addressOfLine(int line) const;  // clamped to the text
  const LabelRecord& labelOfAddress(const char* address) const;
  const LabelRecord* findLabel(std::string_view name) const;
  // Enters the label in the log, or ends the program when there is none.
  const LabelRecord& seekLabel(std::string_view name);

  // The position.
  const char* currentPos() const;    // of the token or the argument read last
  const char* nextPos() const;       // of the one to be read next
  const char* statementPos() const;  // of the token read last, or the target of a jump since
  void jumpTo(const char* address);
  // Goes on reading the same statement from another place.
  void continueAt(const char* address);
  // Reads from another NUL-terminated text until popPosition.
  void pushPosition(const char* address);
  void popPosition();
  void advanceLines(int count);
  void skipStatement();
  bool peekKeyword(std::string_view lowerCaseWord);

  // Tokens.
  void readToken();
  const std::string& token() const;  // empty at the end of the script
  bool tokenStartsWith(std::string_view name) const;
  bool lastWasText() const;
  bool wasAlreadyRead() const;
  void addStringBuffer(char byte);
  ClickMark isClickChar(std::string_view text, bool nested = false) const;

  // Arguments. Each reader passes the comma after its argument. The strings last until the next read.
  int readIntArg();
  const std::string& readStr();
  const std::string& readLabelToken();
  VariableRef readVariableRef();
  bool commaFollows() const;
  // What the argument read last was, or ended with.
  const VariableRef& currentRef() const;
  int parseIntTerm(const char*& position);

  // Variables.
  std::span<VariableData> variables();  // without the guard slot
  VariableData& variable(int number);
  void setInt(const VariableRef& target, int value, int offset = 0);
  void assignNumber(int number, int value);
  std::span<ArrayVariable> arrays();  // in the order of their declaration

  [[noreturn]] void scriptError(const std::string& message) const;

  int globalBorder = 200;  // the variables from here up outlast a game
  CurrentReader reader;
};

}  // namespace tarvelline
