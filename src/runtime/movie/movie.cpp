#include "runtime/movie/movie.h"

#include <atomic>

#include "runtime/mpeg/mpeg_container.h"

namespace tarvelline {
namespace {

// Without progress for this long, the library is stuck.
constexpr int kStallMs = 3000;

// The library's callback takes no argument of ours.
std::atomic<uint64_t> picturesShown = 0;

void countPicture(SDL_Surface*, int, int, unsigned, unsigned) { ++picturesShown; }

}  // namespace

std::unique_ptr<Movie> Movie::play(Bytes file, SDL_Surface& screen, int volume) {
  const auto spec = queryAudioSpec();
  file = tidyMovie(file, spec ? MovieSound::kKept : MovieSound::kDropped);
  auto player = MpegPlayer::open(std::move(file));
  if (!player) return nullptr;
  player->showOn(screen, countPicture);
  player->setVolume(volume);
  player->play();

  std::unique_ptr<Movie> movie(new Movie(std::move(player)));
  if (spec && movie->player->hasSound()) movie->sound.emplace(*movie->player, *spec, MusicHook::kUnscaled);
  return movie;
}

Movie::Movie(std::unique_ptr<MpegPlayer> openPlayer) : player(std::move(openPlayer)) {}

Movie::~Movie() = default;

bool Movie::playing() {
  // While there is sound it is the clock. If it sticks, the pictures only crawl.
  const uint64_t progress = sound && !sound->ranDry() ? sound->framesPlayed() : picturesShown.load();
  if (progress != lastProgress) {
    lastProgress = progress;
    lastProgressTime = SDL_GetTicks();
  }
  return player->playing() && ticksBetween(lastProgressTime, SDL_GetTicks()) < kStallMs;
}

}  // namespace tarvelline
