/*
 * Checks background music in each form it can take: wave, Ogg, MP3, MIDI and external players. The
 * tests compare what the listener hears with what state reports, since the state decides what a
 * saved game starts again. Ends of pieces are noticed when the Audio is polled, which listen does
 * after every buffer; a test that waits on the listener alone leaves an end pending on purpose.
 */
#include "audio_fixture.h"
#include "base/console.h"
#include "support/console_capture.h"

namespace tarvelline {
namespace {

using enum Repeat;
using BackgroundMusic = AudioFixture;

struct Piece {
  const char* name;
  double hertz;
};
// One piece per format, each with its own pitch, so that the tone alone tells which is playing.
constexpr Piece kPieces[] = {{"220.wav", 220}, {"440.ogg", 440}, {"660.mp3", 660}};

TEST_F(BackgroundMusic, LoopsUntilItIsStopped) {
  for (const Piece piece : kPieces) {
    audio->playMusic(piece.name, kLoop, true);
    EXPECT_GT(listen(3).secondsOf(piece.hertz), 1.7) << piece.name;
    EXPECT_EQ(audio->state().musicFileName, piece.name);
    // An empty name starts nothing and stops what plays.
    audio->playMusic("", kOnce, false);
    EXPECT_EQ(listenAfresh(0.7).seconds(), 0) << piece.name;
    EXPECT_EQ(audio->state(), SoundState{});
  }
}

TEST_F(BackgroundMusic, StartsAtTheMusicVolumeAndOnlyMp3FollowsAChange) {
  for (const Piece piece : kPieces) {
    // Needed in each round, because the round before left the volume at the bottom of the scale.
    audio->setMusicVolume(50);
    listener->take();
    audio->playMusic(piece.name, kOnce, false);
    EXPECT_NEAR(listen(1).loudness(), 0.5, 0.05) << piece.name;
    {
      // The pause makes sure that the change comes before any of the piece is heard. For the MP3,
      // -5 counts as 0 and silences it, while the wave and the Ogg stay at the 0.5 they started
      // with.
      const MixerPause pause;
      audio->playMusic(piece.name, kOnce, false);
      audio->setMusicVolume(-5);
    }
    EXPECT_NEAR(listen(1).loudness(), piece.hertz == 660 ? 0 : 0.5, 0.05) << piece.name;
  }
}

TEST_F(BackgroundMusic, AnEndCountsOnceAndOnlyForTheMusicThatEnded) {
  for (const Repeat repeat : {kOnce, kLoop}) {
    audio->playMusic("440.ogg", repeat, false);
    listener->waitSeconds(1.5);  // long dry, and nobody has asked
    listener->take();
    audio->playMusic("660.mp3", kOnce, false);
    // The end of the first piece is still pending when this poll comes. If it were taken for the
    // end of the MP3, the MP3 would be cut off; if the old loop were still in force, something
    // would start again.
    audio->poll();
    EXPECT_NEAR(listen(1.5).seconds(), 0.5, 0.025);
    EXPECT_EQ(audio->state(), SoundState{});
  }
}

TEST_F(BackgroundMusic, ALoopWithNothingInItIsGivenUp) {
  Bytes headersOnly = testMedia("440hz-48k-stereo.ogg");
  size_t page = 0;
  // Each search begins one byte past the last page start, so two steps reach the third page.
  // Cutting there leaves the first two pages and no sound.
  for (int i = 0; i < 2; ++i) page = asText(headersOnly).find("OggS", page + 1);
  headersOnly.resize(page);
  folder.write("empty.ogg", headersOnly);
  // Shows that the file opens as a stream, so it is the lack of sound that ends the loop below and
  // not a failure to open.
  ASSERT_EQ(audio->startSound("empty.ogg", kSoundOggStream, kOnce, 0), kSoundOggStream);
  audio->playMusic("empty.ogg", kLoop, true);
  listen(0.3);
  EXPECT_EQ(audio->state().musicFileName, "");
}

TEST_F(BackgroundMusic, Mp3IsFoundAmongRubbish) {
  Bytes file = testMedia("660hz-48k-stereo.mp3");
  // An MPEG frame header begins with eleven set bits, so every byte of this padding looks like the
  // possible start of a frame.
  file.insert(file.begin(), 700, 0xFF);
  file.resize(file.size() + 300, 0xFF);
  folder.write("wrapped.mp3", file);
  audio->playMusic("wrapped.mp3", kOnce, false);
  EXPECT_NEAR(listen(1).secondsOf(660), 0.5, 0.03);
}

TEST_F(BackgroundMusic, DamagedFilesNeitherCrashNorHang) {
  folder.write("22k.mp3", testMedia("660hz-22k-mono.mp3"));
  folder.write("chained.ogg", testMedia("440-880-1320hz-mixed-chained.ogg"));
  for (const char* name : {"220.wav", "440.ogg", "chained.ogg", "660.mp3", "22k.mp3"}) {
    for (unsigned seed = 0; seed < 20; ++seed) {
      // The damage is done to the intact file each time and does not pile up. Of the seeds, every
      // third confines it to the first 64 bytes and every fourth cuts the file short; 0 and 12 do
      // both.
      folder.write("damaged", damaged(folder.readWhole(name).value(), seed));
      audio->playMusic("damaged", kLoop, false);
      audio->playCue("damaged");
      listen(0.5);
    }
  }
  // The last damaged file may still be looping. It is stopped first, so that the half second below
  // can come only from the intact MP3, which shows that the Audio still works.
  audio->restore({});
  listener->take();
  audio->playMusic("660.mp3", kOnce, false);
  EXPECT_NEAR(listen(1).seconds(), 0.5, 0.025);
}

TEST_F(BackgroundMusic, MidiPlaysOnceOrLoops) {
  audio->playMidi("a.mid", kOnce);
  EXPECT_EQ(audio->state(), (SoundState{.midiFileName = "a.mid", .cdTrack = SoundState::kMidiTrack}));
  // A volume of -1 changes nothing and only asks for the present one, on the mixer's scale of 0 to
  // 128.
  EXPECT_EQ(Mix_VolumeMusic(-1), 100);
  EXPECT_NEAR(listen(3).secondsOf(440), 0.5, 0.2);

  audio->playMusic("a.mid", kLoop, false);
  EXPECT_GT(listen(6).secondsOf(440), 0.9);
  audio->stopMusic();
  EXPECT_EQ(listenAfresh(3).seconds(), 0);
  EXPECT_EQ(audio->state(), SoundState{});
}

TEST_F(BackgroundMusic, WhatIsNotMidiIsReported) {
  folder.write("asf", "\x30\x26\xB2\x75 and so on");
  EXPECT_EQ(errorsOf([&] { audio->playMidi("asf", kLoop); }), "can't play MIDI file asf\n");
  EXPECT_FALSE(folder.has("tmp.mid"));
  EXPECT_EQ(errorsOf([&] { audio->playMidi("440.ogg", kLoop); }), "can't play MIDI file 440.ogg\n");

  std::remove(folder.pathOf("tmp.mid").c_str());
  // Writing a file below it makes tmp.mid a folder, which cannot be opened for writing as a file.
  folder.write("tmp.mid/in the way", "");
  EXPECT_EQ(errorsOf([&] { audio->playMidi("a.mid", kLoop); }),
            "can't open temporaly MIDI file tmp.mid\ncan't play MIDI file a.mid\n");
}

TEST_F(BackgroundMusic, ExternalPlayersGetOnlyTheTemporaryFile) {
  // The script writes its arguments one per line under a passing name and then renames the result
  // after its first argument. The file therefore appears only when it is complete, which is what
  // argumentsIn waits for.
  folder.write("player", "printf '%s\\n' \"$@\" >$0.part && mv $0.part $0.$1");
  const std::string command = "sh " + folder.pathOf("player");
  setenv("PLAYER_CMD", (command + " mp3").c_str(), 1);
  setenv("MUSIC_CMD", (command + " midi").c_str(), 1);
  // The commands are taken from the environment at the start, so the Audio must be built again.
  reopen();
  const auto argumentsIn = [&](const char* name) {
    for (int i = 0; i < 3000 && !folder.has(name); ++i) SDL_Delay(10);
    return folder.read(name);
  };

  // The dash, the space and the semicolon would change the command if the name ever reached the
  // shell or the player.
  folder.write("-x; y.mp3", folder.read("660.mp3"));
  audio->playMusic("-x; y.mp3", kOnce, false);
  EXPECT_EQ(argumentsIn("player.mp3"), "mp3\n" + folder.pathOf("tmp.mus") + "\n");
  EXPECT_EQ(folder.read("tmp.mus"), folder.read("660.mp3"));
  audio->playMidi("a.mid", kOnce);
  EXPECT_EQ(argumentsIn("player.midi"), "midi\n" + folder.pathOf("tmp.mid") + "\n");
  EXPECT_EQ(listen(0.3).seconds(), 0);
}

TEST_F(BackgroundMusic, Mp3PlaysHereWhenThePlayerCannotBeUsed) {
  setenv("PLAYER_CMD", " ", 1);
  reopen();
  audio->playMusic("660.mp3", kOnce, false);
  EXPECT_NEAR(listen(1).secondsOf(660), 0.5, 0.03);

  // This time the command exists, but the music cannot be copied to tmp.mus, where a folder
  // stands. The failure is reported and the MP3 plays through the mixer instead.
  setenv("PLAYER_CMD", "true", 1);
  reopen();
  folder.write("tmp.mus/in the way", "");
  EXPECT_EQ(errorsOf([&] { audio->playMusic("660.mp3", kOnce, false); }), "can't open temporaly Music file tmp.mus\n");
  EXPECT_NEAR(listen(1).secondsOf(660), 0.5, 0.03);
}

TEST_F(BackgroundMusic, ASavedStateStartsWhatLoopedAndAnEmptyOneStopsIt) {
  audio->playWave("220.wav", kLoop);
  audio->playMusic("660.mp3", kLoop, true);
  audio->playLoopBgm("440.ogg", "880.ogg");
  // Taken before the effect channel starts, whose loop is no part of the state.
  const SoundState saved = audio->state();
  audio->startSound("1100.wav", kSoundEffect, kLoop, 1);

  audio->restore({});
  EXPECT_EQ(audio->state(), SoundState{});
  EXPECT_NEAR(listenAfresh(1).loudness(), 1, 0.01) << "only the effect channel goes on";
  audio->stopChannel(1);

  volumes = {.musicVolume = 50, .seVolume = 50};
  audio->restore(saved);
  EXPECT_EQ(audio->state(), saved);
  const Recording heard = listen(3);
  // The intro is heard once more, so restoring begins the pair from its start and not from the
  // loop part.
  EXPECT_NEAR(heard.secondsOf(440), 0.5, 0.06);
  for (const double hertz : {220, 660, 880}) EXPECT_GT(heard.secondsOf(hertz), 1.5) << hertz;
}

TEST_F(BackgroundMusic, ASavedWaveOrMidiStartsAgainOnlyIfItLooped) {
  audio->restore({.waveFileName = "220.wav", .midiFileName = "a.mid"});
  EXPECT_EQ(listen(1).seconds(), 0);
  audio->restore({.midiFileName = "a.mid", .midiLoop = true});
  EXPECT_GT(listen(1).secondsOf(440), 0.3);
  EXPECT_EQ(audio->state().cdTrack, SoundState::kMidiTrack);
}

TEST_F(BackgroundMusic, TheProgramMayEndWhileItPlays) {
  // Each EXPECT_EXIT runs its statement in a child process, which opens a device of its own in
  // play. The parent's is closed first, as its audio thread would not exist in a forked child.
  close();
  const auto play = [&](const char* name) {
    reopen();
    std::atexit(SDL_Quit);
    audio->playLoopBgm("220.wav", "880.ogg");
    audio->playMusic(name, kLoop, false);
    listener->waitSeconds(0.1);
  };
  for (const char* name : {"220.wav", "440.ogg", "660.mp3", "a.mid"}) {
    // Here the program ends with the Audio still alive, and SDL_Quit runs from atexit while it
    // plays. In the next case close has already quit SDL, so the same handler runs a second time.
    EXPECT_EXIT((play(name), fatalError("mistake\n")), kFailureStatus, "mistake") << name;
    EXPECT_EXIT((play(name), close(), std::exit(0)), testing::ExitedWithCode(0), "") << name;
  }
}

}  // namespace
}  // namespace tarvelline
