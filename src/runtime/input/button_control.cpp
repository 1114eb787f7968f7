// The control strings of exbtn, exbtn_d and spstr: a letter, then its numbers. Any other byte is passed over.
#include <algorithm>

#include "base/console.h"
#include "base/strings.h"
#include "runtime/input/buttons.h"

namespace tarvelline {
namespace {

// Reports and refuses a number past the last sprite. hideSprites then cuts its range short, while
// showSprite and moveSprite do nothing more.
bool checkSprite(int number) {
  if (number < Stage::kSpriteCount) return true;
  printError(" *** control string: sprite %d is out of range, ignored. ***\n", number);
  return false;
}

}  // namespace

// Each handler takes the view by reference and cuts off what it has read, so the loop goes on
// right after it. With C2-4P5,1 sprites 2 to 4 are hidden first, then sprite 5 is shown with cell
// 1.
void Buttons::runButtonControl(std::string_view control, std::span<const Rect> redrawn) {
  while (!control.empty()) {
    const char letter = toUpper(control.front());
    control.remove_prefix(1);
    if (letter == 'C') hideSprites(control);
    if (letter == 'P') showSprite(control, redrawn);
    if (letter == 'M') moveSprite(control);
    if (letter == 'S') playSound(control);
  }
}

// C sprite, or C first-last
void Buttons::hideSprites(std::string_view& control) {
  const int first = scanNumber(control);
  int last = skipPrefix(control, "-") ? scanNumber(control) : first;
  // A range that runs too far ends at the last sprite. When first is too large as well, the loop
  // below does not run.
  if (!checkSprite(last)) last = Stage::kSpriteCount - 1;
  for (int sprite = first; sprite <= last; ++sprite) {
    stage.updateSprite(sprite, /*visible=*/false, Stage::kSameCell, {}, screen.dirtyArea);
  }
}

// P sprite[,cell]
void Buttons::showSprite(std::string_view& control, std::span<const Rect> redrawn) {
  const int sprite = scanNumber(control);
  const int cell = skipPrefix(control, ",") ? scanNumber(control) : 0;
  if (checkSprite(sprite)) stage.updateSprite(sprite, /*visible=*/true, cell, redrawn, screen.dirtyArea);
}

// M sprite,x,y
void Buttons::moveSprite(std::string_view& control) {
  const auto scanCoordinate = [&] { return wrappedCoordinate(display.scale.toScreen(scanNumber(control))); };

  const int number = scanNumber(control);
  if (!checkSprite(number) || !skipPrefix(control, ",")) return;
  AnimationInfo& sprite = stage.spriteLayers[number];
  // The old place must be redrawn as well as the new one, or the sprite would leave its picture
  // behind.
  const Rect before = sprite.rect;
  sprite.rect.x = scanCoordinate();
  if (!skipPrefix(control, ",")) return;
  sprite.rect.y = scanCoordinate();
  sprite.shown = true;
  screen.dirtyArea.addArea(before);
  screen.dirtyArea.addArea(sprite.rect);
}

// S channel,(file)
void Buttons::playSound(std::string_view& control) {
  const int channel = std::min<int>(scanNumber(control), kLastEffectChannel);
  if (!skipPrefix(control, ",(")) return;
  // Without a closing bracket the whole rest of the string is the name. Otherwise the bracket
  // stays in the string, and the loop in runButtonControl passes over it.
  const std::string name(control.substr(0, control.find(')')));
  control.remove_prefix(name.size());
  audio.startSound(name, kSoundEffect, Repeat::kOnce, channel);
}

}  // namespace tarvelline
