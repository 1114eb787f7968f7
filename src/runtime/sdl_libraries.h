// SDL and SDL_ttf, started for as long as the object lives. A library that does not start ends the program.
#pragma once

#include <SDL.h>

#include "base/handle.h"
#include "runtime/options.h"

namespace tarvelline {

class SdlLibraries {
 public:
  explicit SdlLibraries(const Options& options);
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;
  ~SdlLibraries();

 private:
  Handle<SDL_Joystick, SDL_JoystickClose> joystick;
};

}  // namespace tarvelline
