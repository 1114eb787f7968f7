/*
 * Small helpers for text. The scanning functions take a view by reference and move its front past
 * what they have used, so calls can follow one another along a line; the others return new strings
 * or parts of the view they were given.
 */
#include "base/strings.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "base/numbers.h"

namespace tarvelline {
namespace {

std::string mapped(std::string_view text, char (*map)(char)) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), map);
  return result;
}

}  // namespace

std::string lowerCased(std::string_view text) { return mapped(text, toLower); }

std::string upperCased(std::string_view text) { return mapped(text, toUpper); }

std::string foldedName(std::string_view name) { return mapped(name, foldedChar); }

std::string_view extensionOf(std::string_view name) {
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

void skipBlanks(std::string_view& text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
}

// On a mismatch the text stays where it was, so another prefix can be tried.
bool skipPrefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

std::string_view takeFront(std::string_view& text, size_t length) {
  // substr clips the length to what is left, so asking for too much takes the whole rest.
  const std::string_view front = text.substr(0, length);
  text.remove_prefix(front.size());
  return front;
}

int scanNumber(std::string_view& text) {
  int number = 0;
  for (; !text.empty() && isDigit(text.front()); text.remove_prefix(1)) {
    // Clamping at each digit keeps the 64-bit product from overflowing however many digits come;
    // the surplus digits are still consumed. Without a digit the result is 0 and the text does not
    // move.
    number = saturated(int64_t{number} * 10 + (text.front() - '0'));
  }
  return number;
}

// strtoll needs a terminating NUL, which a view need not have, hence the copy. It skips leading
// white space and accepts a sign.
int leadingInt(std::string_view text) { return saturated(std::strtoll(std::string(text).c_str(), nullptr, 10)); }

std::string formatText(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  // The first pass only measures. A format error returns a negative number, which becomes an empty
  // string.
  std::string text(std::max(std::vsnprintf(nullptr, 0, format, arguments), 0), '\0');
  va_end(arguments);

  // The first vsnprintf has used up the argument list, so the second pass must start it anew.
  va_start(arguments, format);
  // The extra byte is for the terminator, which lands on the NUL that the string already keeps
  // behind its text.
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  va_end(arguments);
  return text;
}

}  // namespace tarvelline
