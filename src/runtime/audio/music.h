// The sources of music. Each plays for as long as its object lives, and only one may live at a time.
#pragma once

#include <memory>
#include <string>

#include "runtime/audio/cd_drive.h"
#include "runtime/audio/channels.h"
#include "runtime/audio/mixer.h"
#include "runtime/audio/mpeg_player.h"
#include "runtime/audio/ogg_decoder.h"
#include "runtime/clock.h"

namespace tarvelline {

class Music {
 public:
  enum class Status {
    kPlaying,
    kEnded,
    kEmpty,  // ended without a single sample, so there is nothing to repeat
  };

  Music() = default;
  Music(const Music&) = delete;
  Music& operator=(const Music&) = delete;
  virtual ~Music() = default;

  // Music that the mixer repeats and ends by itself never reports an end.
  virtual Status status() const { return Status::kPlaying; }

  // Only MP3 follows; other music keeps the volume that it started with.
  virtual void setVolume(int /*percent*/) {}
};

std::unique_ptr<Music> playOggStream(std::unique_ptr<OggDecoder> decoder, const AudioSpec& spec, int percent);
std::unique_ptr<Music> playMp3(std::unique_ptr<MpegPlayer> player, const AudioSpec& spec, int percent);

// Through the command, or without one through the mixer's own players. Null when the file does not load.
std::unique_ptr<Music> playMusicFile(const std::string& path, const std::string& command, Repeat repeat);

// Null for a track that is not on the disc.
std::unique_ptr<Music> playDriveTrack(CdDrive& drive, int track, Clock& clock);

}  // namespace tarvelline
