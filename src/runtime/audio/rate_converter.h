// Turns sound of any rate and channel count into stereo at the device's rate. SDL converts rates only by powers of two,
// and SMPEG not at all.
#pragma once

#include <vector>

#include "runtime/audio/pcm.h"
#include "runtime/audio/stereo_mix.h"

namespace tarvelline {

class RateConverter {
 public:
  RateConverter(PcmSource& input, int rate);

  // Returns the count of frames, which falls short only at the end.
  size_t read(std::span<StereoFrame> frames);

 private:
  size_t readSection(std::span<StereoFrame> frames);
  void startSection();
  void fillWindow(size_t frameCount);

  PcmSource& source;
  PcmFormat sourceFormat;
  StereoMix toStereo;
  int outputRate;
  bool sourceEnded = false;
  std::vector<Sample> samples;

  // The next frame lies `position / outputRate` source frames after window[1].
  std::vector<StereoFrame> window{StereoFrame{}};
  uint64_t position = 0;
};

}  // namespace tarvelline
