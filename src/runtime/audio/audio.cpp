/*
 * Starts, stops and resumes music, effects and voice, and records in current what is playing, so
 * that restore can start it again. Music sounds either through the music object or as a chunk on
 * the music channel, and haltMusic ends both. Nothing here follows on by itself: poll has to be
 * called again and again, since it notices what has finished and starts what comes next. The
 * recorded names decide what that is, so the order in which they are cleared and set matters.
 */
#include "runtime/audio/audio.h"

#include <cstdlib>

#include "base/console.h"
#include "base/strings.h"

namespace tarvelline {
namespace {

constexpr SoundFormat kSoundStream = kSoundOggStream | kSoundMp3;
constexpr SoundFormat kSoundMusic = kSoundWave | kSoundStream | kSoundMidi;

constexpr Repeat repeatIf(bool loop) { return loop ? Repeat::kLoop : Repeat::kOnce; }

// A blank command counts as none: the mixer would take the music file for the program to run.
std::string commandFromEnvironment(const char* variable) {
  // getenv returns null for a variable that is not set, and a string must not be built from that.
  const char* value = std::getenv(variable);
  const std::string command = value ? value : "";
  return command.find_first_not_of(" \t\n\v\f\r") == std::string::npos ? "" : command;
}

}  // namespace

Audio::Audio(const GameFolder& gameFolder, const CurrentReader& currentReader, Volumes& gameVolumes, Clock& timeSource)
    : folder(gameFolder),
      reader(currentReader),
      volumes(gameVolumes),
      clock(timeSource),
      playerCommand(commandFromEnvironment("PLAYER_CMD")),
      midiCommand(commandFromEnvironment("MUSIC_CMD")) {}

Audio::~Audio() = default;

void Audio::useCdDrive(std::unique_ptr<CdDrive> drive) {
  // A track that is playing was given the old drive, so it has to end before that drive is
  // replaced.
  haltMusic();
  cdAudioOn = true;
  cdDrive = std::move(drive);
}

void Audio::poll() {
  for (int channel = 0; channel < kChannelCount; ++channel) {
    if (!channels.finished(channel)) continue;
    channels.stop(channel);
    if (channel == kMusicChannel) forgetMusicChunk();
    // The loop part was loaded by startLoopBgm and has waited for the intro to end.
    if (channel == kLoopIntroChannel && !current.loopPartName.empty()) channels.play(kLoopPartChannel, Repeat::kLoop);
  }

  // Without a music object the status counts as playing, so neither line below acts. It is read
  // once, because musicEnded may put new music in place.
  const Music::Status status = music ? music->status() : Music::Status::kPlaying;
  if (status == Music::Status::kEnded) musicEnded();
  if (status == Music::Status::kEmpty) stopMusic();
}

// Looping music is started afresh from its recorded name, which is why haltMusic, and not
// stopMusic, comes first. A looping file takes precedence over a looping track. If neither
// applies, the names are cleared.
void Audio::musicEnded() {
  haltMusic();
  if (current.musicLoop && !current.musicFileName.empty()) {
    startSound(current.musicFileName, kSoundStream, Repeat::kLoop, kMusicChannel);
  } else if (current.cdLoop && current.cdTrack >= 0) {
    startCdTrack();
  } else {
    stopMusic();
  }
}

// Music held as a chunk that has played once to its end is forgotten like streamed music that ends, so that the same
// file or track can be asked for again and a saved game does not bring it back.
void Audio::forgetMusicChunk() {
  current.musicFileName.clear();
  current.musicLoop = false;
  if (current.cdTrack >= 0) current.cdTrack = SoundState::kNoTrack;
}

// A cue uses the wave channel but is not recorded, so restore does not bring it back.
void Audio::playCue(const std::string& name) {
  if (!name.empty()) startSound(name, kSoundEffect, Repeat::kOnce, kWaveChannel);
}

void Audio::playLoaded(int channel, Repeat repeat) { channels.play(channel, repeat); }

void Audio::stopChannel(int channel) { channels.stop(channel); }

bool Audio::voiceSounding() const { return channels.sounding(kVoiceChannel); }

void Audio::playWave(const std::string& name, Repeat repeat) {
  channels.stop(kWaveChannel);
  current.waveFileName = name;
  current.waveLoop = repeat == Repeat::kLoop;
  startSound(name, kSoundEffect, repeat, kWaveChannel);
}

void Audio::stopWave() {
  channels.stop(kWaveChannel);
  // The loop flag may stay set, because restore asks for a name as well.
  current.waveFileName.clear();
}

void Audio::playLoopBgm(const std::string& intro, const std::string& loopPart) {
  current.loopIntroName = intro;
  current.loopPartName = loopPart;
  startLoopBgm();
}

void Audio::startLoopBgm() {
  // The loop part is loaded before the intro starts, so that it is ready when poll finds the intro
  // finished.
  startSound(current.loopPartName, kSoundEffect | kSoundLoadOnly, Repeat::kOnce, kLoopPartChannel);
  startSound(current.loopIntroName, kSoundEffect, Repeat::kOnce, kLoopIntroChannel);
}

void Audio::stopLoopBgm() {
  channels.stop(kLoopIntroChannel);
  channels.stop(kLoopPartChannel);
  // restore goes by the intro's name alone, so clearing it is enough to keep both parts silent.
  current.loopIntroName.clear();
}

void Audio::playMusic(const std::string& name, Repeat repeat, bool saved) {
  // This clears the recorded names, so it has to come before the new one is set.
  stopMusic();
  current.musicFileName = name;
  current.musicLoop = repeat == Repeat::kLoop;
  current.musicSaved = saved;
  if (!name.empty()) startSound(name, kSoundMusic, repeat, kMusicChannel);
}

void Audio::playMidi(const std::string& name, Repeat repeat) {
  stopMusic();
  current.midiFileName = name;
  current.midiLoop = repeat == Repeat::kLoop;
  // startSound returns the format that it started, so any other value means that the file did not
  // play as MIDI.
  if (startSound(name, kSoundMidi, repeat, kMusicChannel) != kSoundMidi)
    printError("can't play MIDI file %s\n", name.c_str());
}

void Audio::playCdTrack(int track, Repeat repeat) {
  current.cdLoop = repeat == Repeat::kLoop;
  // Asking for the current track again only changes whether it repeats, and the music goes on
  // without a break. A track that has ended is no longer current, so it starts anew.
  if (track == current.cdTrack) return;
  stopMusic();
  current.cdTrack = track;
  startCdTrack();
}

void Audio::startCdTrack() {
  haltMusic();
  // Once CD audio is on, files are not tried: without a drive the track stays silent.
  if (cdAudioOn) {
    if (cdDrive) music = playDriveTrack(*cdDrive, current.cdTrack, clock);
    return;
  }
  // Track 3 is looked for as track03.mp3, then track03.ogg, then track03.wav, and the first that
  // starts in its own format is kept.
  for (const auto& [extension, format] : {std::pair{"mp3", kSoundMp3}, {"ogg", kSoundOggStream}, {"wav", kSoundWave}}) {
    const std::string name = formatText("cd\\track%2.2d.%s", current.cdTrack, extension);
    if (startSound(name, format, repeatIf(current.cdLoop), kMusicChannel) == format) return;
  }
}

// Keeps the names, so that the same music can start again.
void Audio::haltMusic() {
  music.reset();
  channels.stop(kMusicChannel);
}

void Audio::stopMusic() {
  haltMusic();
  current.musicFileName.clear();
  current.musicLoop = false;
  current.midiFileName.clear();
  current.midiLoop = false;
  current.cdTrack = SoundState::kNoTrack;
}

// Channels other than voice and music follow the effect volume, the two loop channels included.
int Audio::volumeOf(int channel) const {
  if (channel == kVoiceChannel) return volumes.voiceVolume;
  return channel == kMusicChannel ? volumes.musicVolume : volumes.seVolume;
}

void Audio::setVoiceVolume(int percent) {
  volumes.voiceVolume = percent;
  channels.setVolume(kVoiceChannel, percent);
}

void Audio::setEffectVolume(int percent) {
  volumes.seVolume = percent;
  // Starts after the voice channel, which keeps its own volume.
  for (int channel = kVoiceChannel + 1; channel <= kLastEffectChannel; ++channel) channels.setVolume(channel, percent);
  channels.setVolume(kLoopIntroChannel, percent);
  channels.setVolume(kLoopPartChannel, percent);
}

void Audio::setMusicVolume(int percent) {
  volumes.musicVolume = percent;
  if (music) music->setVolume(percent);
}

// Changes what is heard on this channel without recording it in the volumes.
void Audio::setChannelVolume(int channel, int percent) { channels.setVolume(channel, percent); }

const SoundState& Audio::state() const { return current; }

void Audio::restore(const SoundState& saved) {
  SoundState wanted = saved;  // which may be our own state
  stopMusic();
  stopWave();
  stopLoopBgm();
  // This has to follow the three stops, which would clear the restored names.
  current = std::move(wanted);
  current.cdTrack = current.midiLoop ? SoundState::kMidiTrack : std::max(current.cdTrack, SoundState::kNoTrack);

  // MIDI files and waves resume only if they loop, while a music file resumes either way.
  if (current.midiLoop && !current.midiFileName.empty())
    startSound(current.midiFileName, kSoundMidi, Repeat::kLoop, kMusicChannel);
  if (current.waveLoop && !current.waveFileName.empty())
    startSound(current.waveFileName, kSoundEffect, Repeat::kLoop, kWaveChannel);
  if (current.cdTrack >= 0) startCdTrack();
  if (!current.musicFileName.empty())
    startSound(current.musicFileName, kSoundMusic, repeatIf(current.musicLoop), kMusicChannel);
  if (!current.loopIntroName.empty()) startLoopBgm();
}

}  // namespace tarvelline
