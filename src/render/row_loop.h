// Marks a loop over a row of pixels. The compiler vectorises it twice, and the loader picks the version that the
// processor can run.
#pragma once

#if defined(__x86_64__)
#define ROW_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define ROW_LOOP
#endif
