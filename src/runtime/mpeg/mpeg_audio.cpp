#include "runtime/mpeg/mpeg_audio.h"

#include <algorithm>
#include <optional>

#include "runtime/mpeg/mpeg_bits.h"

namespace tarvelline {
namespace {

constexpr size_t kHeaderBytes = 4;
constexpr size_t kChecksumBytes = 2;

// The library never plays the first frames of a stream, so it is given silent ones to lose.
constexpr int kFramesLostAtStart = 2;

// A movie's clock starts only at the mixer's second request for sound, so a sound is filled up to last that long.
constexpr int kShortestMs = 250;

// So many frames in a row are no accident.
constexpr int kConvincingRun = 4;

// In kbit/s, by version (MPEG-1, MPEG-2), layer and the header's code. Codes 0 and 15 name no rate.
constexpr int kBitRates[2][3][16] = {{{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
                                      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
                                      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
                                     {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
                                      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
                                      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
constexpr int kSampleRates[2][4] = {{44100, 48000, 32000}, {22050, 24000, 16000}};
constexpr int kFrameSamples[2][3] = {{384, 1152, 1152}, {384, 1152, 576}};

struct StreamKind {
  bool mpeg2 = false;
  int layer = 0;
  int rate = 0;
  bool mono = false;

  bool operator==(const StreamKind&) const = default;
};

struct Frame {
  StreamKind kind;
  bool hasChecksum = false;
  ByteView bytes;
};

// The library knows only some of the bit allocations of Layer II, and turns the others into noise at full volume.
bool decodable(const StreamKind& kind, int bitRate) {
  constexpr int kLeastBitRatePerChannel = 32000;
  return kind.layer != 2 || (!kind.mpeg2 && bitRate / (kind.mono ? 1 : 2) >= kLeastBitRatePerChannel);
}

std::optional<Frame> frameAt(ByteView data) {
  constexpr int kSync = 0xFFF;
  constexpr int kMonoMode = 3;
  MpegBits bits(data);
  if (bits.take(12) != kSync) return std::nullopt;
  const bool mpeg2 = !bits.takeFlag();
  const int layer = 4 - bits.take(2);
  const bool hasChecksum = !bits.takeFlag();
  if (layer > 3) return std::nullopt;
  const int bitRate = kBitRates[mpeg2][layer - 1][bits.take(4)] * 1000;
  const int rate = kSampleRates[mpeg2][bits.take(2)];
  const int paddingSlots = bits.take(1);
  bits.skip(1);
  const StreamKind kind{mpeg2, layer, rate, bits.take(2) == kMonoMode};
  if (bitRate == 0 || rate == 0 || !decodable(kind, bitRate)) return std::nullopt;

  const int slotBytes = layer == 1 ? 4 : 1;
  const int slots = kFrameSamples[mpeg2][layer - 1] / CHAR_BIT / slotBytes * bitRate / rate + paddingSlots;
  const size_t length = slots * slotBytes;
  if (length > data.size()) return std::nullopt;
  return Frame{kind, hasChecksum, data.first(length)};
}

// One channel's entry in the side information of Layer III. The library divides by zero on a mixed block of MPEG-2.
bool safeGranule(MpegBits bits, const StreamKind& kind) {
  constexpr int kMostValuePairs = 288;
  constexpr int kShortBlocks = 2;
  bits.skip(12);  // the length of the data
  if (bits.take(9) > kMostValuePairs) return false;
  bits.skip(kind.mpeg2 ? 17 : 12);  // gain and scale factors
  const bool switchesWindow = bits.takeFlag();
  const int blockType = bits.take(2);
  const bool mixed = bits.takeFlag();
  return !switchesWindow || (blockType != 0 && !(kind.mpeg2 && blockType == kShortBlocks && mixed));
}

// Zeroed side information is silence, and leaves the data that later frames keep in this one.
void silenceIfUnsafe(std::span<uint8_t> body, const StreamKind& kind) {
  // By version, then mono and stereo.
  constexpr int kLeadBits[2][2] = {{18, 20}, {9, 10}};
  constexpr int kGranuleBits[2] = {59, 63};
  MpegBits bits(body);
  bits.skip(kLeadBits[kind.mpeg2][!kind.mono]);
  bool safe = true;
  for (int i = 0; i < (kind.mpeg2 ? 1 : 2) * (kind.mono ? 1 : 2); ++i) {
    safe = safe && safeGranule(bits, kind);
    bits.skip(kGranuleBits[kind.mpeg2]);
  }
  if (!safe) std::fill_n(body.begin(), std::min(bits.bytesTaken(), body.size()), 0);
}

void appendFrame(Bytes& stream, const Frame& frame) {
  stream.insert(stream.end(), frame.bytes.begin(), frame.bytes.end());
  const size_t headerBytes = kHeaderBytes + (frame.hasChecksum ? kChecksumBytes : 0);
  if (frame.kind.layer == 3) silenceIfUnsafe(std::span(stream).last(frame.bytes.size() - headerBytes), frame.kind);
}

void appendSilence(Bytes& stream, const Frame& model, int frameCount) {
  for (int i = 0; i < frameCount; ++i) {
    stream.insert(stream.end(), model.bytes.begin(), model.bytes.begin() + kHeaderBytes);
    stream.resize(stream.size() + model.bytes.size() - kHeaderBytes);
  }
}

int fewestFrames(const StreamKind& kind) {
  return kShortestMs * kind.rate / 1000 / kFrameSamples[kind.mpeg2][kind.layer - 1];
}

bool beginsRun(ByteView data, const StreamKind& kind) {
  for (int i = 0; i < kConvincingRun && !data.empty(); ++i) {
    const auto frame = frameAt(data);
    if (!frame || frame->kind != kind) return false;
    data = data.subspan(frame->bytes.size());
  }
  return true;
}

// An ID3v2 tag may hold anything. Its 10-byte header ends in its length, 7 bits to a byte.
ByteView afterTag(ByteView file) {
  constexpr size_t kTagHeaderBytes = 10;
  if (file.size() < kTagHeaderBytes || !asText(file).starts_with("ID3")) return file;
  size_t length = 0;
  for (const uint8_t byte : file.first(kTagHeaderBytes).last(4)) length = length << 7 | (byte & 0x7F);
  return file.subspan(std::min(kTagHeaderBytes + length, file.size()));
}

}  // namespace

Bytes tidyMpegAudio(ByteView file) {
  Bytes tidy;
  std::optional<Frame> last;
  int frameCount = 0;
  bool inRun = false;
  for (ByteView rest = afterTag(file); !rest.empty();) {
    const auto frame = frameAt(rest);
    if (!frame || (last && frame->kind != last->kind) || !(inRun || beginsRun(rest, frame->kind))) {
      inRun = false;
      rest = rest.subspan(1);
      continue;
    }
    if (frameCount++ == 0) appendSilence(tidy, *frame, kFramesLostAtStart);
    last = frame;
    inRun = true;
    appendFrame(tidy, *frame);
    rest = rest.subspan(frame->bytes.size());
  }
  if (last) appendSilence(tidy, *last, fewestFrames(last->kind) - frameCount);
  return tidy;
}

}  // namespace tarvelline
