#include "runtime/audio/chunk.h"

#include <array>
#include <cstring>

#include "base/game_folder.h"
#include "base/handle.h"
#include "runtime/audio/rate_converter.h"

// The mixer's own readers of these formats, which its headers do not declare. Its public loader runs what they read
// through SDL's conversion, which changes a rate only by powers of two; these give the samples as the file holds them,
// with its rate, in the manner of SDL_LoadWAV_RW.
extern "C" {
SDL_AudioSpec* Mix_LoadAIFF_RW(SDL_RWops* source, int freeSource, SDL_AudioSpec* spec, uint8_t** data,
                               uint32_t* length);
SDL_AudioSpec* Mix_LoadVOC_RW(SDL_RWops* source, int freeSource, SDL_AudioSpec* spec, uint8_t** data, uint32_t* length);
SDL_AudioSpec* Mix_LoadFLAC_RW(SDL_RWops* source, int freeSource, SDL_AudioSpec* spec, uint8_t** data,
                               uint32_t* length);
}

namespace tarvelline {
namespace {

constexpr size_t kBlockFrames = 4096;
constexpr int kCloseStream = 1;

// Samples in any of SDL's formats.
class RawSamples final : public PcmSource {
 public:
  RawSamples(ByteView data, const AudioSpec& dataSpec) : rest(data), spec(dataSpec) {}

  PcmFormat format() const override { return {spec.rate, spec.channels}; }
  uint64_t framesLeft() const { return rest.size() / spec.frameBytes(); }

  size_t read(std::span<Sample> samples) override {
    const size_t frames = std::min<size_t>(samples.size() / spec.channels, framesLeft());
    if (frames == 0) return 0;
    Bytes block(rest.data(), rest.data() + frames * spec.frameBytes());
    rest = rest.subspan(block.size());
    convertSamples(block, spec, {spec.rate, AUDIO_S16SYS, spec.channels});
    std::memcpy(samples.data(), block.data(), block.size());
    return frames * spec.channels;
  }

 private:
  ByteView rest;
  AudioSpec spec;
};

// As many frames at the device's rate as the source announces.
std::optional<Bytes> decodeWhole(PcmSource& source, uint64_t frames, const AudioSpec& spec) {
  uint64_t framesLeft = frames;
  if (framesLeft > kMaxFileSize / spec.frameBytes()) return std::nullopt;

  Bytes chunk;
  chunk.reserve(framesLeft * spec.frameBytes());
  RateConverter converter(source, spec.rate);
  while (framesLeft > 0) {
    std::array<StereoFrame, kBlockFrames> silence{};
    const auto block = std::span(silence).first(std::min<uint64_t>(framesLeft, kBlockFrames));
    converter.read(block);
    appendFrames(chunk, block, spec);
    framesLeft -= block.size();
  }
  return chunk;
}

std::optional<Bytes> decodeRaw(ByteView data, const AudioSpec& dataSpec, const AudioSpec& spec) {
  RawSamples source(data, dataSpec);
  if (!source.format().plausible()) return std::nullopt;
  return decodeWhole(source, source.framesLeft() * spec.rate / source.format().rate, spec);
}

using SampleReader = SDL_AudioSpec* (*)(SDL_RWops*, int, SDL_AudioSpec*, uint8_t**, uint32_t*);

struct SampleFormat {
  std::string_view signature;
  SampleReader reader;
};

// The formats that the mixer reads as chunks, by the bytes that they begin with, as the mixer tells them apart.
constexpr SampleFormat kSampleFormats[] = {
    {"RIFF", SDL_LoadWAV_RW}, {"WAVE", SDL_LoadWAV_RW},  {"FORM", Mix_LoadAIFF_RW},
    {"Crea", Mix_LoadVOC_RW}, {"fLaC", Mix_LoadFLAC_RW},
};

std::optional<Bytes> decodeSamples(ByteView file, SampleReader reader, const AudioSpec& spec) {
  SDL_AudioSpec read{};
  uint8_t* data = nullptr;
  uint32_t length = 0;
  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (!reader(stream, kCloseStream, &read, &data, &length)) return std::nullopt;
  // Each of them allocates the samples as SDL does.
  const Handle<uint8_t, SDL_FreeWAV> owner(data);
  return decodeRaw({data, length}, {read.freq, read.format, read.channels}, spec);
}

}  // namespace

std::optional<Bytes> decodeOggChunk(OggDecoder& decoder, const AudioSpec& spec) {
  const auto frames = decoder.announcedFrames(spec.rate);
  return frames ? decodeWhole(decoder, *frames, spec) : std::nullopt;
}

std::optional<Bytes> decodeChunk(const Bytes& file, const AudioSpec& spec) {
  if (asText(file).starts_with("OggS")) {
    Bytes copy = file;
    const auto decoder = OggDecoder::open(copy);
    return decoder ? decodeOggChunk(*decoder, spec) : std::nullopt;
  }
  for (const auto& [signature, reader] : kSampleFormats)
    if (asText(file).starts_with(signature)) return decodeSamples(file, reader, spec);
  return std::nullopt;
}

}  // namespace tarvelline
