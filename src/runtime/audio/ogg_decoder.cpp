#include "runtime/audio/ogg_decoder.h"

#include <algorithm>
#include <bit>

namespace tarvelline {
namespace {

constexpr int kBigEndian = std::endian::native == std::endian::big;
constexpr int kSigned = 1;

// A packet takes at least a byte, and gives at most half of the largest block.
constexpr int64_t kMostFramesPerByte = 4096;

}  // namespace

std::unique_ptr<OggDecoder> OggDecoder::open(Bytes& file) {
  std::unique_ptr<OggDecoder> decoder(new OggDecoder);
  decoder->fileData.swap(file);
  if (decoder->openStream()) return decoder;
  decoder->fileData.swap(file);
  return nullptr;
}

OggDecoder::~OggDecoder() { ov_clear(&stream); }

bool OggDecoder::openStream() {
  if (ov_open_callbacks(this, &stream, nullptr, 0, {oggMemoryRead, oggMemorySeek, nullptr, oggMemoryTell}) < 0)
    return false;
  // Over a file of several streams vorbisfile is left at the second of them, so the first would never be heard.
  if (ov_raw_seek(&stream, 0) < 0) return false;
  sectionFormat = formatOfLink(0);
  return sectionFormat.plausible();
}

PcmFormat OggDecoder::formatOfLink(int link) {
  const vorbis_info* info = ov_info(&stream, link);
  return info ? PcmFormat{saturated(info->rate), info->channels, ChannelOrder::kVorbis} : PcmFormat{};
}

size_t OggDecoder::read(std::span<Sample> samples) {
  if (!held.empty()) return heldFormat == sectionFormat ? takeHeld(samples) : 0;
  int link = 0;
  const long byteCount = ov_read(&stream, reinterpret_cast<char*>(samples.data()), saturated(samples.size_bytes()),
                                 kBigEndian, sizeof(Sample), kSigned, &link);
  if (byteCount <= 0) return 0;
  const size_t count = byteCount / sizeof(Sample);
  const PcmFormat format = formatOfLink(link);
  if (format == sectionFormat) return count;
  // Each read gives the samples of a single stream, so these all begin the next section.
  held.assign(samples.begin(), samples.begin() + static_cast<ptrdiff_t>(count));
  heldFormat = format;
  return 0;
}

// A stream that cannot be played ends the sound.
bool OggDecoder::nextSection() {
  if (held.empty() || !heldFormat.plausible()) return false;
  sectionFormat = heldFormat;
  return true;
}

size_t OggDecoder::takeHeld(std::span<Sample> samples) {
  const size_t count = std::min(samples.size(), held.size());
  std::copy_n(held.begin(), count, samples.begin());
  held.erase(held.begin(), held.begin() + static_cast<ptrdiff_t>(count));
  return count;
}

std::optional<uint64_t> OggDecoder::announcedFrames(int rate) {
  const int64_t mostFrames = std::ssize(fileData) * kMostFramesPerByte;
  if (!inRange(ov_pcm_total(&stream, -1), 0, mostFrames)) return std::nullopt;
  // Each section at its own rate, as far as the sections can be played.
  const int links = ov_streams(&stream);
  uint64_t frames = 0;
  int64_t sectionFrames = 0;
  for (int link = 0; link < links; ++link) {
    const int64_t linkFrames = ov_pcm_total(&stream, link);
    if (!inRange(linkFrames, 0, mostFrames)) return std::nullopt;
    const PcmFormat format = formatOfLink(link);
    if (!format.plausible()) break;
    sectionFrames += linkFrames;
    if (link + 1 == links || formatOfLink(link + 1) != format) {
      frames += sectionFrames * rate / format.rate;
      sectionFrames = 0;
    }
  }
  return frames;
}

size_t OggDecoder::oggMemoryRead(void* destination, size_t size, size_t count, void* decoder) {
  auto& self = *static_cast<OggDecoder*>(decoder);
  const size_t length = std::min(size * count, self.fileData.size() - self.readPosition);
  std::copy_n(self.fileData.data() + self.readPosition, length, static_cast<uint8_t*>(destination));
  self.readPosition += length;
  return length;
}

int OggDecoder::oggMemorySeek(void* decoder, ogg_int64_t offset, int whence) {
  auto& self = *static_cast<OggDecoder*>(decoder);
  const int64_t length = std::ssize(self.fileData);
  const int64_t origin = whence == SEEK_END ? length : whence == SEEK_CUR ? oggMemoryTell(decoder) : 0;
  if (!inRange(offset, -origin, length - origin)) return -1;
  self.readPosition = origin + offset;
  return 0;
}

long OggDecoder::oggMemoryTell(void* decoder) {
  return static_cast<long>(static_cast<OggDecoder*>(decoder)->readPosition);
}

}  // namespace tarvelline
