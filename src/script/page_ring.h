// The pages of text that the player can look back on, and the one being written.
#pragma once

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>

namespace tarvelline {

struct TextBuffer {
  std::string bytes;
  size_t capacity = 0;

  // What does not fit is dropped.
  void append(std::string_view text) { bytes += text.substr(0, capacity - std::min(capacity, bytes.size())); }
};

class PageRing {
 public:
  // The count includes the current page.
  explicit PageRing(int pageCount = 1) : limit(std::max(pageCount, 1)) {}

  TextBuffer& currentPage() { return pages.back(); }
  const TextBuffer& currentPage() const { return pages.back(); }

  // 0 is the current page; null when the history does not reach that far.
  const TextBuffer* pageBack(int steps) const {
    return steps >= 0 && steps <= historyLength() ? &pages[historyLength() - steps] : nullptr;
  }
  int historyLength() const { return static_cast<int>(pages.size()) - 1; }

  // Moves the current page, unless it is empty, into the history.
  void turnPage() {
    if (currentPage().bytes.empty()) return;
    pages.emplace_back();
    if (pages.size() > limit) pages.pop_front();
  }

  void forgetHistory() { pages.erase(pages.begin(), pages.end() - 1); }

 private:
  size_t limit;
  std::deque<TextBuffer> pages{1};
};

}  // namespace tarvelline
