// The application: it owns the components, runs the script under the event loop, and is home to the commands that
// show, play or wait for something. Each group of its functions below names the file that holds it.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "render/transition.h"
#include "runtime/audio/audio.h"
#include "runtime/input/buttons.h"
#include "runtime/input/edit_mode.h"
#include "runtime/menu/system_menu.h"
#include "runtime/options.h"
#include "runtime/play_state.h"
#include "runtime/save/environment.h"
#include "runtime/save/saved_game.h"
#include "runtime/script_tag_context.h"
#include "runtime/sdl_libraries.h"
#include "runtime/timers.h"
#include "script/script_parser.h"
#include "script/script_positions.h"

namespace tarvelline {

// Steps a script under an event loop, with the state of text, waits, sound and stage held in one
// object that the components refer to. The constructor links the components, startUp opens the
// font, reads the stored settings and wakes the timers, and the loop then runs until shutDown sets
// ended. A statement hands back a Result that says whether the script goes on or waits, and
// whether its token is kept. A line of text is thus entered again for each character, with
// textOffset and flow holding the place between steps. At a click mark, the text code either
// begins a wait or calls the script's own text subroutine.
class TarvellineLabel : public ScriptParser {
 public:
  using Command = CommandEntry<TarvellineLabel>;
  using Commands = CommandTable<Command>;

  // Loads the script and opens the window and the audio device.
  TarvellineLabel(Options commandLine, Clock& timeSource);

  // Makes the define section ready to run. False when the font does not open.
  [[nodiscard]] bool startUp();

  // Returns when the game has ended.
  void runEventLoop();
  // Of the program, once the game has ended: a failure when the global variables or a log could not be kept.
  int exitStatus() const { return endStatus; }
  // One turn of the loop: at most one input event and one expiry of the timer, or else a short sleep.
  void runOnce();
  bool running() const { return !ended; }

  // Each topic's file lists its commands, under all their names, above their handlers (soundCommandRows in
  // commands/sound_commands.cpp); commands/command_table.cpp joins the lists.
  static const Commands& commands();

 private:
  // tarvelline_label.cpp
  void resetForDefine();
  // Also the second half of resetForDefine, which afterwards reads the global variables. Of pace
  // only the skip mode is reset here, so its other values outlive a restart, while resetForDefine
  // replaces it whole. The statement and the nest stack are dropped first, before the variables
  // and the stage they worked on are cleared.
  void resetForRestart();
  // Assigns the whole layout before setting the font, since the assignment would overwrite what
  // setFont stores. With a pitch of 26 + 2 = 28 pixels, the 16 lines take 448 and end at 16 + 448
  // = 464.
  void defaultTextWindow();
  // A view into the script's variables below globalBorder, so writes through it change them
  // directly: a border of 200 gives variables 0 to 199. The border must not exceed the number of
  // variables, as first() requires.
  std::span<VariableData> localVariables() { return scriptHandler.variables().first(scriptHandler.globalBorder); }
  void clearLocalVariables();
  void clearStage();
  // Arrows and cursors are set up before the jump, and the save point is taken after it, so that
  // it is made with the script already at its start label.
  void startGame();
  // Stores the text before handing it to SDL, so windowTitle matches the caption in use. SDL gets
  // it twice, as window title and as icon name.
  void setCaption(std::string title);
  // Copies the live volumes, read-skip mode, font name and screen mode back into environment
  // before writing it. A setting that startUp copies out of environment has to be copied back
  // here, or its changes are lost.
  bool saveSettingsAndLogs();
  // Returns to its caller: it marks the game as ended and destroys nothing itself. A failed write
  // changes endStatus but does not hold up the end.
  void shutDown();
  // Given to the painter as its callback. std::exit does not destroy the running objects, so the
  // settings and logs are written first, and the registered SDL_Quit restores the desktop. A font
  // that fails in startUp takes another path: startUp returns false before the environment is
  // read, and writes nothing.
  [[noreturn]] void failForFont();

