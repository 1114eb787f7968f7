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
#include "script/arithmetic.h"
#include "script/array_list.h"
#include "script/log_info.h"
#include "script/read_marks.h"
#include "script/scanning.h"
#include "script/script_files.h"
#include "script/script_text.h"
#include "script/variables.h"

namespace tarvelline {

enum class ClickMark { kNone, kWaitSign, kClickChar };

class ScriptHandler {
 public:
  // Of a token and of a string argument, in bytes.
  static constexpr size_t kMaxTokenLength = 2047;

  // Reports a folder without a script and gives false.
  [[nodiscard]] bool loadScript(const GameFolder& folder);
  void installKeyTable(const std::optional<KeyTable>& table) { keyTable = table; }
  void clearScriptState();

  // The text, its lines and its labels. Lines are numbered through the whole script, from 0.
  std::string_view scriptText() const { return script.view(); }
  int toOffset(const char* address) const { return static_cast<int>(address - scriptText().data()); }
  const char* toAddress(int offset) const { return scriptText().data() + offset; }
  int lineCount() const { return script.lineCount(); }
  int lineNumberOf(const char* address) const { return script.lineNumberOf(address); }
  const char* addressOfLine(int line) const { return script.addressOfLine(line); }  // clamped to the text
  const LabelRecord& labelOfAddress(const char* address) const { return script.labelOfAddress(address); }
  const LabelRecord* labelAfter(const LabelRecord& label) const { return script.labelAfter(label); }
  const LabelRecord* findLabel(std::string_view name) const { return script.findLabel(name); }
  // Enters the label in the log, or ends the program when there is none.
  const LabelRecord& seekLabel(std::string_view name);
  // Enters the current token in the label log if it is the label of its line.
  void logPassedLabel();

  // The position.
  const char* currentPos() const { return cursor.current; }  // of the token or the argument read last
  const char* nextPos() const { return cursor.next; }        // of the one to be read next
  const char* statementPos() const { return statement; }     // of the token read last, or the target of a jump since
  void jumpTo(const char* address) {
    continueAt(address);
    if (!savedCursor) statement = address;
  }
  // Goes on reading the same statement from another place.
  void continueAt(const char* address) { cursor.current = cursor.next = address; }
  // Reads from another NUL-terminated text until popPosition, which also brings back commaFollows().
  void pushPosition(const char* address);
  void popPosition();
  void advanceLines(int count);
  void skipStatement();
  bool peekKeyword(std::string_view lowerCaseWord);
  // Like peekKeyword, but goes on behind a word that is there.
  bool passKeyword(std::string_view lowerCaseWord);
  bool atStatementEnd() const;

  // Tokens.
  void readToken();
  const std::string& token() const { return tokenBuffer; }  // empty at the end of the script
  // The token read last if that was a command, else empty. Reading arguments leaves it alone.
  const std::string& commandToken() const { return command; }
  bool lastWasText() const { return textToken; }
  bool atScriptEnd() const { return !textToken && command.empty() && tokenBuffer.empty(); }
  bool wasAlreadyRead() const { return readMarks.alreadyRead; }
  void addStringBuffer(char byte);
  // Appends to the token, but in front of the '\n' that ends it.
  void addBeforeLineEnd(char byte);
  // Makes the rest of an interrupted text the current token.
  void resumeText(std::string_view text);
  ClickMark isClickChar(std::string_view text, bool nested = false) const;

  // Arguments. Each reader passes the comma after its argument. The strings last until the next read.
  int readIntArg();
  const std::string& readStr();
  // For text that is no script: gives nothing where readStr would end the program, and for the '?' and '(' forms.
  std::optional<std::string> tryReadStr();
  const std::string& readLabelToken();
  VariableRef readVariableRef();
  bool commaFollows() const { return cursor.commaFollows; }
  // Reads the conditions of an if or notif, joined by '&': whether each of them holds, or with wanted false none.
  bool conditionsHold(bool wanted);
  // What the argument read last was, or ended with.
  const VariableRef& currentRef() const { return lastRef; }
  int parseIntTerm(const char*& position);
  // Reads a declaration, as in ?0[9][9].
  void declareArray();

  // Variables.
  std::span<VariableData> variables() { return std::span(slots).first(kVariableCount); }  // without the guard slot
  VariableData& variable(int number) { return slots[slotOf(number)]; }
  int valueOfVariable(const VariableRef& source);
  void setInt(const VariableRef& target, int value, int offset = 0);
  void assignNumber(int number, int value);
  std::span<ArrayVariable> arrays() { return arrayList.all(); }  // in the order of their declaration

