// Smooth resizing of pictures.
#pragma once

#include "render/surface.h"

namespace tarvelline {

// Resamples the whole source into the whole destination.
void scaleSurface(const SDL_Surface& source, SDL_Surface& destination);

}  // namespace tarvelline