  // script_step.cpp
  void executeLabel();
  Result runStatement();
  Result runLine();
  Result runUnlistedCommand();
  Result yieldToEvents();
  void abandonStatement();

  // event_loop.cpp
  void handleEvent(const SDL_Event& event);
  void dispatchTimer();
  // The default inspect is an empty std::function, which throws when called, so it must be tested
  // before use.
  bool flushEventQueue(const std::function<void(const SDL_Event&)>& inspect = {});

  // waits.cpp: every way of waiting, and what ends each
  void beginCharacterPause(int ms);
  // For "!d500" pauseText passes 500 and kClickWait, so a click can cut the pause short; for
  // "!w500" it passes kNoWait.
  void beginTextPause(int ms, WaitFlags alsoEndedBy);
  void beginPassingPause();
  void beginClickWait();
  void beginCommandClickWait();
  void beginButtonWait(bool inText);
  void beginChoiceWait();
  void beginEffectWait();
  void startTimedWait(int ms);
  void startAutomaticWait();
  void keepAnimating();
  int animateLayers();
  void awaitAnimation(int ms);
  bool stepTimedWait();
  void checkVoiceWait();
  int timeOutResult(bool unattended) const;
  void stopCursorAnimation();
  void endWait();
  void endWaitWith(int result);
  void clearWait();
  void dropWait();
  void suspendWait();
  void resumeSuspendedWait();
  void enterAutoMode();
  void leaveAutoMode();
  // True when at least one of the flags is set, not only when all are. consumeText relies on this
  // to ask for a click wait or a text pause in one call.
  bool waitingFor(WaitFlags flags) const { return hasAny(waitFlags, flags); }

  // effects.cpp
  Result beginEffect(const EffectRecord& effect);
  Result beginEffect(const EffectRecord& effect, const SDL_Surface& target, const Rect& area);
  Result runEffect(const EffectRecord& effect);
  bool stepEffect();
  void abandonEffect();

  // text/text_window.cpp
  Result showTextWindow();
  Result hideTextWindow();
  Result toggleTextWindow();
  void clearTextPage();
  void startNewPage();
  void turnPage();
  void breakTextLine();
  void endTextLine();
  void showText(std::string_view text);
  void revealText(const Rect& glyphs);
  void showHurriedText();

  // text/text_line.cpp
  struct TagBracket {
    char narrow;
    std::string_view wide;  // counts only after zenkakko
  };
  static constexpr TagBracket kTagOpening{'[', "\x81\x79"};
  static constexpr TagBracket kTagClosing{']', "\x81\x7A"};
  // Goes on at once with the same token, so that showTextLine is entered again at the new
  // textOffset. Plain kGoOn means that the text is used up.
  static constexpr Result kNextCharacter = kGoOn | kKeepToken;
  // Runs once per step of the line, and lineStage tells the entries apart. It becomes kShowing
  // before the text is consumed, so wantsPreText refuses on the later entries. While consumeText
  // gives anything but kGoOn, textOffset stays as it is. If the token ends but the line does not,
  // the stage remains kShowing and the next token continues the line.
  Result showTextLine();
  // offeredText remembers where the text stood when the routine was called. Finding a tag still at
  // that place means the routine left it alone; without the comparison the same tag would be
  // offered again and again.
  bool wantsPreText() const;
  // In the pretext subroutine, or in a call or a loop that it has opened: its own text announces no line.
  bool inPreText() const;
  // Ends a finished wait before looking at the text, because a page mark may be the last thing in
  // it and its page must still be turned. lineJoined is cleared only when text remains, so a '/'
  // that closes the line is still recorded when endTextLine is called.
  Result consumeText();
  // Moves past a mark before any wait begins, so the step after the wait starts behind it.
  // kUnhandled passes the text on to consumeCharacters; a ')' with no ruby open is drawn that way.
  Result consumeControlCode(std::string_view text);
  // Tests "!sd" before "!s", or the 'd' would be taken for a missing number. For "!w500 A" the
  // number and the blank are scanned off, "A" is left, and 7 - 1 = 6 bytes are passed. A '!' with
  // no known letter is passed alone and not drawn.
  Result consumeSpeedOrPause(std::string_view text);
  // Needs an open rubyGroup, which it takes and closes. For "/ab)" the ')' is at 3, the ruby is
  // the 2 bytes "ab", and 4 bytes are passed. With ruby off nothing is drawn, but the page still
  // records the text. If the ')' is missing, "/)" is recorded, which closes the '(' noted earlier.
  Result finishRuby(std::string_view text);
  // With '@' as a wait sign, "A@B" shows "A" alone and without a pause, so that the next step
  // obeys the '@'; in "A@@B" the first '@' is drawn beside the "A". Room on the page is measured
  // after a wrap, because the wrap uses up a line. The effect of '_' is taken here and so covers
  // one unit only.
  Result consumeCharacters(std::string_view text);
  // Does not check the length against the token. restOfText limits the offset to the token's size,
  // so overshooting reads as the end of the text.
  Result passText(size_t length);
  void forgetTextLine();
  std::string_view restOfText() const;
  // Serves as a test and as a length: 1 for the narrow bracket, 2 for the wide one, and 0 when
  // neither stands at the front.
  size_t tagBracketLength(std::string_view text, const TagBracket& bracket) const;

