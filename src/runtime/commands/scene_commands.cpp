// Commands for the picture as a whole: the background, the standing pictures, the filters and the effects.
#include <algorithm>

#include "base/console.h"
#include "runtime/tarvelline_label.h"

namespace tarvelline {
namespace {

// The three places are named by the first letters of left, centre and right.
int placeOf(std::string_view word) {
  const size_t place = word.empty() ? std::string_view::npos : std::string_view("lcr").find(word.front());
  return place == std::string_view::npos ? Stage::kNobody : static_cast<int>(place);
}

// A quake has time for four steps in each of its swings.
constexpr int kStepsPerSwing = 4;

}  // namespace

std::span<const TarvellineLabel::Command> TarvellineLabel::sceneCommandRows() {
  static constexpr Command kRows[] = {
      {"bg", &TarvellineLabel::bgCommand},
      {"cl", &TarvellineLabel::clCommand},
      {"humanorder", &TarvellineLabel::humanorderCommand},
      {"ld", &TarvellineLabel::ldCommand},
      {"monocro", &TarvellineLabel::monocroCommand},
      {"nega", &TarvellineLabel::negaCommand},
      {"print", &TarvellineLabel::printCommand},
      {"quake", &TarvellineLabel::quakeCommand},
      {"quakex", &TarvellineLabel::quakexCommand},
      {"quakey", &TarvellineLabel::quakeyCommand},
      {"repaint", &TarvellineLabel::repaintCommand},
      {"tal", &TarvellineLabel::talCommand},
  };
  return kRows;
}

// print effect: shows what has been drawn since the last redraw.
Result TarvellineLabel::printCommand() {
  if (const Result result = hideTextWindow()) return result;
  return beginEffect(effectArgument());
}

Result TarvellineLabel::repaintCommand() {
  screen.repaint();
  return kGoOn;
}

// bg white | black | colour | picture, effect
Result TarvellineLabel::bgCommand() {
  if (const Result result = hideTextWindow()) return result;
  std::string name = readKeyword("white") ? "white" : readKeyword("black") ? "black" : scriptHandler.readStr();

  for (AnimationInfo& layer : stage.standingLayers) layer.clearLayer();
  builder.buildBackground(stage.backgroundLayer, std::move(name));
  screen.coverScreen();
  return beginEffect(effectArgument());
}

// ld place, tag, effect
Result TarvellineLabel::ldCommand() {
  if (const Result result = hideTextWindow()) return result;
  const std::optional<int> place = standingPlace(scriptHandler.readLabelToken());
  std::string tag = scriptHandler.readStr();
  if (!place) return dropEffect();

  AnimationInfo& layer = stage.standingLayers[*place];
  screen.dirtyArea.addArea(layer.rect);
  builder.load(layer, std::move(tag));
  placeStanding(*place);
  return beginEffect(effectArgument());
}

// The places lie at the quarters of the screen's width, and a picture stands on the underline.
void TarvellineLabel::placeStanding(int place) {
  AnimationInfo& layer = stage.standingLayers[place];
  if (!layer.image) return;
  layer.shown = true;
  layer.rect.x = display.screenWidth * (place + 1) / (Stage::kStandingCount + 1) - layer.rect.w / 2;
  layer.rect.y = wrappedCoordinate(int64_t{underlineY} - layer.rect.h + 1);
  screen.dirtyArea.addArea(layer.rect);
}

// cl place | all, effect
Result TarvellineLabel::clCommand() {
  if (const Result result = hideTextWindow()) return result;
  const std::string& word = scriptHandler.readLabelToken();
  std::span<AnimationInfo> layers = stage.standingLayers;
  if (!word.starts_with('a')) {
    const std::optional<int> place = standingPlace(word);
    if (!place) return dropEffect();
    layers = layers.subspan(*place, 1);
  }

  for (AnimationInfo& layer : layers) {
    screen.dirtyArea.addArea(layer.rect);
    layer.clearLayer();
  }
  return beginEffect(effectArgument());
}

// tal place, alpha, effect
Result TarvellineLabel::talCommand() {
  if (const Result result = hideTextWindow()) return result;
  const std::optional<int> place = standingPlace(scriptHandler.readLabelToken());
  const int alpha = scriptHandler.readIntArg();
  if (!place) return dropEffect();

  AnimationInfo& layer = stage.standingLayers[*place];
  layer.alpha = std::clamp(alpha, 0, kOpaque);
  screen.dirtyArea.addArea(layer.rect);
  return beginEffect(effectArgument());
}

// humanorder "rcl", effect: the places from front to back.
Result TarvellineLabel::humanorderCommand() {
  if (const Result result = hideTextWindow()) return result;
  const std::string_view order = scriptHandler.readStr();
  for (size_t i = 0; i < stage.standingOrder.size(); ++i) {
    stage.standingOrder[i] = placeOf(order.substr(std::min(i, order.size())));
    screen.dirtyArea.addArea(stage.standingLayers[i].rect);
  }
  return beginEffect(effectArgument());
}

std::optional<int> TarvellineLabel::standingPlace(const std::string& word) const {
  if (const int place = placeOf(word); place != Stage::kNobody) return place;
  printError(" *** %s: [%s] is not a position, ignored. ***\n", std::string(commandName()).c_str(), word.c_str());
  return std::nullopt;
}

Result TarvellineLabel::dropEffect() {
  effectArgument();
  return kGoOn;
}

Result TarvellineLabel::negaCommand() {
  stage.negativeMode = static_cast<NegativeMode>(scriptHandler.readIntArg());
  return repaintCommand();
}

// monocro off | colour
Result TarvellineLabel::monocroCommand() {
  stage.monochromeOn = !readKeyword("off");
  if (stage.monochromeOn) stage.setMonochromeColor(readColorArg());
  return repaintCommand();
}

// quake amplitude, duration
Result TarvellineLabel::quakeCommand() { return quake(EffectType::kQuakeRandom); }

Result TarvellineLabel::quakexCommand() { return quake(EffectType::kQuakeHorizontal); }

Result TarvellineLabel::quakeyCommand() { return quake(EffectType::kQuakeVertical); }

Result TarvellineLabel::quake(EffectType type) {
  const int amplitude = scriptHandler.readIntArg();
  const int duration = std::max(scriptHandler.readIntArg(), saturated(int64_t{amplitude} * kStepsPerSwing));
  if (!isWithin(amplitude, -kMaxImageSide, kMaxImageSide)) return kGoOn;
  return beginEffect({amplitude, type, duration}, *screen.composedSurface, display.screenRect());
}

}  // namespace tarvelline
