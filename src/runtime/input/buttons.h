// The clickable areas of the screen, and the highlight that follows the pointer over them.
#pragma once

#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "render/layer_builder.h"
#include "render/screen.h"
#include "runtime/audio/audio.h"
#include "runtime/input/button_result.h"
#include "script/script_parser.h"

namespace tarvelline {

struct ButtonRecord {
  enum class Kind {
    kPicture,  // lights up as a picture of its own: cut from the button sheet, or an arrow of the look-back
    kSprite,   // lights up as the sprite's second cell
    kChoice,   // a text in two colours
  };
  enum class ShowState { kHidden, kLayer, kAltLayer };

  Kind kind = Kind::kPicture;
  int resultNumber = 0;
  int spriteIndex = 0;
  std::string controlString;  // runs when a sprite button lights up
  Rect hitRect;
  Rect drawRect;
  std::shared_ptr<AnimationInfo> layer;
  std::shared_ptr<AnimationInfo> altLayer;  // a picture button's look while it is not lit
  ShowState showState = ShowState::kHidden;
};

class Buttons final : private Overlay {
 public:
  Buttons(const DisplaySettings& displaySettings, const GameSettings& gameSettings, Stage& layers, Screen& targetScreen,
          LayerBuilder& layerBuilder, Audio& gameAudio);

  // Where buttons overlap, the one added last is hit.
  void add(ButtonRecord button);
  // Adds a choice at the layout's cursor, and moves the cursor to where the next choice goes.
  enum class Choice { kEnabled, kDisabled };
  void makeChoiceButton(std::string text, int resultNumber, TextLayout& layout, Choice choice = Choice::kEnabled);

  void clearButtons();
  void removeSpriteButtons(int sprite);
  void removeChoiceButtons();

  // At the start and at the end of a button wait.
  void showUnlit();
  void hide();

  // While the system menu has buttons of its own.
  void putAside();
  void bringBack();

  void trackPointer(Point pointer);
  // Forgets which button was lit and looks afresh at where the pointer is.
  void retrackPointer();
  int hoveredButtonNumber() const { return hoveredNumber; }
  Point lastPointer() const { return pointerSeen; }
  // Moves the pointer that many buttons along the list.
  void movePointerBy(int steps);

  // A control string hides, shows and moves sprites and plays sounds. A sprite that it shows is redrawn even when
  // unchanged, if it overlaps one of the given areas.
  void runButtonControl(std::string_view control, std::span<const Rect> redrawn = {});

  std::string defaultControl;  // runs whenever the highlight changes
  int shortcutIndex = 0;       // the place in the list from which the keys move the pointer

 private:
  struct SavedButtons {
    std::list<ButtonRecord> buttons;
    std::string defaultControl;
  };

  void draw(SDL_Surface& target, const Rect& clip) const override;
  void removeIf(auto&& doomed);
  void hide(ButtonRecord& button);
  void showUnlit(ButtonRecord& button);
  void forgetHover();
  void light(ButtonRecord& button, const Rect& previousArea);
  void unlight(ButtonRecord& button);
  void showSpriteCell(int sprite, int cell);

  void hideSprites(std::string_view& control);
  void showSprite(std::string_view& control, std::span<const Rect> redrawn);
  void moveSprite(std::string_view& control);
  void playSound(std::string_view& control);

  const DisplaySettings& display;
  const GameSettings& settings;  // for the voices of the highlight
  Stage& stage;
  Screen& screen;
  LayerBuilder& builder;
  Audio& audio;

  std::list<ButtonRecord> buttons;  // the newest first
  std::optional<SavedButtons> savedButtons;
  ButtonRecord* highlightedButton = nullptr;
  int hoveredNumber = kNoButton;
  Point pointerSeen;
};

}  // namespace tarvelline
