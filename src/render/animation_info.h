// One image layer: a picture whose cells lie side by side, what its tag said about it, and its place on the screen.
#pragma once

#include <string>
#include <vector>

#include "render/gradient.h"
#include "render/settings.h"
#include "render/surface.h"
#include "render/transform.h"

namespace tarvelline {

enum class RepeatMode : int { kWrap = 0, kStopOnLast = 1, kBackAndForth = 2, kStill = 3 };

struct AnimationInfo {
  // As a text size: that of the layout.
  static constexpr int kFromLayout = -1;

  std::string tagString;
  std::string sourceName;  // the file, or the text of a text layer
  std::string maskName;
  TransparencyMode transparencyMode = TransparencyMode::kTopLeftKey;
  Color keyColor;
  Color fillColor;
  // Drawn into only by the functions below, which keep visibleRows: the image's rows outside them are wholly
  // transparent, and drawing the layer does not read them.
  SurfacePtr image;
  Rows visibleRows = kEveryRow;

  Rect rect;             // the position, and the size of one cell
  bool absolute = true;  // otherwise the position counts from the text cursor
  bool shown = false;
  int alpha = kOpaque;

  int cellCount = 0;
  int cellIndex = 0;
  int stepSign = 1;
  std::vector<int> durations;
  RepeatMode repeatMode = RepeatMode::kWrap;
  bool animated = false;
  int timeLeft = 0;

  std::vector<Color> cellColors;
  bool oneLineText = true;
  bool fitToText = true;
  int textWidth = kFromLayout;
  int textHeight = kFromLayout;
  int textPitch = kFromLayout;

  // What a bar or a number shows.
  int value = 0;
  int maxValue = 0;
  int fullWidth = 0;

  // Each of these forgets more than the one before: what a tag sets; the tag and the image; the place and the look.
  void clearTagData();
  void clearLayer();
  void restoreDefaults();

  // True when another cell is shown now.
  bool stepCell();
  void selectCell(int cell);

  // An absurd size, or no cells, leaves the layer without an image.
  void prepareImage(int width, int height);
  void fillImage(Color color, uint8_t pixelAlpha);
  void copyFromSurface(const SDL_Surface& source, const Rect& area);
  void buildImage(const SDL_Surface& picture, const SDL_Surface* mask);

  // The opacity is clamped to 0..kOpaque.
  void drawBlended(SDL_Surface& target, Point position, const Rect& clip, int opacity) const;
  void drawTransformed(SDL_Surface& target, Point centre, int opacity, const Matrix& matrix) const;
  void compositeGlyph(const SDL_Surface& glyph, Point position, Color color, bool rotate);
  void paintGradient(Color key, const Gradient& gradient, uint8_t pixelAlpha);
};

}  // namespace tarvelline
