/*
 * Checks CD tracks by two routes: files under cd/ heard through the mixer, and orders sent to a
 * drive. The drive writes its orders into a string of the fixture, and its tests move the hand
 * clock and poll before they read that string.
 */
#include <gmock/gmock.h>

#include "audio_fixture.h"
#include "support/console_capture.h"

namespace tarvelline {
namespace {

using enum Repeat;

// Writes down what it is told. Its tracks last just under two seconds.
class NotingDrive final : public CdDrive {
 public:
  explicit NotingDrive(std::string& notes) : log(notes) {}

  int trackCount() const override { return 3; }
  // A CD second has 75 frames, so 149 of them are 1.99 seconds, which counts as one whole second
  // in the timing test below.
  int trackFrames(int) const override { return 149; }
  void play(int track) override { log += "play" + std::to_string(track) + " "; }
  void stop() override { log += "stop "; }

 private:
  std::string& log;
};

class CdTracks : public AudioFixture {
 protected:
  CdTracks() {
    // Track 1 has only a wave file, track 2 also an Ogg and track 3 all three kinds. The pitch,
    // 220 Hz times the track number, tells which file was chosen.
    for (const char* track : {"01", "02", "03"})
      folder.write("cd/track" + std::string(track) + ".wav", folder.read("220.wav"));
    folder.write("cd/track02.ogg", folder.read("440.ogg"));
    folder.write("cd/track03.ogg", folder.read("440.ogg"));
    folder.write("cd/track03.mp3", folder.read("660.mp3"));
  }
  // Closing the Audio can still send the drive a stop, which is written into orders. That string
  // is gone before the base destructor runs, so the Audio must go first.
  ~CdTracks() override { close(); }

  // What the drive has been told since the last time, once so much more time has passed.
  std::string ordersAfter(int ms) {
    clock.sleep(ms);
    audio->poll();
    return std::exchange(orders, {});
  }

  std::string orders;
};

TEST_F(CdTracks, ComeFromMp3ThenOggThenWaveFiles) {
  for (const int track : {1, 2, 3}) {
    audio->playCdTrack(track, kOnce);
    EXPECT_NEAR(listen(1.5).secondsOf(220 * track), 0.5, 0.03) << track;
    audio->stopMusic();
    audio->restore({.cdTrack = track, .cdLoop = true});
    EXPECT_GT(listen(3).secondsOf(220 * track), 1.7) << track;
    audio->stopMusic();
    listener->take();
  }
  EXPECT_EQ(errorsOf([&] { audio->playCdTrack(4, kLoop); }), "");
  EXPECT_EQ(listen(0.3).seconds(), 0);
}

TEST_F(CdTracks, TheirLoopDoesNotPassToTheNextMusic) {
  audio->playCdTrack(2, kLoop);
  audio->playMusic("880.ogg", kOnce, false);
  EXPECT_NEAR(listen(2).secondsOf(880), 0.5, 0.03);
  EXPECT_EQ(audio->state().musicFileName, "");
}

TEST_F(CdTracks, AndMusicThatHaveEndedCanBeAskedForAgain) {
  for (const int track : {1, 2}) {
    for (int round = 0; round < 2; ++round) {
      audio->playCdTrack(track, kOnce);
      EXPECT_NEAR(listen(1.5).secondsOf(220 * track), 0.5, 0.03) << track << " " << round;
      EXPECT_EQ(audio->state(), SoundState{}) << track << " " << round;
    }
  }
  audio->playMusic("220.wav", kOnce, true);
  listen(1);
  EXPECT_EQ(audio->state(), SoundState{.musicSaved = true});
}

TEST_F(CdTracks, FromADriveAreTimedInWholeSeconds) {
  audio->useCdDrive(std::make_unique<NotingDrive>(orders));
  audio->playCdTrack(2, kLoop);
  EXPECT_EQ(ordersAfter(999), "play2 ");
  EXPECT_EQ(ordersAfter(1), "stop play2 ");

  audio->playCdTrack(2, kOnce);
  // Asking for the playing track again sends no order and does not restart its time; only the
  // repeat changes, so one millisecond later it stops for good.
  EXPECT_EQ(ordersAfter(999), "") << "the track goes on";
  EXPECT_EQ(ordersAfter(1), "stop ");
  EXPECT_EQ(audio->state().cdTrack, SoundState::kNoTrack);

  for (const int track : {0, 4, INT32_MIN}) audio->playCdTrack(track, kLoop);
  EXPECT_EQ(ordersAfter(5000), "");
  EXPECT_EQ(listen(0.3).seconds(), 0);

  audio->playCdTrack(3, kLoop);
  close();
  // Read directly, because ordersAfter would poll an Audio that no longer exists.
  EXPECT_EQ(orders, "play3 stop ");
}

TEST_F(CdTracks, AreSilentWhenTheDriveIsMissing) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_CDROM), 0);
  // Drives are numbered from 0, so these are the nearest numbers outside the range on either side.
  for (const int number : {-1, SDL_CDNumDrives()}) {
    EXPECT_THAT(errorsOf([&] { audio->useCdDrive(openCdDrive(number)); }),
                testing::StartsWith("Couldn't open default CD-ROM: "));
  }
  audio->playCdTrack(2, kLoop);
  EXPECT_EQ(listen(0.5).seconds(), 0);
}

}  // namespace
}  // namespace tarvelline
