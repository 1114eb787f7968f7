// Numbers as the game's text shows them: in full-width Shift_JIS digits.
#pragma once

#include <string>

namespace tarvelline {

inline constexpr int kNaturalWidth = -1;

enum class Fill { kBlanks, kZeros };

// A number that does not fit its columns keeps its leading digits.
std::string formatWideNumber(int value, int columns = kNaturalWidth, Fill fill = Fill::kBlanks);

}  // namespace tarvelline
