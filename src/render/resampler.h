// Resizing of pictures.
#pragma once

#include "render/surface.h"

namespace tarvelline {

// Resamples the whole source into the whole destination.
void scaleSurface(const SDL_Surface& source, SDL_Surface& destination);

// Stretches one rectangle into another, taking the nearest pixel, and black outside the source. A negative size
// mirrors; none may be 0. Returns the area of the target that was drawn.
Rect stretchRect(SDL_Surface& target, const Rect& to, const SDL_Surface& source, const Rect& from);

}  // namespace tarvelline
