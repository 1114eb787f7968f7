// From a saved game to the running one. The record has been checked whole before anything here changes.
#include <algorithm>

#include "base/console.h"
#include "base/strings.h"
#include "runtime/save/save_slots.h"
#include "runtime/tarvelline_label.h"
#include "script/script_positions.h"

namespace tarvelline {
namespace {

// Only a text tag evaluates expressions, for its sizes and for a text taken from a variable.
bool isTextTag(std::string_view tag) {
  if (!skipPrefix(tag, ":")) return false;
  skipBlanks(tag);
  return tag.starts_with('s');
}

// Why the text routine's call that returns here was made. It returns behind its click mark and the blanks after it,
// at the end of its line when the line feed follows. A line-page mode ends each text of the script in a mark of its
// own, also one that stops at a click mark, and a click character before it does not wait: the mark always turns the
// page in one mode, and in the other only on the last lines of the window. Nor does a saved game tell whether a click
// character stood on those lines, where it ends the page.
ClickGosubKind textCallKind(const char* returnPosition, ScriptPlaces& places, LinePageMode linePageMode) {
  const std::string_view mark = places.clickMarkBefore(returnPosition);
  if (mark == "\\" || (mark != "@" && linePageMode == LinePageMode::kEveryLine)) return ClickGosubKind::kNewPage;
  return *returnPosition == '\n' ? ClickGosubKind::kClickAtLineEnd : ClickGosubKind::kClick;
}

// Every tag that a load parses.
std::vector<const std::string*> tagsOf(const SavedGame& game) {
  std::vector<const std::string*> tags{&game.background, &game.buttonSheetTag};
  if (!game.sentenceLayout.boxWindow) tags.push_back(&game.windowTag);
  for (const std::span<const SavedLayer> layers :
       {std::span<const SavedLayer>(game.cursors), std::span<const SavedLayer>(game.standing),
        std::span<const SavedLayer>(game.sprites)}) {
    for (const SavedLayer& layer : layers) tags.push_back(&layer.tag);
  }
  return tags;
}

}  // namespace

std::optional<SavedGame> TarvellineLabel::readSaveFile(int slot) {
  const std::string name = slotFileName(slot);
  const std::optional<Bytes> file = folder.readWhole(name);
  if (!file) {
    printError("can't open save file %s\n", name.c_str());
    return std::nullopt;
  }
  std::optional<SavedGame> game = decodeSavedGame(*file, name, captureGame(), scriptHandler);
  // The load routine's call is one more level on top of those in the file.
  const size_t loadRoutineLevels = settings.loadGosubLabel.empty() ? 0 : 1;
  if (game && (game->nestStack.size() + loadRoutineLevels > kMaxNestLevels || !tagsEvaluate(*game))) {
    printError("save file %s is damaged\n", name.c_str());
    return std::nullopt;
  }
  return game;
}

// The tags are parsed with the game's own variables in place, which the running game then gets back, so that a tag
// that the script can no longer read (an array that it no longer declares, say) is found before anything changes.
bool TarvellineLabel::tagsEvaluate(const SavedGame& game) {
  const std::span<const VariableData> running = localVariables();
  const std::vector<VariableData> runningVariables(running.begin(), running.end());
  const std::vector<int> runningElements = arrayElements();
  setVariables(game.variables, game.arrayElements);

  bool evaluates = true;
  {
    const ScriptHandler::Attempt attempt(scriptHandler);
    AnimationInfo scratch;
    for (const std::string* tag : tagsOf(game)) {
      if (!isTextTag(*tag)) continue;
      scratch.tagString = *tag;
      builder.parseTaggedString(scratch);
      if (attempt.refused()) evaluates = false;
    }
  }
  setVariables(runningVariables, runningElements);
  return evaluates;
}

// Leaves the first token fetched and the timer armed.
void TarvellineLabel::resumeGame(const SavedGame& game) {
  abandonStatement();
  buttons.clearButtons();
  pace.skipMode = false;
  pace.autoMode = false;
  clearStage();

  // In this order because the tag of a text sprite may name a variable, and takes its font from the window.
  restoreScriptState(game);
  restoreTextWindow(game);
  restoreStage(game);
  audio.restore(game.sound);
  screen.repaint();

  savePoint = {.savePointImage = encodeSavedGame(game, scriptHandler)};
  scriptHandler.jumpTo(game.scriptPosition);
  if (!settings.loadGosubLabel.empty()) callLabel(settings.loadGosubLabel, loadRoutineReturn(game.scriptPosition));
  fetchToken();
  timers.wake();
  if (game.pageInProgress) resumePage(*game.pageInProgress);
}

void TarvellineLabel::restoreScriptState(const SavedGame& game) {
  setVariables(game.variables, game.arrayElements);
  nestStack = game.nestStack;
  ScriptPlaces places(scriptHandler);
  markTextRoutineCalls(game.scriptPosition, places);
  std::vector<const char*> returns;
  for (const NestRecord& level : nestStack) {
    if (level.kind == NestRecord::Kind::kGosub) returns.push_back(level.position);
  }
  returns.push_back(game.scriptPosition);
  std::ranges::reverse(returns);
  tildeMark = places.lastTildeMark(returns);
  settings.rightMenuOn = game.rightMenuOn;
}

// A saved game keeps no mark of the calls of the text routines, but their return positions tell them: only the
// pretext routine's call goes back to the start of a text line or into its opening tag, and behind a click mark,
// where the rest of a line begins, the text routine's call returns too. There the routine that the level above lies
// in tells whose call it is, and the mark why the text routine was called.
void TarvellineLabel::markTextRoutineCalls(const char* resumed, ScriptPlaces& places) {
  flow.offeredText = nullptr;
  flow.clickGosubKind = ClickGosubKind::kNone;
  bool preTextFound = false;
  for (size_t i = 0; i < nestStack.size(); ++i) {
    NestRecord& level = nestStack[i];
    if (level.kind != NestRecord::Kind::kGosub) continue;
    const char* above = i + 1 < nestStack.size() ? nestStack[i + 1].position : resumed;
    const bool restOfText = places.isRestOfText(level.position);
    const bool preText = places.isTextStart(level.position) || (restOfText && inPreTextRoutine(above));
    const bool linePageEnd = settings.linePageMode != LinePageMode::kOff && places.isTextEnd(level.position);
    if (preText && !preTextFound) {
      preTextFound = level.beforeText = true;
      flow.offeredText = afterBlanks(level.position);
    } else if (!preText && (restOfText || linePageEnd)) {
      flow.clickGosubKind = textCallKind(level.position, places, settings.linePageMode);
    }
  }
}

// Of the two routines, the one whose label comes last before the place: a routine may hold labels of its own.
bool TarvellineLabel::inPreTextRoutine(const char* position) const {
  if (settings.preTextGosubLabel.empty() || settings.preTextGosubLabel == settings.textGosubLabel) return false;
  const LabelRecord* preText = scriptHandler.findLabel(settings.preTextGosubLabel);
  if (!preText || preText->labelLine > position) return false;
  const LabelRecord* text =
      settings.textGosubLabel.empty() ? nullptr : scriptHandler.findLabel(settings.textGosubLabel);
  return !text || text->labelLine > position || text->labelLine < preText->labelLine;
}

// The end of the line before a text line leads to the same place. The load routine returns there, so that a later
// load does not take its call for the pretext routine's.
const char* TarvellineLabel::loadRoutineReturn(const char* resumed) {
  const bool afterLineEnd = scriptHandler.toOffset(resumed) > 0 && resumed[-1] == '\n';
  return afterLineEnd && ScriptPlaces(scriptHandler).isTextStart(resumed) ? resumed - 1 : resumed;
}

// The numbers and strings only: the limits of a variable belong to the script.
void TarvellineLabel::setVariables(const std::vector<VariableData>& values, const std::vector<int>& arrayElements) {
  const std::span<VariableData> variables = scriptHandler.variables();
  for (size_t i = 0; i < values.size(); ++i) {
    variables[i].num = values[i].num;
    variables[i].str = values[i].str;
  }
  auto element = arrayElements.begin();
  for (ArrayVariable& array : scriptHandler.arrays()) {
    for (int& value : array.data) value = *element++;
  }
}

void TarvellineLabel::restoreTextWindow(const SavedGame& game) {
  sentenceLayout = game.sentenceLayout;
  ruby = game.ruby;
  sentenceLayout.setRubyMode(ruby.rubyOn);
  windowEffect = game.windowEffect;
  eraseWindowSetting = game.eraseWindowSetting;
  restoreWindowLayer(game.windowTag, display.scale.toScreen(game.windowRect));
  screen.showWindow();

  pageRing.forgetHistory();
  for (const std::string& page : game.pages) {
    clearTextPage();
    pageRing.currentPage().append(page);
    pageRing.turnPage();
  }
  clearTextPage();

  if (!game.pageInProgress) return;
  pageRing.currentPage().append(game.pageInProgress->text);
  painter.replayTextPage(pageRing.currentPage().bytes, sentenceLayout, ruby, stage.textSurfaceLayer);
  sentenceLayout.setCursor(game.sentenceLayout.cursor());
}

void TarvellineLabel::restoreWindowLayer(const std::string& tag, const Rect& rect) {
  stage.windowLayer.rect = rect;
  stage.windowLayer.tagString = tag;
  if (!sentenceLayout.boxWindow && !tag.empty()) builder.load(stage.windowLayer, tag);
}

void TarvellineLabel::restoreStage(const SavedGame& game) {
  builder.buildBackground(stage.backgroundLayer, game.background);
  for (int i = 0; i < Stage::kCursorCount; ++i) {
    AnimationInfo& cursor = stage.cursorLayers[i];
    restoreLayer(cursor, game.cursors[i]);
    cursor.shown = cursor.image != nullptr;
    cursor.absolute = game.cursors[i].absolute;
  }
  for (int i = 0; i < Stage::kStandingCount; ++i) {
    restoreLayer(stage.standingLayers[i], game.standing[i]);
    stage.standingLayers[i].shown = true;
    if (game.pageInProgress) placeStanding(i);
  }
  for (int i = 0; i < Stage::kSpriteCount; ++i) restoreLayer(stage.spriteLayers[i], game.sprites[i]);
  for (int i = 0; i < Stage::kBarCount; ++i) {
    if (game.bars[i].value != 0) showBar(i, game.bars[i]);
  }
  for (int i = 0; i < Stage::kNumberCount; ++i) {
    if (game.numbers[i].value != 0) showNumber(i, game.numbers[i]);
  }
  if (!game.buttonSheetTag.empty()) builder.loadOpaque(buttonSheet, game.buttonSheetTag);

  stage.monochromeOn = game.monochromeOn;
  stage.setMonochromeColor(game.monochromeColor);
  stage.negativeMode = game.negativeMode;
}

void TarvellineLabel::restoreLayer(AnimationInfo& layer, const SavedLayer& saved) {
  layer.rect.moveTo(display.scale.toScreen(saved.position));
  layer.shown = saved.shown;
  layer.alpha = saved.alpha;
  if (saved.tag.empty()) return;
  builder.load(layer, saved.tag);
  layer.selectCell(saved.cellIndex);
}

// A file from before 2.00 may have been written during a click wait, and then points at that wait's mark.
void TarvellineLabel::resumePage(const SavedPageInProgress& page) {
  flow.lineJoined = page.lineJoined;
  const ClickState state = page.clickState;
  const bool waited = hasAny(page.waitFlags, kClickWait) && !hasAny(page.waitFlags, kButtonWait) &&
                      (state == ClickState::kClick || state == ClickState::kNewPage);
  if (!waited || !scriptHandler.lastWasText()) return;

  passText(scriptHandler.isClickChar(restOfText()) == ClickMark::kWaitSign ? 1 : 2);
  flow.clickState = state;
  flow.lineStage = LineStage::kShowing;
  enterClickWait();
}

}  // namespace tarvelline
