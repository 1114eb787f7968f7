// The five operations that expressions and commands share. Results wrap.
#pragma once

#include "base/console.h"
#include "base/numbers.h"

namespace tarvelline {

enum class Operator { kAdd, kSubtract, kMultiply, kDivide, kModulo };

constexpr bool bindsTightly(Operator op) { return op != Operator::kAdd && op != Operator::kSubtract; }

// The operands have 64 bits so that the result for any two ints is exact before it wraps:
// -2147483648 / -1 gives 2147483648, which wraps to -2147483648. Division truncates towards zero,
// so -7 / 2 is -3 and -7 % 2 is -1.
inline int applyOperator(int64_t left, Operator op, int64_t right) {
  if (op == Operator::kAdd) return wrapped(left + right);
  if (op == Operator::kSubtract) return wrapped(left - right);
  if (op == Operator::kMultiply) return wrapped(left * right);
  if (right == 0) {
    printError(" *** division by zero, the result is 0. ***\n");
    return 0;
  }
  return wrapped(op == Operator::kDivide ? left / right : left % right);
}

}  // namespace tarvelline