  [[noreturn]] void scriptError(const std::string& message) const;

  // While one lives, the readers of arguments refuse what would end the program: they read on as well as they can,
  // and the attempt tells afterwards. The token and the reference read last are kept as they were.
  class Attempt {
   public:
    explicit Attempt(ScriptHandler& scriptHandler);
    Attempt(const Attempt&) = delete;
    Attempt& operator=(const Attempt&) = delete;
    ~Attempt();

    bool refused() const { return handler.attemptRefused; }

   private:
    ScriptHandler& handler;
    std::string token;
    VariableRef ref;
  };

  ScreenSize screenSizeCode = ScriptHeader().screenSizeCode;
  int globalBorder = ScriptHeader().globalBorder;  // the variables from here up outlast a game
  CurrentReader reader;

  NameMap<int> numAliases;
  NameMap<std::string> strAliases;
  LogInfo labelLog{"Kelvllog.dat"};
  LogInfo fileLog{"Kelvflog.dat"};
  ReadMarks readMarks;

  // How text is cut into tokens.
  bool textGosub = false;  // a text ends after each click wait
  bool linePage = false;   // with textGosub: a text leaves its '\n' to be the next token
  std::string clickChars;  // two bytes each

 private:
  struct Cursor {
    const char* current = nullptr;
    const char* next = nullptr;
    bool commaFollows = false;
  };

  struct Operation {
    Operator op;
    int operand;
  };

  // Terms within terms are read by recursion. Each level holds one of these, which keeps the stack in bounds.
  class NestingLevel {
   public:
    static constexpr int kMaxDepth = 500;

    explicit NestingLevel(ScriptHandler& handler) : depth(handler.nestingDepth) {
      if (++depth > kMaxDepth) handler.refuse("expression is nested too deeply.");
    }
    // Only during an attempt does a level that is too deep come to be; it reads no further.
    bool tooDeep() const { return depth > kMaxDepth; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
    ~NestingLevel() { --depth; }

   private:
    int& depth;
  };

  void indexLabels();
  // The end of the program, or during an attempt its refusal.
  void refuse(const std::string& message);

  // Forgets what the last argument was and whether a comma followed it, and gives the first byte of the next.
  const char* beginArgument();
  const char* passComma(const char* position);

  // tokenizer.cpp
  const char* scanToken(const char* position);
  const char* scanText(const char* position);
  const char* scanTextChar(const char* position);
  const char* scanWord(const char* position);
  void markRead(const char* position);
  void appendToToken(std::string_view bytes);

  // integer_expressions.cpp
  int evalExpression(const char*& position);
  int readFirstOperand(const char*& position);
  std::optional<Operation> readOperation(const char*& position);
  std::optional<int> readOperand(const char*& position);
  int parseConstant(const char*& position);

  // conditions.cpp
  bool readCondition();
  bool readComparison();
  const std::string& readLogName();

  // string_expressions.cpp
  std::string_view parseStr(const char*& position);
  std::string_view parseLogChoice(const char*& position);
  std::string_view parseStrAlias(const char*& position);
  bool isHarmlessStrTerm(const char* position) const;

  // references.cpp
  VariableData& parseVariable(const char*& position, RefType type);
  size_t parseArray(const char*& position);
  int& arrayCell(const VariableRef& element, int offset);

  ScriptText script;
  std::optional<KeyTable> keyTable;

  const char* statement = scriptText().data();
  Cursor cursor{statement, statement};
  std::optional<Cursor> savedCursor;

  std::string tokenBuffer;
  std::string command;
  bool textToken = true;
  VariableRef lastRef;
  int nestingDepth = 0;
  bool attempting = false;
  bool attemptRefused = false;
  int refusedCell = 0;  // what an attempt reads from an element that is not there

  std::vector<VariableData> slots{kVariableCount + 1};
  ArrayList arrayList;
};

// These two run for every token and every argument.

inline const char* ScriptHandler::beginArgument() {
  lastRef.type = kNoRef;
  cursor.commaFollows = false;
  return cursor.current = afterBlanks(cursor.next);
}

inline const char* ScriptHandler::passComma(const char* position) {
  position = afterBlanks(position);
  if (!passByte(position, ',')) return position;
  cursor.commaFollows = true;
  return afterBlanks(position);
}

}  // namespace tarvelline