  // text/click_waits.cpp
  bool skipping() const;
  bool hurrying() const;
  bool passesClickMarks() const;
  // The player's speed is looked up anew for each character, so a change takes effect within a
  // line. The index is clamped: with three speeds, a stored 7 picks the third.
  Result pauseAfterCharacter();
  Result pauseText(int ms, WaitFlags alsoEndedBy);
  // Sets clickState before awaitReader, since the cursor and the kind of subroutine call are
  // chosen from it. A passed mark still resets charsSinceWait.
  Result waitForClick();
  // Unlike a click mark, the end of a page is never simply passed. Even when skipping it pauses,
  // and clickState stays kNewPage so that resumeText turns the page.
  Result waitForPageClick();
  Result awaitReader();
  Result enterClickWait();
  // Reads the rest of the text before textOffset is set to 0, and stores it only after callLabel,
  // in the record on top of the nest stack. A rest of "\n" counts as the end of the line and is
  // dropped, so the return does not show it again.
  Result callTextSubroutine();
  // Turns the page while clickState still says kNewPage, and clears the state afterwards. A
  // kIgnoreNext state is kept, as it belongs to the next character.
  void resumeText();
  void showCursor();
  // Clears cursorShown before redrawing, so that the area is drawn without the cursor. A second
  // call finds null and does nothing.
  void hideCursor();
  void sayClickVoice();

  // input/mouse.cpp and input/keyboard.cpp
  void handleMouseMotion(Point position);
  void handleMouseButton(const SDL_MouseButtonEvent& event);
  void handleRightClick();
  void handleWheelUp();
  void handleWheelDown();
  bool wheelReported() const;
  bool springTrap(TrapMode needed);
  void handleKey(KeyStroke stroke);
  void handleKeyPress(SDLKey key);
  void handleKeyRelease(SDLKey key);
  bool handleQuitOrTrapKey(SDLKey key);
  bool handleButtonKey(SDLKey key);
  bool handleSpecialKey(SDLKey key);
  void handleEscape();
  void setTextSpeed(SDLKey key);
  void handleModeKey(SDLKey key);
  void choose(int result);

  // menu/menu_actions.cpp
  SystemCall rightClickCall() const;
  void openSystemMenu(SystemCall call);
  void carryOut(MenuVerdict verdict);
  void leaveSystemMenu();
  void hurryOnFromMenu();
  void resetFromMenu();
  void loadFromMenu();

  // save/saving.cpp
  void takeSavePoint();
  void takePendingSavePoint();
  void writeSaveFile(int slot);
  SavedGame captureGame();
  void captureStage(SavedGame& game) const;

