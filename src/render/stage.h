// All the layers of the picture, the order in which they are composed, and the colour filters over them.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "base/flags.h"
#include "render/animation_info.h"
#include "render/dirty_rect.h"
#include "render/pixel_loops.h"
#include "render/text_layout.h"

namespace tarvelline {

enum RefreshFlags : unsigned {
  kRefreshNothing = 0,  // show what the composed picture holds
  kRefreshPicture = 0x01,
  kRefreshWithoutFront = 0x02,  // leave out sprites 0 to 9, the bars and the numbers
  kRefreshWindow = 0x04,
  kRefreshText = 0x08,
  kRefreshCursor = 0x10,
  kRefreshOverWindowOnly = 0x20,  // the target already holds what lies under the text window
};
constexpr bool isFlagSet(RefreshFlags) { return true; }

enum class NegativeMode : int { kOff = 0, kBeforeMonochrome = 1, kAfterMonochrome = 2 };

// What is drawn last, over every layer of the stage.
class Overlay {
 public:
  virtual void draw(SDL_Surface& target, const Rect& clip) const = 0;

 protected:
  ~Overlay() = default;
};

class Stage {
 public:
  static constexpr int kSpriteCount = 1000;
  static constexpr int kStandingCount = 3;
  static constexpr int kBarCount = 100;
  static constexpr int kNumberCount = 100;
  static constexpr int kCursorCount = 2;
  static constexpr int kNobody = -1;  // in standingOrder
  static constexpr int kSameCell = -1;
  static constexpr std::array<int, kStandingCount> kFirstOrder{2, 1, 0};

  // The screen size in the settings must be final.
  Stage(const DisplaySettings& displaySettings, const TextLayout& textWindowLayout);

  // Empties every layer but that of the text, and switches the filters off.
  void clearLayers();

  // When the text window is reached, the picture under it is copied into underWindow.
  void composeLayers(SDL_Surface& target, const Rect& area, RefreshFlags flags, SDL_Surface& underWindow) const;
  void drawLayer(SDL_Surface& target, const AnimationInfo& layer, const Rect& clip) const;
  Rect screenRectOf(const AnimationInfo& layer) const;

  // Shows or hides a sprite. Its area becomes dirty when that changed something, or when it overlaps an area that is
  // being redrawn.
  void updateSprite(int number, bool visible, int cell, std::span<const Rect> redrawn, DirtyRect& dirtyArea);

  // Steps the layers that are due, reporting the screen area of each one that changed. Returns the time to the next
  // step, or 0 when nothing moves.
  int animateLayers(const std::function<void(const Rect&)>& redraw);
  void consumeAnimationTime(int ms);

  // Also builds the tint table.
  void setMonochromeColor(Color color);
  Color monochromeColor() const { return tintColor; }

  AnimationInfo backgroundLayer;
  std::array<AnimationInfo, kStandingCount> standingLayers;     // left, centre, right
  std::array<int, kStandingCount> standingOrder = kFirstOrder;  // the frontmost first
  std::vector<AnimationInfo> spriteLayers;
  bool spritesHidden = false;
  std::array<std::unique_ptr<AnimationInfo>, kBarCount> barLayers;
  std::array<std::unique_ptr<AnimationInfo>, kNumberCount> numberLayers;
  AnimationInfo windowLayer;
  AnimationInfo textSurfaceLayer;                        // as large as the screen
  std::array<AnimationInfo, kCursorCount> cursorLayers;  // for a click wait, and for the end of a page
  AnimationInfo* cursorShown = nullptr;                  // the one of them that is up
  const TextLayout* currentLayout;  // the text window's, or another whose box then covers the screen
  const Overlay* overlay = nullptr;

  NegativeMode negativeMode = NegativeMode::kOff;
  bool monochromeOn = false;

 private:
  void drawSprites(SDL_Surface& target, const Rect& clip, int highest, int lowest) const;
  void drawStanding(SDL_Surface& target, const Rect& clip) const;
  void drawBarsAndNumbers(SDL_Surface& target, const Rect& clip) const;
  void drawWindow(SDL_Surface& target, const Rect& clip, RefreshFlags flags) const;
  void drawWindowBackground(SDL_Surface& target, const Rect& clip) const;
  void applyFilters(SDL_Surface& target, const Rect& clip) const;
  void forEachAnimated(const std::function<void(AnimationInfo&)>& visit);

  const DisplaySettings& settings;
  const TextLayout& sentenceLayout;
  Color tintColor;
  TintTable tintTable{};
};

}  // namespace tarvelline
