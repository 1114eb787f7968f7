/*
 * Draws one cell of a picture through a matrix by walking over the target instead of the source.
 * The mapped corners bound the rows and columns, the edges between them narrow each row to a span,
 * and the inverse matrix leads every pixel of that span back to its source pixel. An enlarged
 * picture therefore has no holes.
 */
#include "render/transform.h"

#include <array>

#include "render/pixel_loops.h"

namespace tarvelline {
namespace {

constexpr int64_t kUnit = 1000;

using Corners = std::array<Point, 4>;

// Both ends belong to it.
struct Span {
  int first;
  int last;
};

// Small enough for a product of two of them.
int64_t distance(int from, int to) { return saturated(int64_t{to} - from); }

// The determinant is in millionths, hence the two factors of kUnit. For a matrix that doubles both
// sides it is 4000000, and 2000 * 1000 * 1000 / 4000000 gives 500, which is one half.
Matrix inverseOf(const Matrix& matrix, int64_t determinant) {
  const auto element = [determinant](int64_t value) { return saturated(value * kUnit * kUnit / determinant); };
  return {element(matrix.m11), element(-int64_t{matrix.m01}), element(-int64_t{matrix.m10}), element(matrix.m00)};
}

// Anticlockwise, so that the edges that lead down are on the left.
Corners cornersOf(const Rect& cell, Point centre, const Matrix& matrix) {
  const auto map = [&](int64_t u, int64_t v) {
    return Point{saturated(centre.x + (matrix.m00 * u + matrix.m01 * v) / kUnit),
                 saturated(centre.y + (matrix.m10 * u + matrix.m11 * v) / kUnit)};
  };
  const int u = cell.w / 2;
  const int v = cell.h / 2;
  return {map(-u, -v), map(-u, v), map(u, v), map(u, -v)};
}

// How far the corners reach along one axis of a surface.
Span reachOf(const Corners& corners, int Point::*axis, int size) {
  const auto [lowest, highest] = std::ranges::minmax(corners, {}, axis);
  // A picture beside the surface gets a last below its first, and the loops over it do not run.
  return {std::max(lowest.*axis, 0), std::min(highest.*axis, size - 1)};
}

Span spanInRow(const Corners& corners, int y, Span span) {
  for (size_t i = 0; i < corners.size(); ++i) {
    const Point from = corners[i];
    const Point to = corners[(i + 1) % corners.size()];
    // A level edge bounds neither side, and would divide by zero below.
    if (from.y == to.y) continue;
    // For an edge from (10, 0) to (20, 40), row 20 gives 10 * 20 / 40 + 10 = 15.
    const int x = saturated(distance(from.x, to.x) * distance(from.y, y) / distance(from.y, to.y) + from.x);
    if (to.y > from.y) {
      // The shape is convex, so the innermost crossing on each side is the limit.
      span.first = std::max(span.first, x);
    } else {
      span.last = std::min(span.last, x);
    }
  }
  return span;
}

}  // namespace

void blendTransformed(SDL_Surface& target, Point centre, const Matrix& matrix, const SDL_Surface& source,
                      const Rect& cell, int opacity) {
  const int64_t determinant = int64_t{matrix.m00} * matrix.m11 - int64_t{matrix.m01} * matrix.m10;
  if (determinant <= 0) return;
  const Matrix inverse = inverseOf(matrix, determinant);
  const Corners corners = cornersOf(cell, centre, matrix);
  const Span columns = reachOf(corners, &Point::x, target.w);
  const Span rows = reachOf(corners, &Point::y, target.h);

  for (int y = rows.first; y <= rows.last; ++y) {
    // The part that depends on the row is worked out once. Half the cell is added because the
    // matrix turns about the centre, while pixels count from the corner.
    const int64_t rowU = inverse.m01 * distance(centre.y, y) / kUnit + cell.w / 2;
    const int64_t rowV = inverse.m11 * distance(centre.y, y) / kUnit + cell.h / 2;
    const Span span = spanInRow(corners, y, columns);
    Pixel* row = rowOf(target, y);
    for (int x = span.first; x <= span.last; ++x) {
      const int64_t u = inverse.m00 * distance(centre.x, x) / kUnit + rowU;
      const int64_t v = inverse.m10 * distance(centre.x, x) / kUnit + rowV;
      // Rounding can lead the ends of a span just outside the cell, where a neighbouring picture
      // may lie.
      if (!inRange(u, 0, cell.w - 1) || !inRange(v, 0, cell.h - 1)) continue;
      row[x] = blendByAlpha(row[x], rowOf(source, cell.y + static_cast<int>(v))[cell.x + u], opacity);
    }
  }
}

}  // namespace tarvelline
