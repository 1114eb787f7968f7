/*
 * Gathers changed rectangles and merges a new one into a kept one when that costs fewer pixels
 * than keeping both. The box spans everything added, and coveredArea is the sum of the kept areas,
 * so addArea must update both along with the list.
 */
#include "render/dirty_rect.h"

namespace tarvelline {
namespace {

// Far past any screen, and small enough for areas to be added up.
constexpr Rect kReach{0, 0, UINT16_MAX, UINT16_MAX};

}  // namespace

void DirtyRect::addArea(Rect rect) {
  rect = clipRect(rect, kReach);
  if (rect.empty()) return;
  box = unionRect(box, rect);

  const auto unitedArea = [&rect](const Rect& kept) { return unionRect(kept, rect).area(); };
  const auto nearest = std::ranges::min_element(rects, {}, unitedArea);
  if (nearest != rects.end() && unitedArea(*nearest) < nearest->area() + rect.area()) {
    // Must come before the merge, which changes the old area. Two 10 by 10 squares, 5 apart in x,
    // unite to 150, less than 200, so this adds 50.
    coveredArea += unitedArea(*nearest) - nearest->area();
    *nearest = unionRect(*nearest, rect);
  } else {
    coveredArea += rect.area();
    rects.push_back(rect);
  }
}

void DirtyRect::coverScreen(int width, int height) {
  makeEmpty();
  addArea({0, 0, width, height});
}

void DirtyRect::makeEmpty() {
  rects.clear();
  box = {};
  coveredArea = 0;
}

std::span<const Rect> DirtyRect::areasToRedraw() const {
  if (rects.empty() || box.area() > coveredArea) return rects;
  return {&box, 1};
}

Rect DirtyRect::unionRect(const Rect& a, const Rect& b) {
  // An empty rectangle must not count, or the cleared box would stretch each union to 0,0.
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  return {left, top, saturated(int64_t{std::max(a.right(), b.right())} - left),
          saturated(int64_t{std::max(a.bottom(), b.bottom())} - top)};
}

}  // namespace tarvelline
