// The sound and movie commands in a running game, judged by what the mixer does and what the player sees.
#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <thread>

#include "support/console_capture.h"
#include "support/listener.h"
#include "support/test_game.h"

namespace tarvelline {
namespace {

// Runs scripts in a test game whose folder holds sounds for each command. The long files last 30
// seconds, so a channel that is found silent was stopped or never started, and did not just run
// out. They are mono at a low rate, which keeps them small.
class SoundGame : public TestGame {
 public:
  explicit SoundGame(int msPerBuffer = kFastDevice) {
    useSoundDevice(msPerBuffer);
    for (const char* name : {"long.wav", "wav/12.wav", "voice/7.wav", "cd/track00.wav"})
      folder.write(name, toneWave({.seconds = 30, .rate = 11025, .channels = 1}));
    folder.write("cd/track03.wav", toneWave({}));
    folder.write("short.wav", toneWave({.hertz = 220, .seconds = 0.1}));
    folder.write("loop.wav", toneWave({.hertz = 880}));
    folder.write("movie.mpg", testMedia("red-blue.mpg"));
  }

  // The channels that sound, as in "0 49".
  static std::string sounding() {
    std::string channels;
    for (int channel = 0; channel < kChannelCount; ++channel)
      if (Mix_Playing(channel)) channels.append(channels.empty() ? "" : " ").append(std::to_string(channel));
    return channels;
  }
};

TEST(SoundCommands, PlayAndStopOnTheirChannels) {
  struct Case {
    const char* script;
    const char* channels;
  };
  // The first two rows show that numbers beyond the range go to the nearest end: 60 to 49 and -3
  // to 0. Waves and v share channel 50, music from files and tracks uses 51, and the loop intro
  // 52. The rows with stop and playstop also show what these leave alone: effect loops and the
  // loop pair.
  const Case cases[] = {
      {"dwave 60,\"long.wav\"", "49"},
      {"dwave -3,\"long.wav\"", "0"},
      {"dwave 4,\"long.wav\":dwavestop 4", ""},
      {"dwaveload 5,\"long.wav\"", ""},
      {"dwaveload 5,\"long.wav\":dwaveplay 5", "5"},
      {"dwaveloop 3,\"long.wav\":stop", "3"},
      {"v12", "50"},
      {"dv7", "0"},
      {"wave \"long.wav\"", "50"},
      {"waveloop \"long.wav\":wavestop", ""},
      {"wave \"long.wav\":stop", ""},
      {"bgm \"long.wav\"", "51"},
      {"mp3save \"long.wav\":mp3 \"\"", ""},
      {"bgm \"long.wav\":bgmstop", ""},
      {"play \"*\"", "51"},
      {"play \"*3\":mp3stop", ""},
      {"loopbgm \"long.wav\",\"loop.wav\"", "52"},
      {"loopbgm \"long.wav\",\"loop.wav\":loopbgmstop", ""},
      {"loopbgm \"long.wav\",\"loop.wav\":playstop", "52"},
  };
  for (const Case& c : cases) {
    // A new game for each case, so no channel is left sounding from the one before.
    SoundGame game;
    game.start(c.script);
    EXPECT_EQ(SoundGame::sounding(), c.channels) << c.script;
  }
}

TEST(SoundCommands, SetAndReportTheVolumes) {
  SoundGame game;
  game.start(
      "dwave 0,\"long.wav\":dwave 1,\"long.wav\":dwave 49,\"long.wav\":wave \"long.wav\":bgm \"long.wav\"\n"
      "loopbgm \"long.wav\",\"loop.wav\"\n"
      "sevol 50:voicevol 80:mp3vol 30:chvol 50,25\n"
      "getvoicevol %1:getsevol %2:getmp3vol %3:bgmvol 20:getbgmvol %4");
  // The mixer counts to 128, so 80 percent is 102.4, cut to 102, and 50 percent is 64. Channel 50
  // has the 25 percent that chvol gave it, and 51 stays at 128 because a wave file does not follow
  // the music volume. Channel 53 has its volume before the loop part starts.
  for (const auto& [channel, volume] : {std::pair{0, 102}, {1, 64}, {49, 64}, {50, 32}, {51, 128}, {52, 64}, {53, 64}})
    EXPECT_EQ(Mix_Volume(channel, -1), volume) << channel;
  EXPECT_EQ(std::tuple(game.num(1), game.num(2), game.num(3), game.num(4)), std::tuple(80, 50, 30, 20));
}

TEST(SoundCommands, PlayingTheTrackThatPlaysOnlyChangesItsLoop) {
  SoundGame game;
  game.start("play \"*3\":playonce \"*3\"");
  Listener listener;
  // The game gets no turn during this wait, so only the mixer can keep the track going. The file
  // lasts half a second and would fall silent long before 1.9 seconds without its loop.
  listener.waitSeconds(2);
  EXPECT_GT(listener.take().seconds(), 1.9) << "the track was not started again, and loops on";
}

TEST(SoundCommands, AButtonWaitUnderBtntime2LastsItsTimeAndThenAsLongAsTheVoice) {
  for (const char* voice : {"short.wav", "long.wav"}) {
    SoundGame game(kRealTimeDevice);  // the long voice lasts half a minute
    game.start(std::string("btntime2 500:dwave 0,\"") + voice + "\":btnwait %0:mov %1,1");
    Listener listener;
    listener.waitSeconds(0.2);  // the short voice is over
    // The game's time stops one millisecond short of the 500, and the wait must hold even though
    // the short voice has long ended. With the last millisecond the wait ends for the short voice
    // but goes on for the long one.
    game.runFor(499);
    EXPECT_EQ(game.num(1), 0) << voice;
    game.runFor(1);
    // voice is a plain pointer, so the string_view is what makes this compare the text and not the
    // addresses.
    EXPECT_EQ(game.num(1), voice == std::string_view("short.wav")) << voice;
  }
}

TEST(SoundCommands, AviIsRefused) {
  SoundGame game;
  EXPECT_THAT(errorsOf([&] { game.start("bgm \"long.wav\"\navi \"movie.avi\",1"); }),
              testing::EndsWith("].\navi command is disabled.\n"));
  // The music had started on the line before, and the refusal silences it as well.
  EXPECT_EQ(SoundGame::sounding(), "");
}

// A movie plays inside one turn of the event loop, so what happens meanwhile comes from another thread.
class MovieGame : public SoundGame {
 public:
  // The events are timed by the real clock, so the device must not run faster than that.
  MovieGame() : SoundGame(kRealTimeDevice) {}
  ~MovieGame() {
    // Destroying a thread that has not been joined ends the whole process.
    if (sender.joinable()) sender.join();
  }

