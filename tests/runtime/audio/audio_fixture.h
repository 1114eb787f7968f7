// An Audio on a device that runs many times faster than life, in a game folder with a sound of each kind.
#pragma once

#include <gtest/gtest.h>

#include <random>

#include "archive/direct_reader.h"
#include "runtime/audio/audio.h"
#include "support/listener.h"
#include "support/temp_folder.h"

namespace tarvelline {

// While one exists the mixer stands still.
struct MixerPause {
  MixerPause() { SDL_LockAudio(); }
  ~MixerPause() { SDL_UnlockAudio(); }
};

// A file with some bytes changed, and at times cut short. The same seed gives the same damage.
inline Bytes damaged(Bytes file, unsigned seed) {
  constexpr size_t kHeaderBytes = 64;
  std::mt19937 random(seed);
  const size_t reach = seed % 3 == 0 ? std::min(kHeaderBytes, file.size()) : file.size();
  for (size_t i = 0; i <= reach / 100; ++i) {
    const size_t at = random() % reach;
    file[at] = random();
  }
  if (seed % 4 == 0) file.resize(1 + random() % file.size());
  return file;
}

class AudioFixture : public testing::Test {
 protected:
  struct HandClock final : Clock {
    Ticks ticks() override { return now; }
    void sleep(int ms) override { now += ms; }

    Ticks now = UINT32_MAX - 500;
  };

  // Each sound lasts half a second.
  AudioFixture() {
    folder.write("220.wav", toneWave({.hertz = 220}));
    folder.write("440.ogg", testMedia("440hz-48k-stereo.ogg"));
    folder.write("660.mp3", testMedia("660hz-48k-stereo.mp3"));
    folder.write("880.ogg", testMedia("880hz-22k-mono.ogg"));
    folder.write("1100.wav", toneWave({.hertz = 1100}));
    // One A on the flute.
    folder.write("a.mid",
                 std::string_view{
                     "MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\x0F\0\xC0\x49\0\x90\x45\x7F\x60\x80\x45\0\0\xFF\x2F\0", 37});
    unsetenv("PLAYER_CMD");
    unsetenv("MUSIC_CMD");
    useSoundDevice(kFastDevice);
    reopen();
  }

  ~AudioFixture() override { close(); }

  // Starts afresh, as the environment now says.
  void reopen() {
    close();
    SDL_Init(SDL_INIT_AUDIO);
    audio.emplace(folder, reader, volumes, clock);
    listener.emplace();
  }

  void close() {
    listener.reset();
    audio.reset();
    SDL_Quit();
  }

  // Does the event loop's part for at least so long, with a turn after every buffer that it gets to see.
  Recording listen(double seconds) {
    constexpr double kBufferSeconds = 0.09;
    for (; seconds > 0; seconds -= kBufferSeconds) {
      listener->waitSeconds(kBufferSeconds);
      audio->poll();
    }
    return listener->take();
  }

  // Only what is heard from now on.
  Recording listenAfresh(double seconds) {
    listener->take();
    return listen(seconds);
  }

  TempFolder folder;
  CurrentReader reader = std::make_unique<DirectReader>(folder, std::nullopt);
  Volumes volumes;
  HandClock clock;
  std::optional<Audio> audio;
  std::optional<Listener> listener;
};

}  // namespace tarvelline
