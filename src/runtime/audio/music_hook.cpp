/*
 * Pulls frames from the converter whenever the mixer wants music, and mixes them into its buffer
 * at a volume fixed at construction. The two atomics let other threads follow progress.
 */
#include "runtime/audio/music_hook.h"

namespace tarvelline {

MusicHook::MusicHook(PcmSource& source, const AudioSpec& deviceSpec, int percent)
    : spec(deviceSpec), volume(mixerVolume(percent)), converter(source, deviceSpec.rate) {
  const auto hook = [](void* self, uint8_t* mixBuffer, int length) {
    static_cast<MusicHook*>(self)->fill({mixBuffer, static_cast<size_t>(length)});
  };
  Mix_HookMusic(hook, this);
}

// SDL_mixer changes the hook under the audio lock, so no fill is still running when the members
// go.
MusicHook::~MusicHook() { Mix_HookMusic(nullptr, nullptr); }

void MusicHook::fill(std::span<uint8_t> mixBuffer) {
  frames.resize(mixBuffer.size() / spec.frameBytes());
  const size_t count = converter.read(frames);
  output.clear();
  appendFrames(output, std::span(frames).first(count), spec);
  // The buffer arrives silent, and the mixer's music volume is not applied to a hook.
  SDL_MixAudio(mixBuffer.data(), output.data(), std::min(output.size(), mixBuffer.size()), volume);
  played += count;
  // If 1024 frames are wanted and 1000 come, the last 24 stay silent.
  dry = count < frames.size();
}

}  // namespace tarvelline
