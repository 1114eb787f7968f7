// Points, rectangles and colours, and the scale between a script's units and the screen's pixels.
#pragma once

#include <algorithm>
#include <cstdint>

#include "base/numbers.h"

namespace tarvelline {

struct Point {
  int x = 0;
  int y = 0;

  bool operator==(const Point&) const = default;
};

inline Point offsetBy(Point point, Point offset) {
  return {saturated(int64_t{point.x} + offset.x), saturated(int64_t{point.y} + offset.y)};
}

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  bool empty() const { return w <= 0 || h <= 0; }
  int right() const { return saturated(int64_t{x} + w); }
  int bottom() const { return saturated(int64_t{y} + h); }
  int64_t area() const { return empty() ? 0 : int64_t{w} * h; }
  Point topLeft() const { return {x, y}; }
  bool contains(Point point) const { return point.x >= x && point.x < right() && point.y >= y && point.y < bottom(); }

  void moveTo(Point point) {
    x = point.x;
    y = point.y;
  }

  bool operator==(const Rect&) const = default;
};

// The rows of a picture from top on, up to bottom, which is not one of them.
struct Rows {
  int top = 0;
  int bottom = 0;

  bool empty() const { return bottom <= top; }
  bool contains(int y) const { return y >= top && y < bottom; }

  // Also the rows of the rectangle.
  void add(const Rect& rect) {
    if (rect.empty()) return;
    top = empty() ? rect.y : std::min(top, rect.y);
    bottom = empty() ? rect.bottom() : std::max(bottom, rect.bottom());
  }

  bool operator==(const Rows&) const = default;
};

// The part of a rectangle inside the clip; empty when they only touch.
inline Rect clipRect(const Rect& rect, const Rect& clip) {
  const int left = std::max(rect.x, clip.x);
  const int top = std::max(rect.y, clip.y);
  const int right = std::min(rect.right(), clip.right());
  const int bottom = std::min(rect.bottom(), clip.bottom());
  return left < right && top < bottom ? Rect{left, top, right - left, bottom - top} : Rect{};
}

struct Color {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;

  bool operator==(const Color&) const = default;
};

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{0xFF, 0xFF, 0xFF};

struct Scale {
  int scaleMul = 1;
  int scaleDiv = 1;

  int toScreen(int value) const { return saturated(int64_t{value} * scaleMul / scaleDiv); }
  int toScript(int value) const { return saturated(int64_t{value} * scaleDiv / scaleMul); }
  Point toScreen(Point point) const { return {toScreen(point.x), toScreen(point.y)}; }
  Point toScript(Point point) const { return {toScript(point.x), toScript(point.y)}; }
  Rect toScreen(const Rect& r) const { return {toScreen(r.x), toScreen(r.y), toScreen(r.w), toScreen(r.h)}; }
  Rect toScript(const Rect& r) const { return {toScript(r.x), toScript(r.y), toScript(r.w), toScript(r.h)}; }
};

// No picture, text area or font of a real game comes near these. They bound what a number in a file can allocate.
inline constexpr int kMaxImageSide = 32767;
inline constexpr Rows kEveryRow{0, kMaxImageSide};
inline constexpr int64_t kMaxImagePixels = int64_t{1} << 26;
inline constexpr int kMaxFontSize = 1024;

constexpr bool isSaneImageSize(int64_t width, int64_t height) {
  return inRange(width, 0, kMaxImageSide) && inRange(height, 0, kMaxImageSide) && width * height <= kMaxImagePixels;
}

// The position of a layer has 16 bits, and wraps.
constexpr int wrappedCoordinate(int64_t value) { return static_cast<int16_t>(value); }
constexpr Point wrappedPosition(Point point) { return {wrappedCoordinate(point.x), wrappedCoordinate(point.y)}; }

}  // namespace tarvelline
