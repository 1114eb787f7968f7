/*
 * Plays small test movies on SDL's dummy video driver and checks what was shown and heard. watch()
 * runs one movie to its end and reduces its pictures to a string such as "rb", while the listener
 * of the base class records the sound. After a change of sound device openScreen() has to run
 * again, since it reopens the audio and then takes a new screen surface.
 */
#include "runtime/movie/movie.h"

#include "runtime/audio/audio_fixture.h"

namespace tarvelline {
namespace {

class Movies : public AudioFixture {
 protected:
  Movies() {
    useSoundDevice(kRealTimeDevice);
    openScreen();
  }

  void openScreen() {
    // The driver has to be named before SDL_InitSubSystem, which picks the video driver from this
    // variable.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    reopen();
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    screen = SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
  }

  // 'r' for red, 'b' for blue, or '-', near the corner that is furthest from the origin.
  char colorShown() const {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    SDL_GetRGB(static_cast<const uint32_t*>(screen->pixels)[640 * 470 + 630], screen->format, &red, &green, &blue);
    // A clear lead is needed: red 200 against blue 40 differs by 160 and gives 'r', while black or
    // an even mixture gives '-'.
    if (green > 50 || std::abs(red - blue) < 150) return '-';
    return red > blue ? 'r' : 'b';
  }

  // The colours that the movie went through.
  std::string watch(Bytes file, int volume = 100) {
    // Without this, the last picture of an earlier movie would count as a colour of the new one.
    SDL_FillRect(screen, nullptr, 0);
    const auto movie = Movie::play(std::move(file), *screen, volume);
    if (!movie) return "no movie";
    std::string colors;
    for (bool playing = true; playing; SDL_Delay(2)) {
      // Asked before the pixel is read, so the picture that stands when the movie ends is still
      // sampled once.
      playing = movie->playing();
      const char color = colorShown();
      if (color != '-' && !colors.ends_with(color)) colors += color;
    }
    return colors;
  }

  SDL_Surface* screen = nullptr;
};

TEST_F(Movies, FillTheScreenAndSoundAtTheGivenVolume) {
  for (const char* name : {"red-blue.mpg", "red-blue-vcd.mpg"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(watch(testMedia(name), 50), "rb");
    const Recording heard = listener->take();
    EXPECT_NEAR(heard.pitch(), 440, 8);
    EXPECT_NEAR(heard.seconds(), 0.8, 0.03);
    EXPECT_NEAR(heard.loudness(), 0.5, 0.04);
  }
}

TEST_F(Movies, WithoutPlayableSoundShowTheirPictures) {
  for (const char* name : {"red-blue-mute.mpg", "red-blue-22k.mpg"}) EXPECT_EQ(watch(testMedia(name)), "rb") << name;
  EXPECT_EQ(listener->take().seconds(), 0);

  useBrokenSoundDevice();
  openScreen();
  EXPECT_EQ(watch(testMedia("red-blue.mpg")), "rb");
}

TEST_F(Movies, WithoutPicturesPlayTheirSoundForItsLength) {
  EXPECT_EQ(watch(testMedia("1000hz-only-sound.mpg")), "");
  const Recording heard = listener->take();
  EXPECT_NEAR(heard.pitch(), 1000, 15);
  EXPECT_NEAR(heard.seconds(), 1, 0.03);
}

TEST_F(Movies, KeepTheirPaceAfterAVeryShortSound) {
  const Ticks start = SDL_GetTicks();
  EXPECT_EQ(watch(testMedia("red-blue-click.mpg")), "rb");
  EXPECT_LT(ticksBetween(start, SDL_GetTicks()), 5000);
}

TEST_F(Movies, ACutFilePlaysAsFarAsItGoes) {
  Bytes file = testMedia("red-blue-vcd.mpg");
  // A third of the file reaches only the red part, so no 'b' may follow.
  file.resize(file.size() / 3);
  EXPECT_EQ(watch(file), "r");
  EXPECT_GT(listener->take().secondsOf(440), 0.1);
}

TEST_F(Movies, OtherFilesAreRefused) {
  for (const Bytes& file : {Bytes{}, Bytes{0, 0, 1, 0xB3}, toneWave({}), testMedia("660hz-48k-stereo.mp3")})
    EXPECT_EQ(watch(file), "no movie");
}

TEST_F(Movies, CanBeStoppedAndLeaveTheMixerToTheMusic) {
  auto movie = Movie::play(testMedia("red-blue.mpg"), *screen, 100);
  listener->waitSeconds(0.1);
  // Destroying the movie must silence its 440 Hz tone at once and let the 880 Hz music through.
  movie.reset();
  audio->playMusic("880.ogg", Repeat::kLoop, false);
  const Recording heard = listenAfresh(0.3);
  EXPECT_GT(heard.secondsOf(880), 0.2);
  EXPECT_EQ(heard.secondsOf(440), 0);
}

TEST_F(Movies, OneThatStopsAdvancingIsEnded) {
  SDL_PauseAudio(1);  // the pictures wait for the sound
  const Ticks start = SDL_GetTicks();
  watch(testMedia("red-blue.mpg"));
  EXPECT_LT(ticksBetween(start, SDL_GetTicks()), 7000) << "left alone it crawls on for ten seconds";
}

TEST_F(Movies, DamagedOnesNeitherCrashNorHang) {
  useSoundDevice(kFastDevice);
  openScreen();
  int shown = 0;
  for (unsigned seed = 0; seed < 9; ++seed) {
    for (const char* name : {"red-blue.mpg", "motion.m1v"})
      shown += watch(damaged(testMedia(name), seed)) != "no movie";
  }
  // At least 7 of the 18 damaged files must still open, or decoding would hardly be tested.
  EXPECT_GT(shown, 6);
}

}  // namespace
}  // namespace tarvelline
