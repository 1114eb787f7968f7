// What is playing, by name: all that a saved game needs to start it again.
#pragma once

#include <string>

namespace tarvelline {

struct SoundState {
  // Values of cdTrack.
  static constexpr int kNoTrack = -1;
  static constexpr int kMidiTrack = -2;

  std::string waveFileName;
  bool waveLoop = false;
  std::string midiFileName;
  bool midiLoop = false;
  int cdTrack = kNoTrack;
  bool cdLoop = false;
  std::string musicFileName;
  bool musicLoop = false;
  bool musicSaved = false;
  std::string loopIntroName;
  std::string loopPartName;

  bool operator==(const SoundState&) const = default;
};

}  // namespace tarvelline