  // save/loading.cpp
  std::optional<SavedGame> readSaveFile(int slot);
  void resumeGame(const SavedGame& game);
  void restoreScriptState(const SavedGame& game);
  void markTextRoutineCalls(const char* resumed, ScriptPlaces& places);
  bool inPreTextRoutine(const char* position) const;
  const char* loadRoutineReturn(const char* resumed);
  bool tagsEvaluate(const SavedGame& game);
  void setVariables(const std::vector<VariableData>& values, const std::vector<int>& arrayElements);
  std::vector<int> arrayElements();
  void restoreTextWindow(const SavedGame& game);
  void restoreWindowLayer(const std::string& tag, const Rect& rect);
  void restoreStage(const SavedGame& game);
  void restoreLayer(AnimationInfo& layer, const SavedLayer& saved);
  void resumePage(const SavedPageInProgress& page);

  // commands/arguments.cpp
  bool checkSize(Point size) const;
  bool readKeyword(std::string_view word);
  std::optional<int> readIndexArg(int count);
  AnimationInfo* readSpriteArg();
  AnimationInfo* readSpriteOrWindowArg();
  std::optional<int> readOptionalInt();
  Point readPair();
  Point readScaledPair();
  Rect readScaledRect();
  Point readPosition();
  Color readColorArg();
  Color readRgb();
  Result dropTargets();
  Result storeInTarget(int value);
  void setString(const VariableRef& target, std::string_view text);

  // commands/text_commands.cpp
  static std::span<const Command> textCommandRows();
  Result brCommand();
  Result checkpageCommand();
  Result getcursorposCommand();
  Result getlogCommand();
  Result gettagCommand();
  Result gettextCommand();
  Result indentCommand();
  Result ispageCommand();
  Result locateCommand();
  Result lookbackbuttonCommand();
  Result lookbackflushCommand();
  Result puttextCommand();
  Result tateyokoCommand();
  Result texecCommand();
  Result textclearCommand();
  Result textspeedCommand();
  std::string_view readTagText(const char*& position) const;

  // commands/window_commands.cpp
  static std::span<const Command> windowCommandRows();
  Result abssetcursorCommand();
  Result erasetextwindowCommand();
  Result setcursorCommand();
  Result setwindowCommand();
  Result setwindow2Command();
  Result setwindow3Command();
  Result texthideCommand();
  Result textoffCommand();
  Result textonCommand();
  Result textshowCommand();
  bool readTextArea(TextLayout& layout);
  void readTextStyle(TextLayout& layout);
  bool setUpWindow();
  void setWindowBackground(const std::string& background);
  Result setWindowShown(bool shown);
  Result setUpCursor(bool absolute);

  // commands/scene_commands.cpp
  static std::span<const Command> sceneCommandRows();
  Result bgCommand();
  Result clCommand();
  Result humanorderCommand();
  Result ldCommand();
  Result monocroCommand();
  Result negaCommand();
  Result printCommand();
  Result quakeCommand();
  Result quakexCommand();
  Result quakeyCommand();
  Result repaintCommand();
  Result talCommand();
  std::optional<int> standingPlace(const std::string& word) const;
  Result dropEffect();
  void placeStanding(int place);
  Result quake(EffectType type);

  // commands/sprite_commands.cpp
  static std::span<const Command> spriteCommandRows();
  Result allsphideCommand();
  Result allspresumeCommand();
  Result amspCommand();
  Result cellCommand();
  Result cspCommand();
  Result getspmodeCommand();
  Result getspsizeCommand();
  Result lspCommand();
  Result lsphCommand();
  Result mspCommand();
  Result sp_rgb_gradationCommand();
  Result spreloadCommand();
  Result spstrCommand();
  Result vspCommand();
  void markIfShown(const AnimationInfo& layer);
  Result loadSprite(bool shown);
  void moveSprite(AnimationInfo& sprite, Point position, int64_t alpha);
  void clearSprite(int number);
  Result setSpritesHidden(bool hidden);

