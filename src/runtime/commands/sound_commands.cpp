// Commands for sound effects, voices, music and movies.
#include <algorithm>

#include "base/console.h"
#include "base/strings.h"
#include "runtime/movie/movie.h"
#include "runtime/tarvelline_label.h"

namespace tarvelline {
namespace {

// Tells whether an event may end a movie: a press of a mouse button, a request to close the
// window, or one of three keys. The key field of the event is read only after the type is known to
// be SDL_KEYDOWN, because the event is a union.
bool stopsMovie(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN) return event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_QUIT;
  const SDLKey key = event.key.keysym.sym;
  return key == SDLK_RETURN || key == SDLK_SPACE || key == SDLK_ESCAPE;
}

}  // namespace

// Several names share a handler: bgm is mp3loop, bgmonce is mp3, and bgmstop, mp3stop and playstop
// are one command. A change to such a handler changes all its names.
std::span<const TarvellineLabel::Command> TarvellineLabel::soundCommandRows() {
  static constexpr Command kRows[] = {
      {"avi", &TarvellineLabel::aviCommand},
      {"bgm", &TarvellineLabel::mp3loopCommand},
      {"bgmonce", &TarvellineLabel::mp3Command},
      {"bgmstop", &TarvellineLabel::playstopCommand},
      {"bgmvol", &TarvellineLabel::mp3volCommand},
      {"chvol", &TarvellineLabel::chvolCommand},
      {"dwave", &TarvellineLabel::dwaveCommand},
      {"dwaveload", &TarvellineLabel::dwaveloadCommand},
      {"dwaveloop", &TarvellineLabel::dwaveloopCommand},
      {"dwaveplay", &TarvellineLabel::dwaveplayCommand},
      {"dwaveplayloop", &TarvellineLabel::dwaveplayloopCommand},
      {"dwavestop", &TarvellineLabel::dwavestopCommand},
      {"getbgmvol", &TarvellineLabel::getmp3volCommand},
      {"getmp3vol", &TarvellineLabel::getmp3volCommand},
      {"getsevol", &TarvellineLabel::getsevolCommand},
      {"getvoicevol", &TarvellineLabel::getvoicevolCommand},
      {"loopbgm", &TarvellineLabel::loopbgmCommand},
      {"loopbgmstop", &TarvellineLabel::loopbgmstopCommand},
      {"mp3", &TarvellineLabel::mp3Command},
      {"mp3loop", &TarvellineLabel::mp3loopCommand},
      {"mp3save", &TarvellineLabel::mp3saveCommand},
      {"mp3stop", &TarvellineLabel::playstopCommand},
      {"mp3vol", &TarvellineLabel::mp3volCommand},
      {"mpegplay", &TarvellineLabel::mpegplayCommand},
      {"play", &TarvellineLabel::playCommand},
      {"playonce", &TarvellineLabel::playonceCommand},
      {"playstop", &TarvellineLabel::playstopCommand},
      {"sevol", &TarvellineLabel::sevolCommand},
      {"stop", &TarvellineLabel::stopCommand},
      {"voicevol", &TarvellineLabel::voicevolCommand},
      {"wave", &TarvellineLabel::waveCommand},
      {"waveloop", &TarvellineLabel::waveloopCommand},
      {"wavestop", &TarvellineLabel::wavestopCommand},
  };
  return kRows;
}

Result TarvellineLabel::waveCommand() {
  audio.playWave(scriptHandler.readStr(), Repeat::kOnce);
  return kGoOn;
}

Result TarvellineLabel::waveloopCommand() {
  audio.playWave(scriptHandler.readStr(), Repeat::kLoop);
  return kGoOn;
}

Result TarvellineLabel::wavestopCommand() {
  audio.stopWave();
  return kGoOn;
}

// dwave channel, file
Result TarvellineLabel::dwaveCommand() { return startEffectSound(kSoundEffect, Repeat::kOnce); }

Result TarvellineLabel::dwaveloopCommand() { return startEffectSound(kSoundEffect, Repeat::kLoop); }

// Loads the sound with kSoundLoadOnly added to its formats. The commands dwaveplay and
// dwaveplayloop start a loaded sound later, each with its own repeat mode.
Result TarvellineLabel::dwaveloadCommand() { return startEffectSound(kSoundEffect | kSoundLoadOnly, Repeat::kOnce); }

Result TarvellineLabel::startEffectSound(SoundFormat formats, Repeat repeat) {
  // The channel is read in a statement of its own because C++ doesn't fix the order in which the
  // arguments of a call are evaluated, and the script gives the channel before the file.
  const int channel = readEffectChannel();
  audio.startSound(scriptHandler.readStr(), formats, repeat, channel);
  return kGoOn;
}

// Moves a number outside the range to the nearer end instead of refusing it, so every command that
// uses this gets a usable channel. By contrast, dwavestop and chvol do nothing when readIndexArg
// gives no channel.
int TarvellineLabel::readEffectChannel() {
  return std::clamp<int>(scriptHandler.readIntArg(), kVoiceChannel, kLastEffectChannel);
}

Result TarvellineLabel::dwaveplayCommand() {
  audio.playLoaded(readEffectChannel(), Repeat::kOnce);
  return kGoOn;
}

Result TarvellineLabel::dwaveplayloopCommand() {
  audio.playLoaded(readEffectChannel(), Repeat::kLoop);
  return kGoOn;
}

Result TarvellineLabel::dwavestopCommand() {
  if (const std::optional<int> channel = readIndexArg(kChannelCount)) audio.stopChannel(*channel);
  return kGoOn;
}

