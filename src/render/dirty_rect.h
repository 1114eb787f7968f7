// The parts of the screen that have changed and wait to be redrawn.
#pragma once

#include <span>
#include <vector>

#include "render/geometry.h"

namespace tarvelline {

class DirtyRect {
 public:
  void addArea(Rect rect);
  void coverScreen(int width, int height);
  void makeEmpty();

  const Rect& boundingBox() const { return box; }

  // The kept rectangles, or their bounding box where that is no larger than they are together.
  std::span<const Rect> areasToRedraw() const;

  static Rect unionRect(const Rect& a, const Rect& b);

 private:
  std::vector<Rect> rects;
  Rect box;
  int64_t coveredArea = 0;
};

}  // namespace tarvelline
