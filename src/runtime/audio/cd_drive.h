// A drive that plays the audio tracks of a disc.
#pragma once

#include <memory>

namespace tarvelline {

class CdDrive {
 public:
  virtual ~CdDrive() = default;

  // Tracks are numbered from 1.
  virtual int trackCount() const = 0;
  virtual int trackFrames(int track) const = 0;
  virtual void play(int track) = 0;
  virtual void stop() = 0;
};

// Reports a missing drive or disc and gives null.
std::unique_ptr<CdDrive> openCdDrive(int number);

}  // namespace tarvelline
