// Marks a loop over a row of pixels. The compiler vectorises a ROW_LOOP twice, and the loader picks the version that
// the processor can run. A loop written out in AVX2 instructions is marked AVX2_ROW, and its plain version calls it
// where the processor has AVX2.
#pragma once

#if defined(__x86_64__)
#define ROW_LOOP __attribute__((target_clones("avx2", "default")))
#define AVX2_ROW __attribute__((target("avx2")))
#define HAS_AVX2_ROWS 1
#else
#define ROW_LOOP
#define HAS_AVX2_ROWS 0
#endif
