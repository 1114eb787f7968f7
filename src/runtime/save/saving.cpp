// From the running game to a saved one.
#include "runtime/save/save_slots.h"
#include "runtime/tarvelline_label.h"
#include "script/script_positions.h"

namespace tarvelline {
namespace {

SavedLayer capture(const AnimationInfo& layer, Scale scale) {
  return {.tag = layer.tagString,
          .position = scale.toScript(layer.rect.topLeft()),
          .shown = layer.shown,
          .absolute = layer.absolute,
          .cellIndex = layer.cellIndex};
}

// The target must have at least as many entries as there are layers, as the index is not checked.
void captureAll(std::span<const AnimationInfo> layers, std::span<SavedLayer> saved, Scale scale) {
  for (size_t i = 0; i < layers.size(); ++i) saved[i] = capture(layers[i], scale);
}

// Takes fullWidth in place of the rectangle's own width. Together with value and maxValue it is
// enough to work out the drawn width again.
SavedBar captureBar(const AnimationInfo& bar, Scale scale) {
  const Rect fullRect{bar.rect.x, bar.rect.y, bar.fullWidth, bar.rect.h};
  return {bar.value, scale.toScript(fullRect), bar.maxValue, bar.fillColor};
}

// Only the position is converted to script units; the font size is stored as the layer has it. The
// layer must have at least one cell colour, since front() on an empty list is undefined.
SavedNumber captureNumber(const AnimationInfo& number, Scale scale) {
  return {number.value,
          scale.toScript(number.rect.topLeft()),
          {number.textWidth, number.textHeight},
          number.cellColors.front()};
}

}  // namespace

// Encodes at once, so the image keeps the state of this moment however far the game runs on before
// it is written to a slot.
void TarvellineLabel::takeSavePoint() { savePoint.savePointImage = encodeSavedGame(captureGame(), scriptHandler); }

// Not in the middle of a line: a load could only return to its start. That is also true of the rest of a line that
// the text routine went back to behind a click mark. Nor in the pretext subroutine, or after it for its line: that may
// have taken the line's tag, which a load must find again.
void TarvellineLabel::takePendingSavePoint() {
  // Each early return leaves savePointPending set, so the next call tries again.
  if (flow.lineStage != LineStage::kNotBegun || inPreText()) return;
  if (!savePoint.savePointOn || !savePoint.savePointPending) return;
  // Last because it builds a ScriptPlaces, which is needed only for text that has passed the
  // cheaper tests.
  if (scriptHandler.lastWasText() && !ScriptPlaces(scriptHandler).isTextStart(scriptHandler.statementPos())) return;
  takeSavePoint();
  savePoint.savePointPending = false;
}

void TarvellineLabel::writeSaveFile(int slot) {
  // Encodes now if a point is due or none was ever taken. Otherwise the slot gets the earlier
  // image, not the current state.
  if ((savePoint.savePointOn && savePoint.savePointPending) || savePoint.savePointImage.empty()) takeSavePoint();
  saveSettingsAndLogs();
  writeSaveSlot(folder, slot, savePoint.savePointImage);
}

// Members that can be copied as they are go into the initializer, in the order of their
// declaration. Pages, layers, variables, arrays and the script position need a conversion or a
// loop and are filled in below.
SavedGame TarvellineLabel::captureGame() {
  SavedGame game{.sentenceLayout = sentenceLayout,
                 .windowRect = display.scale.toScript(stage.windowLayer.rect),
                 .windowTag = stage.windowLayer.tagString,
                 .windowEffect = windowEffect,
                 .eraseWindowSetting = eraseWindowSetting,
                 .rightMenuOn = settings.rightMenuOn,
                 .ruby = ruby,
                 .buttonSheetTag = buttonSheet.tagString,
                 .sound = audio.state(),
                 .nestStack = nestStack};
  // Counts down because pageBack(1) is the newest page: with a history of 3 the pages go in as 3,
  // 2, 1, which puts the oldest first.
  for (int back = pageRing.historyLength(); back > 0; --back) game.pages.push_back(pageRing.pageBack(back)->bytes);
  captureStage(game);

  const std::span<const VariableData> variables = localVariables();
  game.variables.assign(variables.begin(), variables.end());
  game.arrayElements = arrayElements();

  game.scriptPosition = scriptHandler.statementPos();
  // For text the position moves back to the start of its line, so that a load shows the line from
  // its beginning.
  if (scriptHandler.lastWasText())
    game.scriptPosition = scriptHandler.addressOfLine(scriptHandler.lineNumberOf(game.scriptPosition));
  return game;
}

// Joins the arrays without their sizes. A load can share the numbers out correctly only if the
// script has the same arrays in the same order.
std::vector<int> TarvellineLabel::arrayElements() {
  std::vector<int> elements;
  for (const ArrayVariable& array : scriptHandler.arrays())
    elements.insert(elements.end(), array.data.begin(), array.data.end());
  return elements;
}

void TarvellineLabel::captureStage(SavedGame& game) const {
  const Scale scale = display.scale;
  game.background = stage.backgroundLayer.sourceName;
  captureAll(stage.cursorLayers, game.cursors, scale);
  captureAll(stage.standingLayers, game.standing, scale);
  captureAll(stage.spriteLayers, game.sprites, scale);
  for (int i = 0; i < Stage::kBarCount; ++i) {
    // A slot without a layer keeps the default record, whose value of 0 is written as an empty
    // bar. The numbers below work the same way.
    if (stage.barLayers[i]) game.bars[i] = captureBar(*stage.barLayers[i], scale);
  }
  for (int i = 0; i < Stage::kNumberCount; ++i) {
    if (stage.numberLayers[i]) game.numbers[i] = captureNumber(*stage.numberLayers[i], scale);
  }
  game.monochromeOn = stage.monochromeOn;
  game.monochromeColor = stage.monochromeColor();
  game.negativeMode = stage.negativeMode;
}

}  // namespace tarvelline
