/*
 * Takes time and sleep straight from SDL, keeping no state.
 */
#include "runtime/clock.h"

#include <SDL.h>

namespace tarvelline {

Ticks SdlClock::ticks() { return SDL_GetTicks(); }

void SdlClock::sleep(int ms) { SDL_Delay(ms); }

}  // namespace tarvelline
