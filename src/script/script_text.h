// The decoded text of a script, with the indexes that find its lines and its labels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "script/name_map.h"

namespace tarvelline {

struct LabelRecord {
  std::string name;  // lower case, without the '*'
  const char* labelLine = nullptr;
  const char* start = nullptr;  // the first statement
  int lineNo = 0;
};

class ScriptText {
 public:
  explicit ScriptText(std::string_view text = {});

  // A NUL follows the last byte.
  std::string_view view() const { return {bytes.data(), bytes.size() - 1}; }

  int lineCount() const { return static_cast<int>(lineStarts.size()) - 1; }
  int lineNumberOf(const char* address) const;
  const char* addressOfLine(int line) const;
  // Whether only blanks stand before the address in its line.
  bool beginsLine(const char* address) const;

  // Labels are added in the order of the text.
  void addLabel(LabelRecord label);
  const LabelRecord* findLabel(std::string_view name) const;
  // A label holds what lies between its first statement and that of the next; the first also holds all before it.
  const LabelRecord& labelOfAddress(const char* address) const;
  // The label that follows one of labelOfAddress in the text, if there is one.
  const LabelRecord* labelAfter(const LabelRecord& label) const;

 private:
  std::vector<char> bytes;
  std::vector<const char*> lineStarts;  // and the end of the text
  std::vector<LabelRecord> labels;
  NameMap<size_t> labelIndex;
  LabelRecord noLabel;  // holds the whole of a script without labels
};

}  // namespace tarvelline
