#include "runtime/audio/mpeg_container.h"

#include <optional>
#include <string>

#include "base/numbers.h"
#include "runtime/audio/mpeg_audio.h"

namespace tarvelline {
namespace {

constexpr std::string_view kStartCode{"\0\0\1", 3};
constexpr std::string_view kSequenceHeader{"\0\0\1\xB3", 4};

// The byte after a start code. From the system header on, each is followed by a length.
enum StreamId : uint8_t {
  kSystemHeader = 0xBB,
  kFirstAudio = 0xC0,
  kLastAudio = 0xDF,
  kFirstVideo = 0xE0,
  kLastVideo = 0xEF,
};
constexpr size_t kIdOffset = 3;
constexpr size_t kPacketHeaderBytes = 6;

// The clock and the data rates that these state are not used by the library.
constexpr std::string_view kPackHeader{"\0\0\1\xBA\x21\0\1\0\1\x80\x1B\x91", 12};
constexpr std::string_view kTwoStreamHeader{"\0\0\1\xBB\0\x0C\x80\x1B\x91\x04\x21\xFF\xC0\xC0\x20\xE0\xE0\x2E", 18};

struct Packet {
  ByteView whole;
  ByteView payload;

  uint8_t id() const { return whole[kIdOffset]; }
  bool isVideo() const { return id() >= kFirstVideo; }
};

void append(Bytes& to, ByteView bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

// Before the payload come stuffing bytes, perhaps a buffer size, and then two time stamps, one, or a mark for none.
std::optional<ByteView> payloadOf(ByteView packet) {
  constexpr size_t kStampBytes = 5;
  size_t at = kPacketHeaderBytes;
  while (at < packet.size() && packet[at] == 0xFF) ++at;
  if (at < packet.size() && packet[at] >> 6 == 1) at += 2;
  if (at >= packet.size()) return std::nullopt;

  const int stamps = (packet[at] >> 4) - 1;
  if (!inRange(stamps, 1, 2) && packet[at] != 0x0F) return std::nullopt;
  at += stamps > 0 ? stamps * kStampBytes : 1;
  if (at >= packet.size()) return std::nullopt;
  return packet.subspan(at);
}

// The whole packets of the first video stream and the first audio stream, in the file's order.
std::vector<Packet> packetsOf(ByteView file) {
  std::vector<Packet> packets;
  std::optional<uint8_t> videoId;
  std::optional<uint8_t> audioId;
  const std::string_view text = asText(file);
  for (size_t at = text.find(kStartCode); at < file.size() && file.size() - at >= kPacketHeaderBytes;
       at = text.find(kStartCode, at)) {
    const ByteView rest = file.subspan(at);
    const uint8_t id = rest[kIdOffset];
    const size_t length = kPacketHeaderBytes + (rest[kIdOffset + 1] << 8 | rest[kIdOffset + 2]);
    if (id < kSystemHeader || length > rest.size()) {
      at += kStartCode.size();
      continue;
    }
    at += length;
    const auto payload = inRange(id, kFirstAudio, kLastVideo) ? payloadOf(rest.first(length)) : std::nullopt;
    if (!payload) continue;
    std::optional<uint8_t>& chosenId = id <= kLastAudio ? audioId : videoId;
    if (!chosenId) chosenId = id;
    if (id == chosenId) packets.push_back({rest.first(length), *payload});
  }
  return packets;
}

Bytes multiplexed(const std::vector<Packet>& packets) {
  Bytes movie;
  append(movie, asBytes(std::string(kPackHeader).append(kTwoStreamHeader)));
  for (const Packet& packet : packets) {
    append(movie, asBytes(kPackHeader));
    append(movie, asBytes(kStartCode));
    movie.push_back(packet.isVideo() ? kFirstVideo : kFirstAudio);
    append(movie, packet.whole.subspan(kIdOffset + 1));
  }
  return movie;
}

}  // namespace

Bytes tidyMovie(ByteView file, MovieSound sound) {
  if (asText(file).starts_with(kSequenceHeader)) return Bytes(file.begin(), file.end());

  const std::vector<Packet> packets = packetsOf(file);
  Bytes video;
  Bytes audio;
  for (const Packet& packet : packets) append(packet.isVideo() ? video : audio, packet.payload);
  if (!asText(video).starts_with(kSequenceHeader)) return {};
  return sound == MovieSound::kKept && !tidyMpegAudio(audio).empty() ? multiplexed(packets) : video;
}

}  // namespace tarvelline
