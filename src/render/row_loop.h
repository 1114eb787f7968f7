// Marks a loop over a row of pixels. The compiler vectorises a ROW_LOOP twice, and the loader picks the version that
// the processor can run. A loop written out in AVX2 instructions is marked AVX2_ROW, and its plain version calls it
// where the processor has AVX2.
#pragma once

#include <cstdint>

#if defined(__x86_64__)
#define ROW_LOOP __attribute__((target_clones("avx2", "default")))
#define AVX2_ROW __attribute__((target("avx2")))
#define HAS_AVX2_ROWS 1
#else
#define ROW_LOOP
#define HAS_AVX2_ROWS 0
#endif

namespace tarvelline {

// A picture that every composition reads or writes is mostly not in the cache, and the processor's own prefetching
// starts too late for it: rows ask for their pixels this far ahead. The address is made as a number, since it may
// lie past the end of the picture, where a prefetch does nothing.
inline constexpr uintptr_t kPrefetchBytes = 2560;

inline void prefetchToRead(const void* pixels) {
  __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(pixels) + kPrefetchBytes), 0);
}

inline void prefetchToWrite(const void* pixels) {
  __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(pixels) + kPrefetchBytes), 1);
}

}  // namespace tarvelline
