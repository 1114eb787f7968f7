// The records in which a script says how things are to be drawn. They hold no picture and need no SDL.
#pragma once

#include <string>

#include "render/geometry.h"

namespace tarvelline {

// Where the alpha of a layer's pixels comes from.
enum class TransparencyMode {
  kAlphaHalf = 1,  // the right half of each cell
  kTopLeftKey = 2,
  kCopy = 3,
  kText = 4,  // the pixels' own alpha
  kColorKey = 5,
  kPalette = 6,
  kTopRightKey = 7,
  kMask = 8,  // a second picture
};

struct DisplaySettings {
  int screenWidth = 640;
  int screenHeight = 480;
  Scale scale;
  int humanZ = 499;         // sprites with a higher number lie behind the standing pictures
  bool windowBack = false;  // the text window lies behind the sprites from humanZ down
  TransparencyMode defaultTransMode = TransparencyMode::kTopLeftKey;
  Point shadeDistance{1, 1};

  Rect screenRect() const { return {0, 0, screenWidth, screenHeight}; }
};

struct RubyStyle {
  // As a font size: half that of the body.
  static constexpr int kHalfSize = -1;

  bool rubyOn = false;
  Point rubyFontSize;
  std::string rubyFontName;  // only kept for saved games: ruby is drawn in the one font
};

// A script may name any number; one that is not listed is drawn as a crossfade.
enum class EffectType : int {
  kNone = 0,
  kInstant = 1,
  kShutterRight = 2,
  kShutterLeft = 3,
  kShutterDown = 4,
  kShutterUp = 5,
  kCurtainRight = 6,
  kCurtainLeft = 7,
  kCurtainDown = 8,
  kCurtainUp = 9,
  kCrossfade = 10,
  kScrollRight = 11,
  kScrollLeft = 12,
  kScrollDown = 13,
  kScrollUp = 14,
  kMaskFade = 15,
  kMosaicOut = 16,
  kMosaicIn = 17,
  kMaskCrossfade = 18,
  kQuakeVertical = 100,
  kQuakeHorizontal = 101,
  kQuakeRandom = 102,
};

struct EffectRecord {
  int no = 0;  // the number that the script gave the effect; for a quake, its amplitude
  EffectType effectType = EffectType::kCrossfade;
  int duration = 0;
  std::string maskTag;  // the image tag of a mask effect's picture
};

}  // namespace tarvelline
