// The MPEG library at work on one file, with its sound as a source of samples.
#pragma once

#include <smpeg.h>

#include <memory>

#include "base/bytes.h"
#include "base/handle.h"
#include "runtime/audio/pcm.h"

namespace tarvelline {

class MpegPlayer final : public PcmSource {
 public:
  // Null when the library refuses the file. Tidy it first: see runtime/mpeg/mpeg_audio.h and
  // runtime/mpeg/mpeg_container.h.
  static std::unique_ptr<MpegPlayer> open(Bytes file);
  ~MpegPlayer() override;

  // Reading from a player without sound crashes the library.
  bool hasSound() const { return soundFormat.plausible(); }
  PcmFormat format() const override { return soundFormat; }
  size_t read(std::span<Sample> samples) override;

  void setVolume(int percent);
  void showOn(SDL_Surface& screen, SMPEG_DisplayCallback pictureShown);

  // Until this is called the sound seems to be at its end.
  void play();
  bool playing() const;

 private:
  explicit MpegPlayer(Bytes file);

  Bytes smpegData;
  Handle<SMPEG, SMPEG_delete> smpegPlayer;
  PcmFormat soundFormat;
};

}  // namespace tarvelline
