/*
 * Keeps for each channel its samples, the chunk made from them and a phase. Installing fills a
 * slot and playing sets the phase; a sound that ends by itself keeps its slot until it is stopped
 * or replaced.
 */
#include "runtime/audio/channels.h"

#include "runtime/audio/mixer.h"

namespace tarvelline {

void Channels::installChunk(int channel, Bytes samples, int percent) {
  stop(channel);
  if (samples.empty()) return;
  Slot& slot = chunks[channel];
  slot.samples = std::move(samples);
  // The chunk points into the slot's samples and holds no copy, so they must be in their final
  // place first.
  slot.chunk.reset(Mix_QuickLoad_RAW(slot.samples.data(), slot.samples.size()));
  setVolume(channel, percent);
}

void Channels::play(int channel, Repeat repeat) {
  Slot& slot = chunks[channel];
  if (!slot.chunk) return;
  Mix_PlayChannel(channel, slot.chunk.get(), repeat == Repeat::kLoop ? -1 : 0);
  slot.phase = repeat == Repeat::kLoop ? Phase::kLooping : Phase::kPlayingOnce;
}

void Channels::setVolume(int channel, int percent) {
  if (chunks[channel].chunk) Mix_Volume(channel, mixerVolume(percent));
}

void Channels::stop(int channel) {
  if (!chunks[channel].chunk) return;
  Mix_HaltChannel(channel);
  // Halted first, because the mixer's thread reads the samples that this frees.
  chunks[channel] = {};
}

bool Channels::sounding(int channel) const { return chunks[channel].phase != Phase::kIdle && !finished(channel); }

// The mixer is not asked about a loop: between two rounds it would say that nothing plays.
bool Channels::finished(int channel) const {
  return chunks[channel].phase == Phase::kPlayingOnce && !Mix_Playing(channel);
}

}  // namespace tarvelline
