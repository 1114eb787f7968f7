// The integer arrays that a script has declared.
#pragma once

#include <span>
#include <unordered_map>
#include <vector>

namespace tarvelline {

struct ArrayVariable {
  int no = 0;
  std::vector<int> dim;   // the size of each dimension
  std::vector<int> data;  // the last subscript varies fastest
};

class ArrayList {
 public:
  // Takes the highest subscript of each dimension. False when a size is negative, or the arrays would grow absurd.
  [[nodiscard]] bool declare(int number, std::span<const int> highest);

  // A second array of one number is never found, but has its place in saved games.
  ArrayVariable* find(int number);
  std::span<ArrayVariable> all() { return arrays; }

 private:
  std::vector<ArrayVariable> arrays;
  std::unordered_map<int, size_t> index;
  size_t elementCount = 0;
};

}  // namespace tarvelline
