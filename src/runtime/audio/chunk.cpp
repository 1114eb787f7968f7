#include "runtime/audio/chunk.h"

#include <array>
#include <cstring>

#include "base/game_folder.h"
#include "base/handle.h"
#include "runtime/audio/rate_converter.h"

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

std::optional<Bytes> decodeWhole(PcmSource& source, uint64_t sourceFrames, const AudioSpec& spec) {
  uint64_t framesLeft = sourceFrames * spec.rate / source.format().rate;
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
  return decodeWhole(source, source.framesLeft(), spec);
}

SDL_RWops* streamOver(ByteView file) { return SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())); }

std::optional<Bytes> decodeWave(ByteView file, const AudioSpec& spec) {
  SDL_AudioSpec wave{};
  uint8_t* data = nullptr;
  uint32_t length = 0;
  if (!SDL_LoadWAV_RW(streamOver(file), kCloseStream, &wave, &data, &length)) return std::nullopt;
  const Handle<uint8_t, SDL_FreeWAV> owner(data);
  return decodeRaw({data, length}, {wave.freq, wave.format, wave.channels}, spec);
}

}  // namespace

std::optional<Bytes> decodeOggChunk(OggDecoder& decoder, const AudioSpec& spec) {
  const auto frames = decoder.announcedFrames();
  return frames ? decodeWhole(decoder, *frames, spec) : std::nullopt;
}

std::optional<Bytes> decodeChunk(const Bytes& file, const AudioSpec& spec) {
  if (asText(file).starts_with("RIFF") || asText(file).starts_with("WAVE")) return decodeWave(file, spec);
  if (asText(file).starts_with("OggS")) {
    Bytes copy = file;
    const auto decoder = OggDecoder::open(copy);
    return decoder ? decodeOggChunk(*decoder, spec) : std::nullopt;
  }
  const Handle<Mix_Chunk, Mix_FreeChunk> chunk(Mix_LoadWAV_RW(streamOver(file), kCloseStream));
  if (!chunk) return std::nullopt;
  return Bytes(chunk->abuf, chunk->abuf + chunk->alen);
}

}  // namespace tarvelline
