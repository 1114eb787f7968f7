// Hears what the mixer really sends to the sound device, and makes tones for it to play.
//
//   useSoundDevice(kFastDevice);  // before the mixer is opened
//   Listener listener;            // after it
//   ...
//   listener.waitSeconds(1);
//   EXPECT_NEAR(listener.take().pitch(), 440, 5);
#pragma once

#include <condition_variable>
#include <mutex>
#include <string_view>
#include <vector>

#include "base/bytes.h"

namespace tarvelline {

// The milliseconds that the device takes over a buffer, which holds 93 of sound.
inline constexpr int kRealTimeDevice = 93;
inline constexpr int kFastDevice = 3;

// Both make SDL's next start use a driver that needs no sound card: one that works, and one that refuses to open.
void useSoundDevice(int msPerBuffer);
void useBrokenSoundDevice();

// A sine at a quarter of full scale, like the sounds in tests/data.
struct Tone {
  double hertz = 440;
  double seconds = 0.5;
  int rate = 44100;
  int channels = 2;
  int bits = 16;
};
Bytes toneWave(const Tone& tone);

// A file of tests/data.
Bytes testMedia(std::string_view name);

// The measures leave out the silences, whose length depends on how busy the machine is.
struct Recording {
  double seconds() const;
  // Of a single tone, in hertz.
  double pitch() const;
  // 1 is a Tone at full volume.
  double loudness() const;
  // How long this pitch was heard, alone or among others at least 200 Hz away. Good to about 0.02 seconds.
  double secondsOf(double hertz) const;

  std::vector<int16_t> left;
  std::vector<int16_t> right;
};

class Listener {
 public:
  Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  ~Listener();

  // Waits until the device has been given at least so much more sound or silence.
  void waitSeconds(double seconds);

  // All that was heard since the last take, up to the end of the buffer that is being mixed.
  Recording take();

 private:
  void hear(std::span<const int16_t> samples);

  std::mutex mutex;
  std::condition_variable grown;
  Recording recording;
};

}  // namespace tarvelline
