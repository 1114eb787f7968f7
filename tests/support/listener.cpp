/*
 * Lets tests measure the sound that SDL_mixer sends out. A Listener hooks into the mixer's last
 * step and gathers samples on the audio thread, while the test waits for enough of them and takes
 * them away as a Recording. The measures look at the left channel, and toneWave makes sounds to be
 * recognised.
 */
#include "support/listener.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "base/game_folder.h"

// SDL_mixer never frees its copy of a MIDI file. The function has no symbol, so only its library can be named. This
// stands here because every test that uses the sound device links this file.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL_mixer-1.2.so"; }

namespace tarvelline {
namespace {

constexpr double kDeviceRate = 44100;
constexpr double kToneAmplitude = 8192;
constexpr double kTurn = 2 * std::numbers::pi;
constexpr int kAudible = 200;

// Judges blocks of 64 samples, about 1.5 ms, by their loudest sample, so the zero crossings of a
// tone are kept. A rest of fewer than 64 is dropped.
std::vector<int16_t> withoutSilences(std::span<const int16_t> samples) {
  constexpr size_t kWindow = 64;
  std::vector<int16_t> sounding;
  for (; samples.size() >= kWindow; samples = samples.subspan(kWindow)) {
    const auto window = samples.first(kWindow);
    if (std::any_of(window.begin(), window.end(), [](int sample) { return std::abs(sample) > kAudible; }))
      sounding.insert(sounding.end(), window.begin(), window.end());
  }
  return sounding;
}

double amplitudeAt(std::span<const int16_t> samples, double hertz) {
  std::complex<double> sum;
  for (size_t i = 0; i < samples.size(); ++i) {
    // The taper has a mean of 1, so the result is still the amplitude of a sine at `hertz`, while
    // tones at other pitches leak in less.
    const double taper = 1 - std::cos(kTurn * i / samples.size());
    sum += samples[i] * taper * std::polar(1.0, kTurn * hertz * i / kDeviceRate);
  }
  return 2 * std::abs(sum) / samples.size();
}

}  // namespace

void useSoundDevice(int msPerBuffer) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  setenv("SDL_DISKAUDIODELAY", std::to_string(msPerBuffer).c_str(), 1);
}

void useBrokenSoundDevice() {
  useSoundDevice(kFastDevice);
  // Replaces the path set just before. /dev/null is no folder, so no file can be opened below it.
  setenv("SDL_DISKAUDIOFILE", "/dev/null/nowhere", 1);
}

Bytes toneWave(const Tone& tone) {
  const int frames = static_cast<int>(tone.seconds * tone.rate);
  const int frameBytes = tone.channels * tone.bits / 8;
  Bytes wave;
  const auto text = [&](std::string_view word) { std::copy(word.begin(), word.end(), std::back_inserter(wave)); };
  const auto number = [&](int value, int size) {
    for (int i = 0; i < size; ++i) wave.push_back(value >> 8 * i);
  };
  text("RIFF");
  number(frames * frameBytes + 36, 4);
  text("WAVEfmt ");
  number(16, 4);
  number(1, 2);
  number(tone.channels, 2);
  number(tone.rate, 4);
  number(tone.rate * frameBytes, 4);
  number(frameBytes, 2);
  number(tone.bits, 2);
  text("data");
  number(frames * frameBytes, 4);
  for (int i = 0; i < frames; ++i) {
    const auto sample = static_cast<int>(kToneAmplitude * std::sin(kTurn * tone.hertz * i / tone.rate));
    // Eight-bit samples are unsigned around 128: 8192 becomes 32 + 128 = 160.
    for (int channel = 0; channel < tone.channels; ++channel)
      number(tone.bits == 8 ? sample / 256 + 128 : sample, tone.bits / 8);
  }
  return wave;
}

Bytes testMedia(std::string_view name) { return GameFolder(TEST_DATA "/").readWhole(name).value(); }

double Recording::seconds() const { return withoutSilences(left).size() / kDeviceRate; }

double Recording::pitch() const {
  int cycles = 0;
  bool low = false;
  for (const int sample : left) {
    // A cycle counts when the sound goes from below -200 to above 200, and samples in between
    // change nothing, so faint noise is not counted. A tone of 220 cycles that starts upwards
    // counts 219.
    if (low && sample > kAudible) ++cycles;
    if (std::abs(sample) > kAudible) low = sample < 0;
  }
  return cycles == 0 ? 0 : cycles / seconds();
}

double Recording::loudness() const {
  const std::vector<int16_t> sounding = withoutSilences(left);
  double energy = 0;
  for (const double sample : sounding) energy += sample * sample;
  // The mean square of a sine is half its squared amplitude, hence the 2.
  return sounding.empty() ? 0 : std::sqrt(2 * energy / sounding.size()) / kToneAmplitude;
}

double Recording::secondsOf(double hertz) const {
  // 512 samples resolve 44100 / 512 = 86 Hz, and the taper spreads a tone over about two such
  // steps on either side.
  constexpr size_t kWindow = 512;
  const std::vector<int16_t> sounding = withoutSilences(left);
  size_t frames = 0;
  for (size_t at = 0; at + kWindow <= sounding.size(); at += kWindow)
    if (amplitudeAt(std::span(sounding).subspan(at, kWindow), hertz) > kToneAmplitude / 5) frames += kWindow;
  return frames / kDeviceRate;
}

Listener::Listener() {
  const auto postMix = [](void* self, uint8_t* buffer, int length) {
    static_cast<Listener*>(self)->hear({reinterpret_cast<int16_t*>(buffer), length / sizeof(int16_t)});
  };
  Mix_SetPostMix(postMix, this);
}

// The callback holds `this`, so it has to be gone before the members are.
Listener::~Listener() { Mix_SetPostMix(nullptr, nullptr); }

void Listener::hear(std::span<const int16_t> samples) {
  const std::lock_guard lock(mutex);
  for (size_t i = 0; i < samples.size(); i += 2) {
    recording.left.push_back(samples[i]);
    recording.right.push_back(samples[i + 1]);
  }
  grown.notify_all();
}

void Listener::waitSeconds(double seconds) {
  // A buffer that is half mixed does not count.
  SDL_LockAudio();
  // The audio thread takes the audio lock and then the mutex; the same order here avoids a
  // deadlock. The audio lock is let go before the wait, or no buffer could be mixed and the wait
  // would not end.
  std::unique_lock lock(mutex);
  SDL_UnlockAudio();
  const double wanted = recording.left.size() + seconds * kDeviceRate;
  grown.wait(lock, [&] { return recording.left.size() >= wanted; });
}

Recording Listener::take() {
  SDL_LockAudio();
  const std::lock_guard lock(mutex);
  SDL_UnlockAudio();
  return std::exchange(recording, {});
}

}  // namespace tarvelline
