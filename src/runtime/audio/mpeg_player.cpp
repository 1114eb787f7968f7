/*
 * Runs an SMPEG player over a file held in memory, with the library's own audio output off, so
 * that its sound is pulled through read() instead. open() settles the sound format before anyone
 * can read.
 */
#include "runtime/audio/mpeg_player.h"

#include <algorithm>

namespace tarvelline {

// The library reads the file's bytes where they lie, so smpegData is declared before smpegPlayer:
// it is filled first and freed last.
MpegPlayer::MpegPlayer(Bytes file)
    : smpegData(std::move(file)),
      smpegPlayer(SMPEG_new_rwops(SDL_RWFromConstMem(smpegData.data(), saturated(std::ssize(smpegData))), nullptr,
                                  /*sdl_audio=*/0)) {}

std::unique_ptr<MpegPlayer> MpegPlayer::open(Bytes file) {
  if (file.empty()) return nullptr;
  std::unique_ptr<MpegPlayer> player(new MpegPlayer(std::move(file)));
  SMPEG* smpeg = player->smpegPlayer.get();
  if (SMPEG_error(smpeg)) return nullptr;

  // The library delivers correct samples only in the format that it asks for.
  SDL_AudioSpec wanted{};
  if (SMPEG_wantedSpec(smpeg, &wanted)) {
    // Sound is off while the format is being set, and comes back on below only if that format is
    // usable.
    SMPEG_enableaudio(smpeg, 0);
    SMPEG_actualSpec(smpeg, &wanted);
    player->soundFormat = {wanted.freq, wanted.channels};
  }
  SMPEG_enableaudio(smpeg, player->hasSound());
  return player;
}

MpegPlayer::~MpegPlayer() { SMPEG_stop(smpegPlayer.get()); }

size_t MpegPlayer::read(std::span<Sample> samples) {
  // The library adds to what the buffer holds.
  std::fill(samples.begin(), samples.end(), 0);
  const int byteCount = SMPEG_playAudio(smpegPlayer.get(), reinterpret_cast<uint8_t*>(samples.data()),
                                        static_cast<int>(samples.size_bytes()));
  const size_t count = byteCount / sizeof(Sample);
  // Only whole frames are reported: 7 stereo samples count as 6.
  return count - count % soundFormat.channels;
}

void MpegPlayer::setVolume(int percent) { SMPEG_setvolume(smpegPlayer.get(), std::clamp(percent, 0, 100)); }

void MpegPlayer::showOn(SDL_Surface& screen, SMPEG_DisplayCallback pictureShown) {
  // The library draws on the surface as the film plays, so the surface must outlast the playing.
  SMPEG_enablevideo(smpegPlayer.get(), 1);
  SMPEG_setdisplay(smpegPlayer.get(), &screen, nullptr, pictureShown);
}

void MpegPlayer::play() { SMPEG_play(smpegPlayer.get()); }

bool MpegPlayer::playing() const { return SMPEG_status(smpegPlayer.get()) == SMPEG_PLAYING; }

}  // namespace tarvelline
