// An MPEG-1 movie, playing straight onto the screen for as long as the object lives.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>

#include "base/bytes.h"
#include "runtime/audio/mpeg_player.h"
#include "runtime/audio/music_hook.h"
#include "runtime/clock.h"

namespace tarvelline {

class Movie {
 public:
  // Null when the file is no movie. No music may be playing: the movie's sound takes its place in the mixer.
  static std::unique_ptr<Movie> play(Bytes file, SDL_Surface& screen, int volume);
  ~Movie();

  // To be asked every few milliseconds. False once the movie has ended, or has stopped advancing.
  bool playing();

 private:
  explicit Movie(std::unique_ptr<MpegPlayer> openPlayer);

  std::unique_ptr<MpegPlayer> player;
  std::optional<MusicHook> sound;
  uint64_t lastProgress = 0;
  Ticks lastProgressTime = SDL_GetTicks();
};

}  // namespace tarvelline
