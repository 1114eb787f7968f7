// The mixer's channels, each with the one chunk that it holds.
#pragma once

#include <SDL_mixer.h>

#include <array>

#include "base/bytes.h"
#include "base/handle.h"

namespace tarvelline {

enum Channel : int {
  kVoiceChannel = 0,
  kLastEffectChannel = 49,
  kWaveChannel = 50,
  kMusicChannel = 51,
  kLoopIntroChannel = 52,
  kLoopPartChannel = 53,
  kChannelCount = 54,
};

enum class Repeat : bool { kOnce, kLoop };

class Channels {
 public:
  // Takes samples in the device's format, in place of what the channel held, and does not start them.
  void installChunk(int channel, Bytes samples, int percent);

  // These do nothing to a channel without a chunk.
  void play(int channel, Repeat repeat);
  void setVolume(int channel, int percent);
  void stop(int channel);

  bool sounding(int channel) const;
  // Has been played to its end, and still holds the chunk.
  bool finished(int channel) const;

 private:
  enum class Phase { kIdle, kPlayingOnce, kLooping };

  struct Slot {
    Bytes samples;
    Handle<Mix_Chunk, Mix_FreeChunk> chunk;
    Phase phase = Phase::kIdle;
  };

  std::array<Slot, kChannelCount> chunks;
};

}  // namespace tarvelline
