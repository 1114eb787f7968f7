// Decoded sound: signed 16-bit samples in the machine's byte order, with the channels interleaved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/numbers.h"

namespace tarvelline {

using Sample = int16_t;

struct StereoFrame {
  Sample left = 0;
  Sample right = 0;
};

// Which channel carries which speaker. Up to two channels all formats agree; beyond that each has its own order.
enum class ChannelOrder : uint8_t { kUnnamed, kVorbis };

struct PcmFormat {
  static constexpr int kLowestRate = 1000;
  static constexpr int kHighestRate = 384000;
  static constexpr int kMostChannels = 255;

  int rate = 0;
  int channels = 0;
  ChannelOrder order = ChannelOrder::kUnnamed;

  bool plausible() const { return inRange(rate, kLowestRate, kHighestRate) && inRange(channels, 1, kMostChannels); }
  bool operator==(const PcmFormat&) const = default;
};

class PcmSource {
 public:
  virtual ~PcmSource() = default;

  // Always a plausible one, that of the section being read.
  virtual PcmFormat format() const = 0;

  // Takes and gives a whole number of frames. Returns the count of samples, which is 0 only at the end of a section.
  virtual size_t read(std::span<Sample> samples) = 0;

  // After the end of a section: false at the end of the sound, else the next one is read, in a format of its own.
  virtual bool nextSection() { return false; }
};

}  // namespace tarvelline
