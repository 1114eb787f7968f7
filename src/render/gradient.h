// Fills the keyed part of a picture with a vertical gradient.
#pragma once

#include "render/surface.h"

namespace tarvelline {

struct Gradient {
  Color top;
  Color bottom;
};

// The gradient runs from the first row that has a pixel of the key colour to the last, and replaces those pixels.
void paintGradient(SDL_Surface& picture, Color key, const Gradient& gradient, uint8_t alpha);

}  // namespace tarvelline
