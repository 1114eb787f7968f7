// Folds the channels of a frame into the two of the device, each to the side of its speaker.
#pragma once

#include <vector>

#include "runtime/audio/pcm.h"

namespace tarvelline {

class StereoMix {
 public:
  // What a channel gives to each side.
  struct Share {
    float left = 0;
    float right = 0;
  };

  explicit StereoMix(const PcmFormat& format);

  StereoFrame operator()(const Sample* frame) const;

 private:
  int channels;
  // Empty while the frame is mono or stereo already.
  std::vector<Share> shares;
};

}  // namespace tarvelline
