// Decodes an Ogg Vorbis file that is held in memory.
#pragma once

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <memory>
#include <optional>
#include <vector>

#include "base/bytes.h"
#include "runtime/audio/pcm.h"

namespace tarvelline {

class OggDecoder final : public PcmSource {
 public:
  // Takes the file over if it is Ogg Vorbis; otherwise gives null and leaves it alone.
  static std::unique_ptr<OggDecoder> open(Bytes& file);
  OggDecoder(const OggDecoder&) = delete;
  OggDecoder& operator=(const OggDecoder&) = delete;
  ~OggDecoder() override;

  // A section is a run of chained streams that agree in rate and channels.
  PcmFormat format() const override { return sectionFormat; }
  size_t read(std::span<Sample> samples) override;
  bool nextSection() override;

  // The frames of all sections together at this rate. Nothing when no file of this size can be as long as it claims.
  std::optional<uint64_t> announcedFrames(int rate);

 private:
  OggDecoder() = default;
  bool openStream();
  PcmFormat formatOfLink(int link);
  size_t takeHeld(std::span<Sample> samples);

  static size_t oggMemoryRead(void* destination, size_t size, size_t count, void* decoder);
  static int oggMemorySeek(void* decoder, ogg_int64_t offset, int whence);
  static long oggMemoryTell(void* decoder);

  Bytes fileData;
  size_t readPosition = 0;
  OggVorbis_File stream{};
  PcmFormat sectionFormat;
  // The first samples of the next section, which come before it is known to begin.
  std::vector<Sample> held;
  PcmFormat heldFormat;
};

}  // namespace tarvelline
