/*
 * Keeps the list of clickable areas, finds the one under the pointer and shows it lit. When the
 * number under the pointer changes, trackPointer unlights the old button, runs the default control
 * string, lights the new button and updates the screen at once. The list holds the newest button
 * first, and highlightedButton points into it, so whatever removes or swaps buttons must forget
 * the hover too. While savedButtons is filled, the list belongs to the system menu.
 */
#include "runtime/input/buttons.h"

#include <algorithm>
#include <utility>

namespace tarvelline {
namespace {

using Kind = ButtonRecord::Kind;
using ShowState = ButtonRecord::ShowState;

constexpr int kUnlitCell = 0;
constexpr int kLitCell = 1;

}  // namespace

Buttons::Buttons(const DisplaySettings& displaySettings, const GameSettings& gameSettings, Stage& layers,
                 Screen& targetScreen, LayerBuilder& layerBuilder, Audio& gameAudio)
    : display(displaySettings),
      settings(gameSettings),
      stage(layers),
      screen(targetScreen),
      builder(layerBuilder),
      audio(gameAudio) {
  stage.overlay = this;
}

void Buttons::draw(SDL_Surface& target, const Rect& clip) const {
  for (const ButtonRecord& button : buttons) {
    if (button.showState == ShowState::kHidden) continue;
    stage.drawLayer(target, button.showState == ShowState::kLayer ? *button.layer : *button.altLayer, clip);
  }
}

void Buttons::add(ButtonRecord button) { buttons.push_front(std::move(button)); }

void Buttons::makeChoiceButton(std::string text, int resultNumber, TextLayout& layout, Choice choice) {
  const Point start = layout.cursor();

  auto layer = std::make_shared<AnimationInfo>();
  layer->transparencyMode = TransparencyMode::kText;
  layer->sourceName = std::move(text);
  // A disabled choice differs only in its first colour: it still lights up and still reports its
  // number.
  layer->cellColors = {choice == Choice::kDisabled ? layout.disabledColor : layout.normalColor, layout.highlightColor};
  layer->cellCount = static_cast<int>(layer->cellColors.size());
  layer->oneLineText = false;
  layer->rect.moveTo(display.scale.toScreen(Point{layout.cursorPixelX(), layout.cursorPixelY()}));
  builder.buildLayer(*layer, &layout);

  // The cursor's place along the line was saved before the text was laid out, so the next choice
  // starts with the same indent.
  layout.breakLine();
  layout.advanceHalfCells(layout.vertical ? start.y : start.x);

  screen.dirtyArea.addArea(layer->rect);
  add({.kind = Kind::kChoice,
       .resultNumber = resultNumber,
       .hitRect = layer->rect,
       .drawRect = layer->rect,
       .layer = layer,
       .showState = ShowState::kLayer});
}

void Buttons::removeIf(auto&& doomed) {
  std::erase_if(buttons, [&](ButtonRecord& button) {
    if (!doomed(button)) return false;
    hide(button);
    if (&button == highlightedButton) forgetHover();
    return true;
  });
}

void Buttons::clearButtons() {
  removeIf([](const ButtonRecord&) { return true; });
  defaultControl.clear();
}

void Buttons::removeSpriteButtons(int sprite) {
  removeIf([&](const ButtonRecord& button) { return button.kind == Kind::kSprite && button.spriteIndex == sprite; });
}

void Buttons::removeChoiceButtons() {
  removeIf([](const ButtonRecord& button) { return button.kind == Kind::kChoice; });
}

// A picture button stays lit on the screen until the script draws over it; a choice goes with the next redraw.
void Buttons::hide(ButtonRecord& button) {
  if (button.kind == Kind::kChoice && button.showState != ShowState::kHidden) screen.dirtyArea.addArea(button.drawRect);
  button.showState = ShowState::kHidden;
}

void Buttons::hide() {
  for (ButtonRecord& button : buttons) hide(button);
}

void Buttons::showUnlit(ButtonRecord& button) {
  if (button.kind == Kind::kChoice) {
    button.showState = ShowState::kLayer;
    button.layer->selectCell(kUnlitCell);
    screen.dirtyArea.addArea(button.drawRect);
  } else {
    button.showState = button.altLayer ? ShowState::kAltLayer : ShowState::kHidden;
  }
}

void Buttons::showUnlit() {
  const Rect wholeScreen[] = {display.screenRect()};
  // With the whole screen given as redrawn, a sprite that the string shows is drawn again even if
  // it is unchanged.
  runButtonControl(defaultControl, wholeScreen);
  for (ButtonRecord& button : buttons) showUnlit(button);
}

void Buttons::putAside() {
  // A lit choice goes back to its plain colour here, since once the hover is forgotten nothing
  // would know to unlight it.
  if (highlightedButton && highlightedButton->kind == Kind::kChoice) showUnlit(*highlightedButton);
  forgetHover();
  savedButtons = {std::exchange(buttons, {}), std::exchange(defaultControl, {})};
}

void Buttons::bringBack() {
  // The next line destroys the menu's buttons, and the highlight may still point at one. This
  // needs a putAside before it, which fills savedButtons.
  forgetHover();
  buttons = std::move(savedButtons->buttons);
  defaultControl = std::move(savedButtons->defaultControl);
  savedButtons.reset();
}

void Buttons::forgetHover() {
  highlightedButton = nullptr;
  hoveredNumber = kNoButton;
}

void Buttons::trackPointer(Point pointer) {
  pointerSeen = pointer;
  const auto hit = std::ranges::find_if(buttons, [&](const auto& button) { return button.hitRect.contains(pointer); });
  const int number = hit == buttons.end() ? kNoButton : hit->resultNumber;
  // Numbers are compared, not buttons: moving between two areas with the same number changes
  // nothing.
  if (number == hoveredNumber) return;

  // The highlight is shown at once, without what the script has drawn and not yet printed.
  DirtyRect unprinted = std::exchange(screen.dirtyArea, {});

  // Copied before the hover is forgotten, because shown sprites that overlap the button just left
  // must be redrawn too.
  const Rect previousArea[] = {highlightedButton ? highlightedButton->drawRect : Rect()};
  if (highlightedButton) unlight(*highlightedButton);
  forgetHover();
  runButtonControl(defaultControl, previousArea);
  if (hit != buttons.end()) {
    light(*hit, previousArea[0]);
    shortcutIndex = static_cast<int>(std::distance(buttons.begin(), hit));
  }

  screen.updateScreen();
  screen.dirtyArea = std::move(unprinted);
}

void Buttons::retrackPointer() {
  // With the number back at kNoButton, a button under the pointer counts as new and is lit again.
  // With none there, trackPointer returns at once.
  forgetHover();
  Point pointer;
  SDL_GetMouseState(&pointer.x, &pointer.y);
  trackPointer(pointer);
}

void Buttons::light(ButtonRecord& button, const Rect& previousArea) {
  highlightedButton = &button;
  hoveredNumber = button.resultNumber;
  audio.playCue(savedButtons ? settings.menuSelectVoice[kMenuHoverVoice] : settings.selectVoice[kChoiceHoverVoice]);

  if (button.kind == Kind::kSprite) {
    showSpriteCell(button.spriteIndex, kLitCell);
    const Rect redrawn[] = {previousArea, button.drawRect};
    // Runs after the default control string, so the button's own string has the last word on the
    // sprites.
    runButtonControl(button.controlString, redrawn);
  } else {
    button.showState = ShowState::kLayer;
    if (button.kind == Kind::kChoice) button.layer->selectCell(kLitCell);
  }
  screen.dirtyArea.addArea(button.drawRect);
}

void Buttons::unlight(ButtonRecord& button) {
  if (button.kind == Kind::kSprite) showSpriteCell(button.spriteIndex, kUnlitCell);
  showUnlit(button);
  screen.dirtyArea.addArea(button.drawRect);
}

void Buttons::showSpriteCell(int sprite, int cell) {
  stage.spriteLayers[sprite].shown = true;
  stage.spriteLayers[sprite].selectCell(cell);
}

void Buttons::movePointerBy(int steps) {
  if (buttons.empty()) return;
  // The index stops at both ends: with five buttons, a step of 1 from 4 stays at 4. An empty list
  // would give std::clamp an upper bound below the lower one.
  shortcutIndex = std::clamp(shortcutIndex + steps, 0, static_cast<int>(buttons.size()) - 1);
  const Rect& area = std::next(buttons.begin(), shortcutIndex)->hitRect;
  // Only the pointer is moved here; the highlight follows when the motion event is handled. An
  // area at x 100 with width 40 gives 120, and the 64-bit sum cannot overflow.
  SDL_WarpMouse(wrapped(int64_t{area.x} + area.w / 2), wrapped(int64_t{area.y} + area.h / 2));
}

}  // namespace tarvelline
