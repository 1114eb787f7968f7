// What the program says on the console. Ordinary messages go through std::printf.
#pragma once

namespace tarvelline {

inline constexpr int kExitFailure = -1;

[[gnu::format(printf, 1, 2)]] void printError(const char* format, ...);

// Prints on the error stream and ends the program with kExitFailure.
[[noreturn, gnu::format(printf, 1, 2)]] void fatalError(const char* format, ...);

}  // namespace tarvelline
