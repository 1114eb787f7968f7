// Making pictures and picture files, looking at pixels, and SDL's video without a display.
#pragma once

#include <functional>
#include <ostream>

#include "base/bytes.h"
#include "render/surface.h"

namespace tarvelline {

inline constexpr Color kRed{0xFF, 0, 0};
inline constexpr Color kGreen{0, 0xFF, 0};
inline constexpr Color kBlue{0, 0, 0xFF};

// While one exists, SDL's video runs on the dummy driver and fonts can be opened.
class DummyVideo {
 public:
  DummyVideo();
  DummyVideo(const DummyVideo&) = delete;
  DummyVideo& operator=(const DummyVideo&) = delete;
  ~DummyVideo();
};

SurfacePtr makeSurface(int width, int height, const std::function<Pixel(int x, int y)>& pixelFor);
// Every byte, alpha included, is arbitrary, and the same for the same seed.
SurfacePtr noiseSurface(int width, int height, unsigned seed);

// The bytes of a 24-bit BMP file.
Bytes bmpFile(int width, int height, const std::function<Color(int x, int y)>& colorFor);
Bytes bmpFile(int width, int height, Color color);

// For any surface of 32 bits, the video surface too.
Color colorAt(const SDL_Surface& surface, int x, int y);

// What a colour becomes when a solid layer is blended: 255 lands as 254.
Color drawn(Color color);

// The smallest rectangle around the pixels that pass the test.
Rect boxAround(const SDL_Surface& surface, const std::function<bool(Pixel)>& test);

std::ostream& operator<<(std::ostream& out, Color color);
std::ostream& operator<<(std::ostream& out, Point point);
std::ostream& operator<<(std::ostream& out, const Rect& rect);

}  // namespace tarvelline