  // commands/readout_commands.cpp
  static std::span<const Command> readoutCommandRows();
  Result barCommand();
  Result barclearCommand();
  Result logspCommand();
  Result logsp2Command();
  Result prnumCommand();
  Result prnumclearCommand();
  Result strspCommand();
  std::vector<Color> readCellColors();
  Result buildLogSprite(bool ownFont);
  void buildTextSprite(AnimationInfo& sprite, std::string text, std::vector<Color> colors, TextLayout layout);
  void showBar(int index, const SavedBar& bar);
  void showNumber(int index, const SavedNumber& number);
  AnimationInfo& replaceReadout(std::unique_ptr<AnimationInfo>& slot, int value, Point position);
  void removeReadout(std::unique_ptr<AnimationInfo>& slot);

  // commands/drawing_commands.cpp
  static std::span<const Command> drawingCommandRows();
  Result bgcpyCommand();
  Result bltCommand();
  Result drawCommand();
  Result drawbgCommand();
  Result drawbg2Command();
  Result drawclearCommand();
  Result drawfillCommand();
  Result drawspCommand();
  Result drawsp2Command();
  Result drawsp3Command();
  Result drawtextCommand();
  Result ofscpyCommand();
  // Takes the reader of the transform as a pointer to member; readScaleAndAngle and readMatrix
  // both fit it.
  Result drawSprite(Matrix (TarvellineLabel::*readTransform)());
  Matrix readScaleAndAngle();
  Matrix readMatrix();

  // commands/sound_commands.cpp
  static std::span<const Command> soundCommandRows();
  Result aviCommand();
  Result chvolCommand();
  Result dwaveCommand();
  Result dwaveloadCommand();
  Result dwaveloopCommand();
  Result dwaveplayCommand();
  Result dwaveplayloopCommand();
  Result dwavestopCommand();
  Result getmp3volCommand();
  Result getsevolCommand();
  Result getvoicevolCommand();
  Result loopbgmCommand();
  Result loopbgmstopCommand();
  Result mp3Command();
  Result mp3loopCommand();
  Result mp3saveCommand();
  Result mp3volCommand();
  Result mpegplayCommand();
  Result playCommand();
  Result playonceCommand();
  Result playstopCommand();
  Result sevolCommand();
  Result stopCommand();
  Result voicevolCommand();
  Result waveCommand();
  Result waveloopCommand();
  Result wavestopCommand();
  int readEffectChannel();
  Result startEffectSound(SoundFormat formats, Repeat repeat);
  Result playTrackOrMidi(Repeat repeat);
  bool runMovie(const std::string& name, bool stopAllowed);

  // commands/button_commands.cpp
  static std::span<const Command> buttonCommandRows();
  enum class ButtonWait { kClearing, kKeeping, kInText, kInChoice };
  Result btnCommand();
  Result btndefCommand();
  Result btndownCommand();
  Result btntimeCommand();
  Result btntime2Command();
  Result btnwaitCommand();
  Result btnwait2Command();
  Result cellcheckexbtnCommand();
  Result cellcheckspbtnCommand();
  Result exbtnCommand();
  Result exbtn_dCommand();
  Result getbtntimerCommand();
  Result getcursorCommand();
  Result getenterCommand();
  Result getfunctionCommand();
  Result getinsertCommand();
  Result getmouseposCommand();
  Result getpageCommand();
  Result getpageupCommand();
  Result gettabCommand();
  Result getzxcCommand();
  Result isdownCommand();
  Result movemousecursorCommand();
  Result selectbtnwaitCommand();
  Result spbtnCommand();
  Result spclclkCommand();
  Result textbtnwaitCommand();
  Result addSpriteButton(int cellsNeeded, bool withControl);
  Result waitForButton(ButtonWait kind);
  void offerButtons(ButtonWait kind);
  void finishButtonWait();

  // commands/wait_commands.cpp
  static std::span<const Command> waitCommandRows();
  Result autoclickCommand();
  Result automode_timeCommand();
  Result clickCommand();
  Result delayCommand();
  Result gettimerCommand();
  Result isskipCommand();
  Result lr_trapCommand();
  Result menu_automodeCommand();
  Result resettimerCommand();
  Result skipoffCommand();
  Result trapCommand();
  Result waitCommand();
  Result waittimerCommand();
  bool toggleClickWait();
  Result setTrap(TrapMode mode);

