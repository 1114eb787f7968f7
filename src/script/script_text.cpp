/*
 * Copies the script into one buffer and answers questions about addresses in it by binary search
 * in two ascending tables, one of line starts and one of labels. The constructor fills the first,
 * addLabel() the second. Both tables hold raw pointers into that buffer, so it must keep its size
 * and place once it is filled.
 */
#include "script/script_text.h"

#include <algorithm>

namespace tarvelline {

ScriptText::ScriptText(std::string_view text) : bytes(text.size() + 1) {
  std::ranges::copy(text, bytes.begin());
  lineStarts.push_back(bytes.data());
  for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', end + 1)) {
    lineStarts.push_back(&bytes[end + 1]);
  }
  noLabel.labelLine = noLabel.start = bytes.data();
}

int ScriptText::lineNumberOf(const char* address) const {
  const auto later = std::upper_bound(lineStarts.begin() + 1, lineStarts.end(), address);
  return static_cast<int>(later - lineStarts.begin()) - 1;
}

const char* ScriptText::addressOfLine(int line) const { return lineStarts[std::clamp(line, 0, lineCount())]; }

bool ScriptText::beginsLine(const char* address) const {
  while (address != bytes.data() && isBlank(address[-1])) --address;
  return address == bytes.data() || address[-1] == '\n';
}

void ScriptText::addLabel(LabelRecord label) {
  labelIndex.define(label.name, labels.size());
  labels.push_back(std::move(label));
}

const LabelRecord* ScriptText::findLabel(std::string_view name) const {
  const size_t* index = labelIndex.find(name);
  return index ? &labels[*index] : nullptr;
}

const LabelRecord& ScriptText::labelOfAddress(const char* address) const {
  if (labels.empty()) return noLabel;
  return *(std::ranges::upper_bound(labels.begin() + 1, labels.end(), address, {}, &LabelRecord::start) - 1);
}

const LabelRecord* ScriptText::labelAfter(const LabelRecord& label) const {
  if (&label == &noLabel) return nullptr;
  const size_t next = static_cast<size_t>(&label - labels.data()) + 1;
  return next < labels.size() ? &labels[next] : nullptr;
}

}  // namespace tarvelline
