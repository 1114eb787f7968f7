/*
 * Keeps the arrays in one vector in order of declaration, with a map from each number to its first
 * position there, and holds their total size to one limit.
 */
#include "script/array_list.h"

#include "base/numbers.h"

namespace tarvelline {
namespace {

// Of all arrays together.
constexpr size_t kMaxElements = size_t{1} << 26;

}  // namespace

bool ArrayList::declare(int number, std::span<const int> highest) {
  ArrayVariable array{.no = number};
  size_t count = 1;
  for (const int subscript : highest) {
    if (!inRange(subscript, -1, kMaxElements)) return false;
    // Highest subscripts 2 and 4 make 3 * 5 = 15 elements. Testing the limit after each dimension
    // keeps the product from overflowing.
    count *= array.dim.emplace_back(subscript + 1);
    if (elementCount + count > kMaxElements) return false;
  }
  array.data.resize(count);
  elementCount += count;
  index.try_emplace(number, arrays.size());
  arrays.push_back(std::move(array));
  return true;
}

// The pointer is good only until the next declare, which may move the arrays.
ArrayVariable* ArrayList::find(int number) {
  const auto found = index.find(number);
  return found == index.end() ? nullptr : &arrays[found->second];
}

}  // namespace tarvelline
