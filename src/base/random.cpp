/*
 * Wraps the C library's generator, whose hidden state both functions share.
 */
#include "base/random.h"

#include <cstdlib>

namespace tarvelline {

void seedRandom(unsigned seed) { std::srand(seed); }

int nextRandom() { return std::rand() % kRandomRange; }

}  // namespace tarvelline
