// Blending a picture through a matrix that turns, scales or shears it.
#pragma once

#include "render/surface.h"

namespace tarvelline {

// In thousandths.
struct Matrix {
  int m00, m01, m10, m11;
};

// Centres a cell, which lies inside the source, on a point. A matrix that flattens or mirrors it draws nothing.
void blendTransformed(SDL_Surface& target, Point centre, const Matrix& matrix, const SDL_Surface& source,
                      const Rect& cell, int opacity);

}  // namespace tarvelline
