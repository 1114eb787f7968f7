// Feeds a stream of samples to the mixer in the place of its own music, for as long as the object lives.
#pragma once

#include <atomic>
#include <vector>

#include "runtime/audio/mixer.h"
#include "runtime/audio/rate_converter.h"

namespace tarvelline {

class MusicHook {
 public:
  // The volume for a source that scales its own samples.
  static constexpr int kUnscaled = 100;

  // From here on the source is read by the mixer's thread.
  MusicHook(PcmSource& source, const AudioSpec& deviceSpec, int percent);
  MusicHook(const MusicHook&) = delete;
  MusicHook& operator=(const MusicHook&) = delete;
  ~MusicHook();

  bool ranDry() const { return dry; }
  uint64_t framesPlayed() const { return played; }

 private:
  void fill(std::span<uint8_t> mixBuffer);

  AudioSpec spec;
  int volume;
  RateConverter converter;
  std::vector<StereoFrame> frames;
  Bytes output;
  std::atomic<uint64_t> played = 0;
  std::atomic<bool> dry = false;
};

}  // namespace tarvelline
