/*
 * Opens the mixer's device, remembers the format it granted and converts samples between formats.
 * What is granted also serves as the record that the device is open, so the destructor closes only
 * what the constructor opened.
 */
#include "runtime/audio/mixer.h"

#include <cstdio>

#include "base/console.h"

namespace tarvelline {
namespace {

constexpr AudioSpec kWantedSpec{44100, AUDIO_S16LSB, 2};
constexpr int kBufferFrames = 4096;

}  // namespace

std::optional<AudioSpec> queryAudioSpec() {
  AudioSpec spec;
  if (!Mix_QuerySpec(&spec.rate, &spec.sampleFormat, &spec.channels)) return std::nullopt;
  return spec;
}

void convertSamples(Bytes& data, const AudioSpec& from, const AudioSpec& to) {
  SDL_AudioCVT conversion;
  // The target rate stands on both sides, so SDL never resamples. A result of 0 means that nothing
  // needs converting and -1 that SDL can't; both leave the data as it is.
  const int needed =
      SDL_BuildAudioCVT(&conversion, from.sampleFormat, from.channels, to.rate, to.sampleFormat, to.channels, to.rate);
  if (needed <= 0 || data.empty()) return;
  conversion.len = static_cast<int>(data.size());
  // SDL converts in place, so the buffer first grows to the largest size needed on the way and is
  // then cut to the result: 1000 bytes of 8-bit mono become 4000 of 16-bit stereo.
  data.resize(data.size() * conversion.len_mult);
  conversion.buf = data.data();
  SDL_ConvertAudio(&conversion);
  data.resize(conversion.len_cvt);
}

void appendFrames(Bytes& data, std::span<const StereoFrame> frames, const AudioSpec& spec) {
  const auto* first = reinterpret_cast<const uint8_t*>(frames.data());
  Bytes converted(first, first + frames.size_bytes());
  convertSamples(converted, {spec.rate, AUDIO_S16SYS, 2}, spec);
  data.insert(data.end(), converted.begin(), converted.end());
}

MixerDevice::MixerDevice(int channelCount) {
  if (Mix_OpenAudio(kWantedSpec.rate, kWantedSpec.sampleFormat, kWantedSpec.channels, kBufferFrames) == 0)
    granted = queryAudioSpec();
  if (!granted) {
    printError("Couldn't open audio device!\n  reason: [%s].\n", SDL_GetError());
    return;
  }
  std::printf("Audio: %d Hz %d bit %s\n", granted->rate, granted->sampleBits(),
              granted->channels > 1 ? "stereo" : "mono");
  Mix_AllocateChannels(channelCount);
}

MixerDevice::~MixerDevice() {
  if (granted) Mix_CloseAudio();
}

}  // namespace tarvelline
