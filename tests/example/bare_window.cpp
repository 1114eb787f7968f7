// The floor against which the game's memory is measured: SDL with a window and the mixer as the game opens them,
// and nothing else. Prints its peak resident size in kilobytes.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <fstream>
#include <string>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO) < 0 || !SDL_SetVideoMode(640, 480, 32, 0)) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096) == 0) Mix_AllocateChannels(54);
  for (int turn = 0; turn < 50; ++turn) {
    SDL_PumpEvents();
    SDL_Delay(10);
  }
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) std::printf("%ld\n", std::stol(line.substr(6)));
  }
  Mix_CloseAudio();
  SDL_Quit();
  return 0;
}
