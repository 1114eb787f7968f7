// The input is tidied as a movie, as a video stream and as MPEG audio. A tidy video stream has nothing left to tidy.
#include <algorithm>
#include <cstdlib>

#include "runtime/mpeg/mpeg_audio.h"
#include "runtime/mpeg/mpeg_container.h"
#include "runtime/mpeg/mpeg_video.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarvelline;
  tidyMovie({data, size}, MovieSound::kKept);
  tidyMpegAudio({data, size});

  const Bytes once = tidyMpegVideo({data, data + size});
  const Bytes twice = tidyMpegVideo(once);
  if (twice.size() < once.size() || !std::equal(once.begin(), once.end(), twice.begin())) std::abort();
  return 0;
}