  // The script waits for a click, or whatever else begins the movie; the events follow 0.2 seconds after that.
  double secondsOfMovie(std::vector<SDL_Event> events, const std::function<void()>& begin = {}) {
    // The thread owns its events, since it may still be sleeping when this call returns. Use this
    // once per game: assigning to a thread that has not been joined ends the process.
    sender = std::thread([events = std::move(events)]() mutable {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      for (SDL_Event& event : events) SDL_PushEvent(&event);
    });
    const auto start = std::chrono::steady_clock::now();
    // This call returns only when the movie is over, so the time around it is the length of the
    // movie as played.
    begin ? begin() : click();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  std::thread sender;
};

// SDL_Event is a union whose members all begin with the type, so setting it in the key part sets
// it for the whole event.
SDL_Event keyPress(SDLKey key) { return {.key = {.type = SDL_KEYDOWN, .keysym = {.sym = key}}}; }

constexpr SDL_Event kClick{.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT}};
constexpr SDL_Event kClose{.type = SDL_QUIT};

TEST(MovieCommand, StopForTheirKeysAndClicksOnlyWhenAllowed) {
  struct Case {
    int click;
    SDL_Event event;
    bool stops;
  };
  for (const auto& [click, event, stops] : {Case{1, keyPress(SDLK_RETURN), true},
                                            {1, keyPress(SDLK_SPACE), true},
                                            {1, keyPress(SDLK_ESCAPE), true},
                                            {1, kClick, true},
                                            {1, keyPress(SDLK_a), false},
                                            {0, keyPress(SDLK_RETURN), false},
                                            {0, kClick, false}}) {
    MovieGame game;
    // The second click is a trap: an event left over from the movie would end that wait and set
    // %0.
    game.start("click\nmpegplay \"movie.mpg\"," + std::to_string(click) + "\nclick\nmov %0,1");
    const double seconds = game.secondsOfMovie({event});
    // The event comes at 0.2 seconds, so a movie that heeds it is over well before 0.5, while one
    // that ignores it plays on past 0.75.
    if (stops) {
      EXPECT_LT(seconds, 0.5) << click << " " << int{event.type};
    } else {
      EXPECT_GT(seconds, 0.75) << click << " " << int{event.type};
    }
    game.runFor(1000);
    EXPECT_EQ(game.num(0), 0) << "what came during the movie is gone";
  }
}

TEST(MovieCommand, EndTheGameWhenTheWindowWasClosedDuringThem) {
  for (const int click : {0, 1}) {
    MovieGame game;
    game.start("click\nmpegplay \"movie.mpg\"," + std::to_string(click) + "\nmov %0,1");
    const double seconds = game.secondsOfMovie({kClose});
    // With clicks not allowed the movie plays to its end in spite of the closed window, but the
    // request is kept.
    EXPECT_EQ(seconds < 0.5, click == 1) << click;
    EXPECT_FALSE(game.running()) << click;
    // No wait stands between the movie and the mov, so a game that ran even one more command would
    // have set %0.
    EXPECT_EQ(game.num(0), 0) << click;
  }
}

TEST(MovieCommand, LoseNeitherTheReleaseOfCtrlNorTheEndOfASound) {
  MovieGame game;
  // The intro lasts only 0.1 seconds, so its end falls while the movie holds up the event loop.
  // The loop part must start all the same.
  game.start("loopbgm \"short.wav\",\"loop.wav\"\nclick\nmpegplay \"movie.mpg\",0\nあ@い");
  Listener listener;
  // Held, Ctrl passes the click wait at once.
  game.secondsOfMovie({{.key = {.type = SDL_KEYUP, .keysym = {.sym = SDLK_LCTRL}}}}, [&] { game.keyDown(SDLK_LCTRL); });
  EXPECT_GT(listener.take().secondsOf(880), 0.4) << "the loop part began during the movie";
  game.runFor(1000);
  // The @ waits for a click, and a Ctrl that still counted as held would pass it and add the
  // second letter to the page.
  EXPECT_EQ(game.page(), "あ") << "Ctrl no longer skips";
}

}  // namespace
}  // namespace tarvelline
