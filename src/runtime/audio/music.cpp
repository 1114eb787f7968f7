#include "runtime/audio/music.h"

#include "runtime/audio/music_hook.h"

namespace tarvelline {
namespace {

template <typename Source>
class StreamedMusic : public Music {
 public:
  StreamedMusic(std::unique_ptr<Source> stream, const AudioSpec& spec, int percent)
      : source(std::move(stream)), hook(*source, spec, percent) {}

  Status status() const override {
    if (!hook.ranDry()) return Status::kPlaying;
    return hook.framesPlayed() > 0 ? Status::kEnded : Status::kEmpty;
  }

 protected:
  std::unique_ptr<Source> source;

 private:
  MusicHook hook;
};

class Mp3Music final : public StreamedMusic<MpegPlayer> {
 public:
  using StreamedMusic::StreamedMusic;

  void setVolume(int percent) override { source->setVolume(percent); }
};

class MixerMusic final : public Music {
 public:
  MixerMusic(Mix_Music* loaded, Repeat repeat) : music(loaded) {
    Mix_PlayMusic(loaded, repeat == Repeat::kLoop ? -1 : 0);
  }
  ~MixerMusic() override { Mix_HaltMusic(); }

 private:
  Handle<Mix_Music, Mix_FreeMusic> music;
};

// A drive does not say when a track is over, so the track is timed, in whole seconds.
class DriveTrack final : public Music {
 public:
  DriveTrack(CdDrive& cdDrive, int track, Clock& timeSource)
      : drive(cdDrive), clock(timeSource), seconds(cdDrive.trackFrames(track) / CD_FPS) {
    drive.play(track);
    startTime = clock.ticks();
  }
  ~DriveTrack() override { drive.stop(); }

  // At least a second, or a looping track of no length would be started at every turn.
  Status status() const override {
    return ticksBetween(startTime, clock.ticks()) / 1000 < std::max(seconds, 1) ? Status::kPlaying : Status::kEnded;
  }

 private:
  CdDrive& drive;
  Clock& clock;
  int seconds;
  Ticks startTime = 0;
};

}  // namespace

std::unique_ptr<Music> playOggStream(std::unique_ptr<OggDecoder> decoder, const AudioSpec& spec, int percent) {
  return std::make_unique<StreamedMusic<OggDecoder>>(std::move(decoder), spec, percent);
}

std::unique_ptr<Music> playMp3(std::unique_ptr<MpegPlayer> player, const AudioSpec& spec, int percent) {
  player->setVolume(percent);
  player->play();
  return std::make_unique<Mp3Music>(std::move(player), spec, MusicHook::kUnscaled);
}

std::unique_ptr<Music> playMusicFile(const std::string& path, const std::string& command, Repeat repeat) {
  Mix_SetMusicCMD(command.empty() ? nullptr : command.c_str());
  // The path becomes the command's last argument, with no shell between. It must not look like an option.
  Mix_Music* music = Mix_LoadMUS((path.starts_with('-') ? "./" + path : path).c_str());
  return music ? std::make_unique<MixerMusic>(music, repeat) : nullptr;
}

std::unique_ptr<Music> playDriveTrack(CdDrive& drive, int track, Clock& clock) {
  return inRange(track, 1, drive.trackCount()) ? std::make_unique<DriveTrack>(drive, track, clock) : nullptr;
}

}  // namespace tarvelline
