/*
 * Plays disc tracks through SDL's CD calls: openCdDrive gives out a drive only after it has opened
 * and a disc is in it, so the track table that the other methods read is filled by then.
 */
#include "runtime/audio/cd_drive.h"

#include <SDL.h>

#include "base/console.h"
#include "base/handle.h"
#include "base/numbers.h"

namespace tarvelline {
namespace {

using CdHandle = Handle<SDL_CD, SDL_CDClose>;

class SdlCdDrive final : public CdDrive {
 public:
  explicit SdlCdDrive(CdHandle opened) : drive(std::move(opened)) {}

  int trackCount() const override { return drive->numtracks; }
  // SDL's table starts at 0, so track 3 is entry 2; nothing here checks that the number lies in 1
  // to trackCount().
  int trackFrames(int track) const override { return saturated(drive->track[track - 1].length); }

  void play(int track) override {
    SDL_CDPlayTracks(drive.get(), track - 1, /*start_frame=*/0, /*ntracks=*/1, /*nframes=*/0);
  }

  void stop() override {
    // Paused counts as well, as its status lies above CD_PLAYING; an empty, stopped or failing
    // drive is left alone.
    if (SDL_CDStatus(drive.get()) >= CD_PLAYING) SDL_CDStop(drive.get());
  }

 private:
  CdHandle drive;
};

}  // namespace

std::unique_ptr<CdDrive> openCdDrive(int number) {
  CdHandle drive(number >= 0 && number < SDL_CDNumDrives() ? SDL_CDOpen(number) : nullptr);
  if (!drive) {
    printError("Couldn't open default CD-ROM: %s\n", SDL_GetError());
    return nullptr;
  }
  // Asking for the status also reads the table of contents.
  if (!CD_INDRIVE(SDL_CDStatus(drive.get()))) {
    printError("no CD-ROM in the drive\n");
    return nullptr;
  }
  return std::make_unique<SdlCdDrive>(std::move(drive));
}

}  // namespace tarvelline
