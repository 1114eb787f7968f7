#include "runtime/mpeg/mpeg_container.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/numbers.h"
#include "runtime/mpeg/mpeg_audio.h"
#include "runtime/mpeg/mpeg_bits.h"
#include "runtime/mpeg/mpeg_video.h"

namespace tarvelline {
namespace {

// The byte after a start code. From the system header on, each is followed by a length.
enum StreamId : uint8_t {
  kSystemHeader = 0xBB,
  kFirstAudio = 0xC0,
  kLastAudio = 0xDF,
  kFirstVideo = 0xE0,
  kLastVideo = 0xEF,
};
constexpr int kLengthBits = 16;

// The format allows packets far larger than the library's buffer.
constexpr size_t kLargestPayload = 4096;
constexpr size_t kPacketHeaderBytes = 6;

// The clock and the data rates that these state are not used by the library.
constexpr std::string_view kPackHeader{"\0\0\1\xBA\x21\0\1\0\1\x80\x1B\x91", 12};
constexpr std::string_view kTwoStreamHeader{"\0\0\1\xBB\0\x0C\x80\x1B\x91\x04\x21\xFF\xC0\xC0\x20\xE0\xE0\x2E", 18};

constexpr uint8_t kStuffing = 0xFF;
constexpr uint8_t kNoStamps = 0x0F;

struct Packet {
  StreamId stream;  // kFirstAudio or kFirstVideo
  ByteView stamps;
  ByteView payload;
};

void append(Bytes& to, ByteView bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

// Before the payload come stuffing bytes, perhaps a buffer size, and then two time stamps, one, or a mark for none.
std::optional<Packet> parsePacket(StreamId stream, ByteView body) {
  constexpr size_t kStampBytes = 5;
  size_t at = 0;
  while (at < body.size() && body[at] == kStuffing) ++at;
  if (at < body.size() && body[at] >> 6 == 1) at += 2;
  if (at >= body.size()) return std::nullopt;

  const int stampCount = (body[at] >> 4) - 1;
  if (!inRange(stampCount, 1, 2) && body[at] != kNoStamps) return std::nullopt;
  const size_t length = stampCount > 0 ? stampCount * kStampBytes : 1;
  if (at + length >= body.size()) return std::nullopt;
  return Packet{stream, body.subspan(at, length), body.subspan(at + length)};
}

// The packets of the first video stream and the first audio stream, in the file's order. The last may be cut short.
std::vector<Packet> packetsOf(ByteView file) {
  std::vector<Packet> packets;
  std::optional<uint8_t> videoId;
  std::optional<uint8_t> audioId;
  for (;;) {
    file = file.subspan(std::min(asText(file).find(kStartCode), file.size()));
    if (file.size() < kPacketHeaderBytes) return packets;
    const uint8_t id = file[kStartCode.size()];
    const size_t length = kPacketHeaderBytes + MpegBits(file.subspan(kStartCode.size() + 1)).take(kLengthBits);
    const ByteView whole = file.first(id < kSystemHeader ? kStartCode.size() : std::min(length, file.size()));
    file = file.subspan(whole.size());
    if (!inRange(id, kFirstAudio, kLastVideo)) continue;

    const auto packet = parsePacket(id <= kLastAudio ? kFirstAudio : kFirstVideo, whole.subspan(kPacketHeaderBytes));
    std::optional<uint8_t>& chosenId = id <= kLastAudio ? audioId : videoId;
    if (packet && !chosenId) chosenId = id;
    if (packet && id == chosenId) packets.push_back(*packet);
  }
}

void appendPackets(Bytes& movie, StreamId id, ByteView stamps, ByteView data) {
  while (!data.empty()) {
    const ByteView payload = data.first(std::min(data.size(), kLargestPayload));
    const size_t length = stamps.size() + payload.size();
    const uint8_t header[] = {0, 0, 1, id, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
    for (const ByteView piece : {asBytes(kPackHeader), ByteView(header), stamps, payload}) append(movie, piece);
    stamps = {&kNoStamps, 1};
    data = data.subspan(payload.size());
  }
}

// Deals the tidied streams out to the packets again.
Bytes multiplexed(const std::vector<Packet>& packets, ByteView video, ByteView audio) {
  Bytes movie;
  append(movie, asBytes(std::string(kPackHeader).append(kTwoStreamHeader)));
  for (const Packet& packet : packets) {
    ByteView& stream = packet.stream == kFirstVideo ? video : audio;
    const ByteView payload = stream.first(std::min(packet.payload.size(), stream.size()));
    appendPackets(movie, packet.stream, packet.stamps, payload);
    stream = stream.subspan(payload.size());
  }
  // Tidying may have made either stream a little longer.
  appendPackets(movie, kFirstVideo, {&kNoStamps, 1}, video);
  appendPackets(movie, kFirstAudio, {&kNoStamps, 1}, audio);
  return movie;
}

Bytes streamOf(const std::vector<Packet>& packets, StreamId id) {
  Bytes stream;
  for (const Packet& packet : packets)
    if (packet.stream == id) append(stream, packet.payload);
  return stream;
}

}  // namespace

Bytes tidyMovie(ByteView file, MovieSound sound) {
  if (asText(file).starts_with(kSequenceStart)) return tidyMpegVideo({file.begin(), file.end()});

  const std::vector<Packet> packets = packetsOf(file);
  const bool hasPictures =
      std::ranges::any_of(packets, [](const Packet& packet) { return packet.stream == kFirstVideo; });
  if (!hasPictures) return sound == MovieSound::kKept ? tidyMpegAudio(streamOf(packets, kFirstAudio)) : Bytes{};

  Bytes video = tidyMpegVideo(streamOf(packets, kFirstVideo));
  if (video.empty() || sound == MovieSound::kDropped) return video;
  const Bytes audio = tidyMpegAudio(streamOf(packets, kFirstAudio));
  if (audio.empty()) return video;
  return multiplexed(packets, video, audio);
}

}  // namespace tarvelline
