// The one pseudo-random generator.
#pragma once

namespace tarvelline {

// Scripts were written for a generator that gives 0 to 32767.
inline constexpr int kRandomRange = 32768;

void seedRandom(unsigned seed);
int nextRandom();

}  // namespace tarvelline
