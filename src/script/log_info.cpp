/*
 * Keeps names without duplicates and converts them to and from file text: a count line, then each
 * name scrambled between quotes. The list holds the order for encoded(), while the index answers
 * contains(), so both must change together. Loading clears both and passes each name through
 * add(), which folds it and skips repeats.
 */
#include "script/log_info.h"

#include "base/numbers.h"
#include "script/script_files.h"

namespace tarvelline {
namespace {

constexpr char kQuote = '"';

// Its own inverse.
std::string scrambled(std::string_view name) {
  std::string result(name);
  for (char& c : result) c = static_cast<char>(c ^ kScriptConstant);
  return result;
}

// Takes the text up to the mark, and the mark itself, off the front.
std::string_view takeUntil(std::string_view& text, char mark) {
  // Without a mark the whole text is taken, and the min keeps the removal within its length.
  const std::string_view taken = text.substr(0, text.find(mark));
  text.remove_prefix(std::min(taken.size() + 1, text.size()));
  return taken;
}

}  // namespace

void LogInfo::add(std::string_view name) {
  if (!contains(name)) index.insert(names.emplace_back(foldedName(name)));
}

void LogInfo::clearLog() {
  names.clear();
  index.clear();
}

void LogInfo::loadReadLog(const GameFolder& folder) {
  clearLog();
  const Bytes file = folder.readWhole(fileName).value_or(Bytes());
  std::string_view rest = asText(file);
  int count = 0;
  for (const char digit : takeUntil(rest, '\n')) count = saturated(int64_t{count} * 10 + (digit - '0'));
  for (; count > 0 && rest.size() > 1; --count) {
    rest.remove_prefix(sizeof kQuote);
    add(scrambled(takeUntil(rest, kQuote)));
  }
}

std::string LogInfo::encoded() const {
  std::string file = std::to_string(names.size()) + '\n';
  for (const std::string& name : names) file += kQuote + scrambled(name) + kQuote;
  return file;
}

}  // namespace tarvelline
