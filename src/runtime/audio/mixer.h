// The audio device: the format it granted, and its scale of volumes.
#pragma once

#include <SDL_mixer.h>

#include <optional>

#include "base/bytes.h"
#include "runtime/audio/pcm.h"

namespace tarvelline {

struct AudioSpec {
  int rate = 0;
  uint16_t sampleFormat = 0;
  int channels = 0;

  int sampleBits() const { return sampleFormat & 0xFF; }
  size_t frameBytes() const { return sampleBits() / 8 * channels; }
};

// Nothing while the device is closed.
std::optional<AudioSpec> queryAudioSpec();

// Converts between sample formats and channel counts, which SDL does well. The rates of the two are not looked at.
void convertSamples(Bytes& data, const AudioSpec& from, const AudioSpec& to);

void appendFrames(Bytes& data, std::span<const StereoFrame> frames, const AudioSpec& spec);

// Never negative, which the mixer would take for a question.
constexpr int mixerVolume(int percent) { return std::clamp(percent, 0, 100) * MIX_MAX_VOLUME / 100; }

// Keeps the device open, if it will open at all.
class MixerDevice {
 public:
  explicit MixerDevice(int channelCount);
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;
  ~MixerDevice();

  const std::optional<AudioSpec>& audioSpec() const { return granted; }

 private:
  std::optional<AudioSpec> granted;
};

}  // namespace tarvelline
