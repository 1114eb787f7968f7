#include "runtime/audio/mpeg_audio.h"

#include <optional>

namespace tarvelline {
namespace {

constexpr size_t kHeaderBytes = 4;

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
  int layer = 0;
  int rate = 0;
  bool mono = false;

  bool operator==(const StreamKind&) const = default;
};

struct Frame {
  StreamKind kind;
  ByteView bytes;
};

// Bits of a header: 12 of sync, version, 2 of layer, no checksum; 4 of bit rate, 2 of sample rate, padding, private;
// 2 of channel mode, and 6 more.
std::optional<Frame> frameAt(ByteView data) {
  if (data.size() < kHeaderBytes || data[0] != 0xFF || data[1] >> 4 != 0xF) return std::nullopt;
  const int version = data[1] & 0x08 ? 0 : 1;
  const int layer = 4 - (data[1] >> 1 & 3);
  if (layer > 3) return std::nullopt;
  const int bitRate = kBitRates[version][layer - 1][data[2] >> 4] * 1000;
  const int rate = kSampleRates[version][data[2] >> 2 & 3];
  if (bitRate == 0 || rate == 0) return std::nullopt;

  const int slotBytes = layer == 1 ? 4 : 1;
  const int slots = kFrameSamples[version][layer - 1] / 8 / slotBytes * bitRate / rate + (data[2] >> 1 & 1);
  const size_t length = slots * slotBytes;
  if (length > data.size()) return std::nullopt;
  return Frame{{layer, rate, data[3] >> 6 == 3}, data.first(length)};
}

// The kind of the run of frames that begins here, if there is one.
std::optional<StreamKind> runAt(ByteView data) {
  std::optional<StreamKind> kind;
  for (int i = 0; i < kConvincingRun; ++i) {
    const auto frame = frameAt(data);
    if (!frame || (kind && frame->kind != *kind)) return std::nullopt;
    kind = frame->kind;
    data = data.subspan(frame->bytes.size());
    if (data.empty()) break;
  }
  return kind;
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
  tidy.reserve(file.size());
  std::optional<StreamKind> kind;
  bool inRun = false;
  for (ByteView rest = afterTag(file); !rest.empty();) {
    if (!kind) kind = runAt(rest);
    const auto frame = frameAt(rest);
    inRun = frame && frame->kind == kind && (inRun || runAt(rest));
    if (inRun) tidy.insert(tidy.end(), frame->bytes.begin(), frame->bytes.end());
    rest = rest.subspan(inRun ? frame->bytes.size() : 1);
  }
  return tidy;
}

}  // namespace tarvelline
