// Shows earlier pages of text in the text window, with a button at its top and its bottom to move through them.
#pragma once

#include <array>
#include <memory>

#include "runtime/input/buttons.h"
#include "script/script_parser.h"

namespace tarvelline {

// The text window's pages and how it lays them out: what the look-back and the menu draw again.
struct WindowText {
  const PageRing& pages;
  const TextLayout& layout;
  const RubyStyle& ruby;
};

class LookBack {
 public:
  using ArrowTags = std::array<std::string, kLookbackArrowFiles.size()>;

  LookBack(WindowText gameText, const GameSettings& gameSettings, Stage& layers, Screen& targetScreen,
           TextPainter& textPainter, Buttons& buttonList)
      : windowText(gameText),
        settings(gameSettings),
        stage(layers),
        screen(targetScreen),
        painter(textPainter),
        buttons(buttonList) {
    forgetArrows();
  }

  void loadArrows(const ArrowTags& tags, LayerBuilder& builder);
  // Gives every arrow that has no picture its default one. Returns the tags of all four.
  ArrowTags completeArrows(LayerBuilder& builder);
  void forgetArrows();

  // Both give false when the look-back is over.
  bool open();
  bool turnPages(int result);

 private:
  enum Arrow : int { kOlder = 1, kNewer = 2 };  // the results of the two buttons

  bool show(int steps);
  void placeArrow(Arrow arrow, bool wanted);

  WindowText windowText;
  const GameSettings& settings;  // the look-back's colour and its sprites
  Stage& stage;
  Screen& screen;
  TextPainter& painter;
  Buttons& buttons;
  std::array<std::shared_ptr<AnimationInfo>, kLookbackArrowFiles.size()> lookbackLayers;
  int stepsBack = 0;
};

}  // namespace tarvelline
