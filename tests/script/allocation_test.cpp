/*
 * Replaces the global operator new with one that counts, and checks that a script of number
 * statements allocates no memory when it is played a second time.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <new>

#include "support/script_runner.h"

// AddressSanitizer needs its own operator new, to match each block with its delete.
#ifndef __SANITIZE_ADDRESS__

namespace {
size_t allocations = 0;
}  // namespace

[[gnu::noinline]] void* operator new(size_t size) {
  ++allocations;
  return std::malloc(size);
}
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, size_t) noexcept { std::free(block); }

namespace tarvelline {
namespace {

TEST(Statements, OnNumbersAllocateNothing) {
  PlayedScript script(R"(numalias a_rather_long_alias_name,3:dim ?0[9]:defsub a_rather_long_subroutine
*round
for %0=1 to 9 ;a comment that is longer than a small string
  add %1,%0*a_rather_long_alias_name mod 7:mov3 ?0[1],%1,(2+%0),3:sin %2,?0[2]
  if %1>10 & lchk *round sub %1,10
  gosub *a_rather_long_subroutine:a_rather_long_subroutine
next
end
goto *round
*a_rather_long_subroutine
inc %3:return)");
  // The constructor has already played the first round up to end, and run goes on with the second.
  // The count must be above 0, or the comparison below would hold even if this operator new were
  // not in use.
  const size_t before = allocations;
  ASSERT_GT(before, 0U);
  script.run();
  EXPECT_EQ(allocations, before);
  // Two rounds of nine passes with two calls each give 36.
  EXPECT_EQ(script.num(3), 36);
}

}  // namespace
}  // namespace tarvelline

#endif