// play "*track" | MIDI file
Result TarvellineLabel::playCommand() { return playTrackOrMidi(Repeat::kLoop); }

Result TarvellineLabel::playonceCommand() { return playTrackOrMidi(Repeat::kOnce); }

// A leading '*' chooses a CD track, and the number after it is the track: "*3" plays track 3. A
// name without it is taken as a MIDI file.
Result TarvellineLabel::playTrackOrMidi(Repeat repeat) {
  const std::string& name = scriptHandler.readStr();
  if (name.starts_with('*')) {
    audio.playCdTrack(leadingInt(name.substr(1)), repeat);
  } else {
    audio.playMidi(name, repeat);
  }
  return kGoOn;
}

// The commands mp3, mp3save and mp3loop differ only in the two last arguments: mp3 plays once and
// unsaved, mp3save once and saved, mp3loop repeatedly and saved.
Result TarvellineLabel::mp3Command() {
  audio.playMusic(scriptHandler.readStr(), Repeat::kOnce, /*saved=*/false);
  return kGoOn;
}

Result TarvellineLabel::mp3saveCommand() {
  audio.playMusic(scriptHandler.readStr(), Repeat::kOnce, /*saved=*/true);
  return kGoOn;
}

Result TarvellineLabel::mp3loopCommand() {
  audio.playMusic(scriptHandler.readStr(), Repeat::kLoop, /*saved=*/true);
  return kGoOn;
}

Result TarvellineLabel::playstopCommand() {
  audio.stopMusic();
  return kGoOn;
}

// Stops the music and the wave. It makes no call for the numbered channels or for loopbgm, which
// have dwavestop and loopbgmstop.
Result TarvellineLabel::stopCommand() {
  audio.stopMusic();
  audio.stopWave();
  return kGoOn;
}

// loopbgm introduction, part that repeats
Result TarvellineLabel::loopbgmCommand() {
  // The introduction is copied before the next name is read, so that reading the second can't
  // change the first. The separate statement also fixes the order of the two reads.
  const std::string intro = scriptHandler.readStr();
  audio.playLoopBgm(intro, scriptHandler.readStr());
  return kGoOn;
}

Result TarvellineLabel::loopbgmstopCommand() {
  audio.stopLoopBgm();
  return kGoOn;
}

Result TarvellineLabel::voicevolCommand() {
  audio.setVoiceVolume(scriptHandler.readIntArg());
  return kGoOn;
}

Result TarvellineLabel::sevolCommand() {
  audio.setEffectVolume(scriptHandler.readIntArg());
  return kGoOn;
}

Result TarvellineLabel::mp3volCommand() {
  audio.setMusicVolume(scriptHandler.readIntArg());
  return kGoOn;
}

// chvol channel, percent
Result TarvellineLabel::chvolCommand() {
  const std::optional<int> channel = readIndexArg(kChannelCount);
  // The percentage is read even if the channel is unusable. Otherwise it would be left in the
  // script and taken for the start of the next command.
  const int percent = scriptHandler.readIntArg();
  if (channel) audio.setChannelVolume(*channel, percent);
  return kGoOn;
}

Result TarvellineLabel::getvoicevolCommand() { return storeInTarget(volumes.voiceVolume); }

Result TarvellineLabel::getsevolCommand() { return storeInTarget(volumes.seVolume); }

Result TarvellineLabel::getmp3volCommand() { return storeInTarget(volumes.musicVolume); }

// mpegplay file, flag: with a flag of 1 the player can stop the movie.
Result TarvellineLabel::mpegplayCommand() {
  // A copy is kept because another argument is read before the name is used.
  const std::string name = scriptHandler.readStr();
  const bool stopAllowed = scriptHandler.readIntArg() == 1;
  // The music stops before the movie's file is opened, so it ends even if the movie can't be
  // played.
  audio.stopMusic();
  return runMovie(name, stopAllowed) ? endCommand() : kGoOn;
}

// True when the window was asked to close meanwhile.
bool TarvellineLabel::runMovie(const std::string& name, bool stopAllowed) {
  std::optional<Resource> file = readResource(*scriptHandler.reader, name);
  // The bytes are moved into the movie, so file holds nothing useful afterwards. A missing file
  // and a movie that can't start both give null, and the result is then false, as if nobody had
  // asked to close.
  const auto movie = file ? Movie::play(std::move(file->bytes), screen.videoSurface(), volumes.musicVolume) : nullptr;
  if (!movie) return false;

  bool stopped = false;
  bool closeRequested = false;
  while (!stopped && movie->playing()) {
    // Both flags are gathered with |=, so a later event can't undo an earlier one. Unless
    // stopAllowed is set, no event ends the loop: a request to close is remembered and returned
    // once the movie is over.
    closeRequested |= flushEventQueue([&](const SDL_Event& event) { stopped |= stopAllowed && stopsMovie(event); });
    // The audio needs its polling here, since this loop doesn't return until the movie ends. The
    // sleep keeps the loop from using a whole processor core.
    audio.poll();
    clock.sleep(Timers::kPollInterval);
  }
  // The last frame stays until the next redraw.
  screen.coverScreen();
  return closeRequested;
}

// Both arguments are read and thrown away so that the script goes on at the next command. The
// music is stopped although no movie follows.
Result TarvellineLabel::aviCommand() {
  scriptHandler.readStr();
  scriptHandler.readIntArg();
  audio.stopMusic();
  printError("avi command is disabled.\n");
  return kGoOn;
}

}  // namespace tarvelline
