/*
 * Makes pictures for tests and reads them back: surfaces and BMP files filled from a function of x
 * and y, the colour of a pixel, the box around matching pixels. DummyVideo lets this work without
 * a screen, and the printing operators make failed comparisons readable.
 */
#include "support/pictures.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <random>

#include "base/console.h"
#include "base/strings.h"
#include "render/dirty_rect.h"
#include "support/archive_packers.h"

namespace tarvelline {

DummyVideo::DummyVideo() {
  // SDL looks at the variable when video starts, so it has to be set first.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0 || TTF_Init() < 0) fatalError("no dummy video: %s\n", SDL_GetError());
}

DummyVideo::~DummyVideo() {
  TTF_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SurfacePtr makeSurface(int width, int height, const std::function<Pixel(int, int)>& pixelFor) {
  SurfacePtr surface = createArgbSurface(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) rowOf(*surface, y)[x] = pixelFor(x, y);
  }
  return surface;
}

// Repeatable, as makeSurface asks for the pixels row by row from the top left and mt19937 gives a
// fixed sequence for a seed. Alpha is random too.
SurfacePtr noiseSurface(int width, int height, unsigned seed) {
  std::mt19937 generator(seed);
  return makeSurface(width, height, [&generator](int, int) { return static_cast<Pixel>(generator()); });
}

Bytes bmpFile(int width, int height, const std::function<Color(int, int)>& colorFor) {
  return plainBmp(width, height, [&colorFor](int x, int y) { return makePixel(colorFor(x, y), 0); });
}

Bytes bmpFile(int width, int height, Color color) {
  return bmpFile(width, height, [color](int, int) { return color; });
}

Color colorAt(const SDL_Surface& surface, int x, int y) {
  Color color;
  // The pitch counts bytes and the index counts pixels, hence the division.
  const Pixel pixel = static_cast<const Pixel*>(surface.pixels)[y * surface.pitch / sizeof(Pixel) + x];
  SDL_GetRGB(pixel, surface.format, &color.r, &color.g, &color.b);
  return color;
}

Color drawn(Color color) {
  // The division rounds down, so 0 stays 0 and each other value falls by one: 255 becomes 254, and
  // 1 becomes 0.
  const auto dimmed = [](int channel) { return static_cast<uint8_t>(channel * 255 / 256); };
  return {dimmed(color.r), dimmed(color.g), dimmed(color.b)};
}

Rect boxAround(const SDL_Surface& surface, const std::function<bool(Pixel)>& test) {
  Rect box;
  for (int y = 0; y < surface.h; ++y) {
    for (int x = 0; x < surface.w; ++x) {
      // If no pixel passes the test, the box stays a default Rect.
      if (test(rowOf(surface, y)[x])) box = DirtyRect::unionRect(box, {x, y, 1, 1});
    }
  }
  return box;
}

std::ostream& operator<<(std::ostream& out, Color color) {
  return out << formatText("#%02x%02x%02x", color.r, color.g, color.b);
}

std::ostream& operator<<(std::ostream& out, Point point) { return out << point.x << ',' << point.y; }

std::ostream& operator<<(std::ostream& out, const Rect& rect) {
  return out << rect.w << 'x' << rect.h << " at " << rect.topLeft();
}

}  // namespace tarvelline
