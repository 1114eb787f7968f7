// Everything that is heard: the mixer's channels, the one piece of music, and the CD drive.
//
// The mixer's thread never calls into the program. The event loop asks poll() what has ended since it last asked, so
// no news can be lost in a full queue or be taken for news about a later sound.
#pragma once

#include <memory>
#include <string>

#include "archive/base_reader.h"
#include "base/flags.h"
#include "base/game_folder.h"
#include "runtime/audio/cd_drive.h"
#include "runtime/audio/channels.h"
#include "runtime/audio/mixer.h"
#include "runtime/audio/music.h"
#include "runtime/audio/sound_state.h"
#include "runtime/clock.h"
#include "script/script_parser.h"

namespace tarvelline {

// The ways of playing a file that a request allows, and the one that took it.
enum SoundFormat : unsigned {
  kSoundMissing = 0,
  kSoundLoadOnly = 0x01,
  kSoundWave = 0x02,
  kSoundOgg = 0x04,
  kSoundOggStream = 0x08,
  kSoundMp3 = 0x10,
  kSoundMidi = 0x20,
  kSoundUnplayable = 0x40,
};
constexpr bool isFlagSet(SoundFormat) { return true; }

inline constexpr SoundFormat kSoundEffect = kSoundWave | kSoundOgg;

class Audio {
 public:
  // Opens the audio device; without one the game is silent.
  Audio(const GameFolder& gameFolder, const CurrentReader& currentReader, Volumes& gameVolumes, Clock& timeSource);
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;
  ~Audio();

  // From now on tracks come from this drive, not from files; with null they are silent.
  void useCdDrive(std::unique_ptr<CdDrive> drive);

  // Frees what has finished and restarts what loops.
  void poll();

  SoundFormat startSound(const std::string& name, SoundFormat formats, Repeat repeat, int channel);
  // A click, hover or menu sound. An empty name is silence.
  void playCue(const std::string& name);
  void playLoaded(int channel, Repeat repeat);
  void stopChannel(int channel);
  bool voiceSounding() const;

  void playWave(const std::string& name, Repeat repeat);
  void stopWave();
  void playLoopBgm(const std::string& intro, const std::string& loopPart);
  void stopLoopBgm();

  // Each of these takes the place of the music that is playing.
  void playMusic(const std::string& name, Repeat repeat, bool saved);
  void playMidi(const std::string& name, Repeat repeat);
  void playCdTrack(int track, Repeat repeat);
  void stopMusic();

  void setVoiceVolume(int percent);
  void setEffectVolume(int percent);
  void setMusicVolume(int percent);
  void setChannelVolume(int channel, int percent);

  const SoundState& state() const;
  // Stops the music, the wave and the two-part loop, then starts again what a saved game had playing.
  void restore(const SoundState& saved);

 private:
  int volumeOf(int channel) const;
  void startChunk(Bytes samples, SoundFormat formats, Repeat repeat, int channel);
  bool startPlayerCommand(ByteView file, Repeat repeat);
  bool startMp3(ByteView file, const AudioSpec& spec);
  bool startMidi(ByteView file, Repeat repeat);
  void startLoopBgm();
  void startCdTrack();
  void haltMusic();
  void musicEnded();
  void forgetMusicChunk();

  const GameFolder& folder;
  const CurrentReader& reader;
  Volumes& volumes;
  Clock& clock;
  std::string playerCommand;
  std::string midiCommand;
  SoundState current;

  // Whatever plays is declared after what it plays on, and so is stopped first.
  MixerDevice device{kChannelCount};
  bool cdAudioOn = false;
  std::unique_ptr<CdDrive> cdDrive;
  Channels channels;
  std::unique_ptr<Music> music;
};

}  // namespace tarvelline
