// The floor against which the game's memory is measured: SDL with a window and the mixer as the game opens them,
// and nothing else. Prints its peak resident size in kilobytes.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// As the game opens its screen and its mixer.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kBitsPerPixel = 32;
constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 4096;
constexpr int kMixerChannels = 54;
constexpr int kTurns = 50;
constexpr int kTurnMilliseconds = 10;

}  // namespace

int main(int, char**) {
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO) < 0 ||
      !SDL_SetVideoMode(kWidth, kHeight, kBitsPerPixel, 0)) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16LSB, 2, kBufferFrames) == 0) Mix_AllocateChannels(kMixerChannels);
  for (int turn = 0; turn < kTurns; ++turn) {
    SDL_PumpEvents();
    SDL_Delay(kTurnMilliseconds);
  }
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) std::printf("%ld\n", std::stol(line.substr(6)));
  }
  Mix_CloseAudio();
  SDL_Quit();
  return 0;
}
