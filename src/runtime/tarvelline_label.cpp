#include "runtime/tarvelline_label.h"

#include <cstdlib>
#include <utility>

#include "base/console.h"

namespace tarvelline {
namespace {

// The font file in the game folder, unless the command line names another.
constexpr std::string_view kDefaultFontFile = "default.ttf";

constexpr const char* kDefaultCursors[Stage::kCursorCount] = {":l/3,160,2;cursor0.bmp", ":l/3,160,2;cursor1.bmp"};

// The text window of a game that sets none: 23 characters by 16 lines of 26 pixels, with a pitch of two pixels
// between lines, near the top left of the screen, on a grey box.
constexpr TextLayout kDefaultTextWindow{
    .left = 21, .top = 16, .columns = 23, .rows = 16, .charDelay = 20, .boxTint = {0x99, 0x99, 0x99}};
constexpr Point kDefaultFontSize{26, 26};
constexpr Point kDefaultFontGap{0, 2};

void reportMissingFont(const TextPainter& painter) {
  printError("can't open font file: %s\n", painter.fontPath().c_str());
}

}  // namespace

TarvellineLabel::TarvellineLabel(Options commandLine, Clock& timeSource)
    : ScriptParser(GameFolder(commandLine.rootPath), commandLine.keyExeFile),
      options(std::move(commandLine)),
      clock(timeSource),
      libraries(options),
      timers(clock),
      stage(display, sentenceLayout),
      screen(display, stage, options.fullscreenMode),
      painter(display, options.fontOption.empty() ? folder.pathOf(kDefaultFontFile) : options.fontOption,
              [this] { failForFont(); }),
      tagContext(*this),
      builder(display, sentenceLayout, scriptHandler.reader, tagContext, painter),
      transition(display, screen, builder),
      audio(folder, scriptHandler.reader, volumes, clock),
      buttons(display, settings, stage, screen, builder, audio),
      menu({pageRing, sentenceLayout, ruby}, menuLayout, settings, display, folder, stage, screen, painter, buttons,
           audio),
      editMode(scriptHandler, volumes, audio, clock, windowTitle) {
  forceButtonShortcut = options.forceButtonShortcut;
  builder.disableRescale = options.disableRescale;
  setCaption(kProgramTitle);
  if (options.cdAudioOn) audio.useCdDrive(openCdDrive(options.cdNumber));
}

bool TarvellineLabel::startUp() {
  timerBase = timers.ticks();
  defineresetCommand();
  fetchToken();
  if (!painter.loadFont(sentenceLayout)) {
    reportMissingFont(painter);
    return false;
  }

  environment = readEnvironment(folder);
  volumes = environment.volumes;
  readSkipMode = environment.readSkipMode;
  defaultFontName = environment.defaultFontName;
  if (environment.fullscreenMode && !options.windowMode) screen.setFullscreen(true);

  timers.wake();
  return true;
}

void TarvellineLabel::resetForDefine() {
  pace = {};
  buttonTiming = {};
  captures = {};
  dllResult = {};
  input.heldKeys = {};
  editMode.cancel();
  resetForRestart();
  readGlobalVariables();
}

void TarvellineLabel::resetForRestart() {
  abandonStatement();
  clearNestStack();
  clearLocalVariables();
  pace.skipMode = false;
  trap = {};
  savePoint.savePointOn = true;
  eraseWindowSetting = 1;

  audio.restore({});
  buttons.clearButtons();
  menu.lookBack.forgetArrows();
  clearStage();
  builder.buildBackground(stage.backgroundLayer, "black");
  defaultTextWindow();
  clearTextPage();
}

void TarvellineLabel::defaultTextWindow() {
  sentenceLayout = kDefaultTextWindow;
  sentenceLayout.setFont(kDefaultFontSize, kDefaultFontGap);
  // Without a window picture, the window layer is the whole screen and a pixel more each way.
  stage.windowLayer.rect = {0, 0, display.screenWidth + 1, display.screenHeight + 1};
}

void TarvellineLabel::clearLocalVariables() {
  for (VariableData& variable : localVariables()) {
    variable.num = 0;
    variable.str.clear();
  }
}

void TarvellineLabel::clearStage() {
  stage.clearLayers();
  buttonSheet = {};
  screen.hideWindow();
  screen.showTextInWindow();
  screen.coverScreen();
}

// What game and reset have in common.
void TarvellineLabel::startGame() {
  startingLook.arrowTags = menu.lookBack.completeArrows(builder);
  for (int i = 0; i < Stage::kCursorCount; ++i) {
    builder.setUpCursor(stage.cursorLayers[i], kDefaultCursors[i], {}, /*absolute=*/false);
  }
  clearTextPage();
  jumpToLabel("start");
  takeSavePoint();
}

void TarvellineLabel::setCaption(std::string title) {
  windowTitle = std::move(title);
  SDL_WM_SetCaption(windowTitle.c_str(), windowTitle.c_str());
}

// A file that cannot be written is reported, and the game goes on. False when the global variables or a log were not
// written.
bool TarvellineLabel::saveSettingsAndLogs() {
  environment.fullscreenMode = screen.fullscreenMode();
  environment.volumes = volumes;
  environment.readSkipMode = readSkipMode;
  environment.defaultFontName = defaultFontName;
  writeEnvironment(folder, environment);
  return writeGlobalsAndLogs();
}

// The components stop the sound and close the window as they are destroyed. Everything is written that can be, and
// the program then tells of what could not.
void TarvellineLabel::shutDown() {
  if (!saveSettingsAndLogs()) endStatus = kExitFailure;
  ended = true;
}

void TarvellineLabel::failForFont() {
  reportMissingFont(painter);
  shutDown();
  std::exit(kExitFailure);
}

}  // namespace tarvelline
