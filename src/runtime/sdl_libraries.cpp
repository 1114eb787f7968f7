#include "runtime/sdl_libraries.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "base/console.h"

namespace tarvelline {

SdlLibraries::SdlLibraries(const Options& options) {
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO) < 0) {
    fatalError("Couldn't initialize SDL: %s\n", SDL_GetError());
  }
  // A script error ends the program without unwinding, and must still give the desktop its video mode back.
  std::atexit(SDL_Quit);

  if (options.cdAudioOn && SDL_InitSubSystem(SDL_INIT_CDROM) < 0) {
    fatalError("Couldn't initialize CD-ROM: %s\n", SDL_GetError());
  }
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) joystick.reset(SDL_JoystickOpen(0));
  if (joystick) std::printf("Initialize JOYSTICK\n");
  if (TTF_Init() < 0) fatalError("can't initialize SDL TTF\n");
}

SdlLibraries::~SdlLibraries() {
  joystick.reset();
  TTF_Quit();
  SDL_Quit();
}

}  // namespace tarvelline