  // commands/choice_commands.cpp
  static std::span<const Command> choiceCommandRows();
  enum class Select { kJump, kCall, kNumber, kCustom };
  Result cselCommand();
  Result cselbtnCommand();
  Result cselgotoCommand();
  Result getcselnumCommand();
  Result getcselstrCommand();
  Result selectCommand();
  Result selgosubCommand();
  Result selnumCommand();
  Result offerChoices(Select kind);
  void readChoices(bool withLabels);
  bool passToNextLine(bool entryExpected);
  Result takeChoice(Select kind);
  const ChoiceRecord* findChoice(int index) const;
  Result closeChoices();

  // commands/save_commands.cpp
  static std::span<const Command> saveCommandRows();
  Result getscreenshotCommand();
  Result loadgameCommand();
  Result savefileexistCommand();
  Result savegameCommand();
  Result saveoffCommand();
  Result saveonCommand();
  Result savescreenshotCommand();
  Result savetimeCommand();

  // commands/game_commands.cpp
  static std::span<const Command> gameCommandRows();
  Result defineresetCommand();
  Result endCommand();
  Result gameCommand();
  Result jumpbCommand();
  Result jumpfCommand();
  Result resetCommand();
  Result rmodeCommand();
  Result rndCommand();
  Result rnd2Command();
  Result splitCommand();
  Result systemcallCommand();
  Result tablegotoCommand();

  // commands/host_commands.cpp
  static std::span<const Command> hostCommandRows();
  Result captionCommand();
  Result exec_dllCommand();
  Result fileexistCommand();
  Result getregCommand();
  Result getretCommand();
  Result getversionCommand();
  Result inputCommand();
  Result isfullCommand();
  Result menu_fullCommand();
  Result menu_windowCommand();
  std::optional<std::string> registryValue(const std::string& line, const std::string& key);

  // Members are initialized in the order of their declaration. The base class reads commandLine
  // before it is moved into here, and the members below must read options, not the emptied
  // argument.
  const Options options;
  // Held by reference, so the caller's clock must outlive this object.
  Clock& clock;
  std::string windowTitle;

  // Stands above the stage, screen and audio so that SDL is running before they are built.
  // Destruction goes in reverse, so they are gone before SDL is shut down.
  SdlLibraries libraries;
  Timers timers;
  Stage stage;
  Screen screen;
  TextPainter painter;
  // Refers to this object as a ScriptParser, whose part is complete by now. It must stay above
  // builder, which is given it.
  ScriptTagContext tagContext;
  LayerBuilder builder;
  Transition transition;
  Audio audio;
  Buttons buttons;
  SystemMenu menu;
  EditMode editMode;

  bool ended = false;
  int endStatus = 0;
  // Changed only in waits.cpp.
  WaitFlags waitFlags = kNoWait;
  std::optional<int> waitLeft;  // of a time limit, beyond what the timer is armed for
  SuspendedWait suspended;
  EffectRecord runningEffect;
  DirtyRect heldDrawing;  // not yet printed, and kept out of the running effect

  // The text speed index and the one-page mode are read straight from here, while the volumes,
  // read-skip mode and font name have live copies elsewhere.
  Environment environment;
  Pace pace;
  TextFlow flow;
  // Calling the text subroutine turns savePointOn off, and resetForRestart turns it on again.
  SavePoint savePoint;
  InputState input;
  KeyCaptures captures;
  ButtonWaitTiming buttonTiming;
  Trap trap;
  Selection selection;
  StartingLook startingLook;
  DllResult dllResult;

  int eraseWindowSetting = 1;  // unless 0, the text window makes way for drawing and for button waits
  Ticks timerBase = 0;
  // Lies outside stage, so clearStage has to empty it separately from the layers.
  AnimationInfo buttonSheet;
  SurfacePtr shotSurface;
};

}  // namespace tarvelline
