/*
 * Checks sounds on the mixer's channels by what a listener hears: pitch, length, loudness and
 * side. Most tests write or reuse a file in the game folder, start it through the Audio, let
 * listen run the device and the polling together, and then measure the recording. Since the
 * recording keeps growing until it is taken, a test that changes something halfway uses
 * listenAfresh or take to drop what was heard before.
 */
#include <gmock/gmock.h>

#include "archive/kva_reader.h"
#include "audio_fixture.h"
#include "support/archive_packers.h"
#include "support/console_capture.h"

namespace tarvelline {
namespace {

using enum Repeat;
using Sounds = AudioFixture;

// Rewrites the sample count on the last page of an Ogg file, and that page's checksum.
Bytes announcing(Bytes ogg, uint64_t frames) {
  // The span runs from the last page's "OggS" to the end of the file. In an Ogg page header, bytes
  // 6 to 13 hold the position in samples and bytes 22 to 25 the checksum, both with the low byte
  // first.
  const auto page = std::span(ogg).subspan(asText(ogg).rfind("OggS"));
  for (int i = 0; i < 8; ++i) page[6 + i] = frames >> 8 * i;
  // The checksum is defined over the page with its own field set to zero, so the old value must go
  // before the sum is taken, and the new position must already be in place.
  std::fill_n(&page[22], 4, 0);
  uint32_t checksum = 0;
  // This is the Ogg form of CRC-32: it starts at zero, takes the high bit first and is not
  // inverted at the end. The more common reflected CRC-32 would give a page that decoders reject.
  for (const uint32_t byte : page) {
    checksum ^= byte << 24;
    for (int bit = 0; bit < 8; ++bit) checksum = checksum << 1 ^ (checksum >> 31 ? 0x04C11DB7 : 0);
  }
  for (int i = 0; i < 4; ++i) page[22 + i] = checksum >> 8 * i;
  return ogg;
}

TEST_F(Sounds, KeepPitchLengthAndLoudnessInEveryFormatAndAtEveryRate) {
  struct Case {
    Bytes file;
    SoundFormat format;
    double hertz;
    double seconds = 0.5;
  };
  // Some Ogg, AIFF, VOC and FLAC files are started as kSoundWave, so that format is not limited to
  // wave files. The expected return value is the format asked for, not the kind of file.
  const Case cases[] = {
      {toneWave({}), kSoundWave, 440},
      {toneWave({.rate = 48000}), kSoundWave, 440},
      {toneWave({.rate = 8000, .channels = 1, .bits = 8}), kSoundWave, 440},
      {toneWave({.rate = 96000, .channels = 6}), kSoundWave, 440},
      {testMedia("440hz-48k-stereo.ogg"), kSoundOgg, 440},
      {testMedia("440hz-48k-stereo.ogg"), kSoundWave, 440},
      {testMedia("440hz-48k-stereo.ogg"), kSoundOggStream, 440},
      {testMedia("880hz-22k-mono.ogg"), kSoundOgg, 880},
      {testMedia("880hz-22k-mono.ogg"), kSoundOggStream, 880},
      {testMedia("110hz-32k-surround.ogg"), kSoundOgg, 110},
      {testMedia("110hz-32k-surround.ogg"), kSoundOggStream, 110},
      {testMedia("660hz-48k-stereo.mp3"), kSoundMp3, 660},
      {testMedia("660hz-22k-mono.mp3"), kSoundMp3, 660},
      {testMedia("1000hz-48k-mono.aiff"), kSoundWave, 1000, 0.25},
      {testMedia("1000hz-22k-mono.voc"), kSoundWave, 1000, 0.25},
      {testMedia("1000hz-8k-mono.voc"), kSoundWave, 1000, 0.25},
      {testMedia("1000hz-8k-stereo.flac"), kSoundWave, 1000, 0.25},
  };
  for (const Case& c : cases) {
    // The trace is the index of the case in the array, counted from 0.
    SCOPED_TRACE(&c - cases);
    folder.write("sound", c.file);
    EXPECT_EQ(audio->startSound("sound", c.format, kOnce, 1), c.format);
    const Recording heard = listen(1);
    EXPECT_NEAR(heard.pitch(), c.hertz, c.hertz * 0.025);
    // MP3 comes in whole frames, 24 ms each at 48000 Hz, so its length cannot be held to the 5 ms
    // allowed for the others.
    EXPECT_NEAR(heard.seconds(), c.seconds, c.format == kSoundMp3 ? 0.025 : 0.005);
    EXPECT_NEAR(heard.loudness(), 1, 0.08);
    EXPECT_NEAR(Recording{heard.right}.loudness(), 1, 0.08);
  }
}

// Each stream lasts a quarter of a second, and each has a tone of its own.
TEST_F(Sounds, OfAChainedOggPlayEachStreamInTurnWhateverItsRateAndChannels) {
  struct Chain {
    const char* file;
    std::vector<double> tones;
  };
  // Each entry starts the same file by another route. They run one after another on the same
  // Audio, and each plays once, so the 1.5 seconds of listening also let it run out before the
  // next.
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"wave", [&] { audio->playWave("chained.ogg", kOnce); }},
      {"dwave", [&] { audio->startSound("chained.ogg", kSoundEffect, kOnce, 1); }},
      {"as the mixer's", [&] { audio->startSound("chained.ogg", kSoundWave, kOnce, 1); }},
      {"bgmonce", [&] { audio->playMusic("chained.ogg", kOnce, false); }},
  };
  for (const Chain& chain :
       {Chain{"440-880hz-22k-chained.ogg", {440, 880}}, {"440-880-1320hz-mixed-chained.ogg", {440, 880, 1320}}}) {
    SCOPED_TRACE(chain.file);
    folder.write("chained.ogg", testMedia(chain.file));
    for (const auto& [way, start] : ways) {
      start();
      const Recording heard = listen(1.5);
      for (const double hertz : chain.tones) EXPECT_NEAR(heard.secondsOf(hertz), 0.25, 0.03) << way << " " << hertz;
    }

    // However long the restarts take, each round of bgm plays the whole chain.
    audio->playMusic("chained.ogg", kLoop, true);
    Recording heard;
    // The longer chain lasts 0.75 seconds, so 1.6 seconds of sound hold two full rounds and each
    // tone is heard for about 0.5 seconds. Silence between rounds does not count towards the 1.6,
    // and the 30 turns keep a loop that has stopped from hanging the test.
    for (int i = 0; i < 30 && heard.seconds() < 1.6; ++i)
      std::ranges::copy(listen(0.5).left, back_inserter(heard.left));
    for (const double hertz : chain.tones) EXPECT_GT(heard.secondsOf(hertz), 0.45) << "bgm " << hertz;
    audio->stopMusic();
    listener->take();
  }
}

// Each of the six carries its own tone, and each tone goes to the side of its speaker.
TEST_F(Sounds, OfASurroundOggKeepTheirSides) {
  folder.write("speakers.ogg", testMedia("speakers-22k-5.1.ogg"));
  struct Side {
    std::vector<double> heard;
    std::vector<double> unheard;
  };
  // The 1000 Hz tone is expected on both sides. The other four belong to one side each and must be
  // wholly absent from the other, hence the exact zero below.
  const Side left{{300, 1000, 1500}, {600, 2100}};
  const Side right{{600, 1000, 2100}, {300, 1500}};
  for (const SoundFormat format : {kSoundOgg, kSoundOggStream}) {
    SCOPED_TRACE(format);
    audio->startSound("speakers.ogg", format, kOnce, 1);
    const Recording heard = listen(1);
    for (const auto& [samples, side] : {std::pair{heard.left, left}, {heard.right, right}}) {
      const Recording recording{samples};
      for (const double hertz : side.heard) EXPECT_NEAR(recording.secondsOf(hertz), 0.5, 0.03) << hertz;
      for (const double hertz : side.unheard) EXPECT_EQ(recording.secondsOf(hertz), 0) << hertz;
    }
  }
}

TEST_F(Sounds, InTheDevicesFormatComeOutSampleForSample) {
  constexpr size_t kHeaderBytes = 44;
  Bytes wave = toneWave({.seconds = 0.2});
  std::vector<int16_t> left;
  // After the 44 header bytes each frame takes 4 bytes: the left sample, low byte first, and then
  // the right one. The left samples are kept for comparison and the right ones silenced, so a leak
  // between the sides would show.
  for (size_t at = kHeaderBytes; at < wave.size(); at += 4) {
    left.push_back(static_cast<int16_t>(wave[at] | wave[at + 1] << 8));
    wave[at + 2] = wave[at + 3] = 0;
  }
  folder.write("left.wav", wave);
  audio->playCue("left.wav");
  const Recording heard = listen(0.5);
  // The recording may have silence before and after the cue, so the samples are searched for as
  // one unbroken run. A single one altered by scaling or resampling would make the search fail.
  EXPECT_NE(std::search(heard.left.begin(), heard.left.end(), left.begin(), left.end()), heard.left.end());
  EXPECT_THAT(heard.right, testing::Each(0));
}

TEST_F(Sounds, ComeFromTheArchivesOfWhicheverReaderIsCurrent) {
  folder.write("arc.kva", packArchive(ArchiveType::kKva, {{"se/a.wav", toneWave({}), CompressionType::kZpk},
                                                          {"bgm/b.mp3", testMedia("660hz-22k-mono.mp3")}}));
  // The Audio was built before this assignment and is not reopened, so it has to look up the
  // reader anew rather than keep the one it started with.
  reader = std::make_unique<KvaReader>(folder, std::nullopt);
  ASSERT_TRUE(reader->openArchive("", ArchiveType::kKva));
  audio->playWave("se/a.wav", kOnce);
  EXPECT_NEAR(listen(1).secondsOf(440), 0.5, 0.03);
  // The archive entry is named with a slash and asked for with a backslash; both must lead to the
  // same file.
  audio->playMusic("bgm\\b.mp3", kOnce, false);
  EXPECT_NEAR(listen(1).secondsOf(660), 0.5, 0.03);
}

TEST_F(Sounds, ThatCannotBePlayedLeaveTheChannelAlone) {
  folder.write("text", "neither this nor that");
  folder.write("slow.wav", toneWave({.rate = 2}));
  folder.write("hollow.wav", toneWave({.channels = 0}));
  // Both Ogg files hold half a second of sound but announce far more: 2 to the 32nd samples here,
  // one more than 32 bits can count, and 79,380,000 in the next, an hour at 22050 Hz.
  folder.write("endless.ogg", announcing(testMedia("880hz-22k-mono.ogg"), uint64_t{1} << 32));
  folder.write("hour.ogg", announcing(testMedia("880hz-22k-mono.ogg"), 22050 * 3600));
  // This loop occupies channel 3 throughout. If one of the failing requests stopped or replaced
  // it, the 220 Hz tone at the end would be missing.
  audio->startSound("220.wav", kSoundEffect, kLoop, 3);

  EXPECT_EQ(audio->startSound("missing", kSoundEffect, kOnce, 3), kSoundMissing);
  for (const char* name : {"text", "slow.wav", "hollow.wav", "660.mp3"})
    EXPECT_EQ(audio->startSound(name, kSoundEffect, kOnce, 3), kSoundUnplayable) << name;
  // These are still reported as Ogg, unlike the files above, although they do not take over the
  // channel either.
  for (const char* name : {"endless.ogg", "hour.ogg"})
    EXPECT_EQ(audio->startSound(name, kSoundEffect, kOnce, 3), kSoundOgg) << name;
  EXPECT_GT(listenAfresh(1).secondsOf(220), 0.9);
}

TEST_F(Sounds, AShortOggIsFilledUpWithSilence) {
  // At 22050 Hz the announced 22050 samples are one second, while the file holds only half of
  // that. Each round of the loop is then half tone and half silence.
  folder.write("short.ogg", announcing(testMedia("880hz-22k-mono.ogg"), 22050));
  audio->startSound("short.ogg", kSoundEffect, kLoop, 1);
  const Recording heard = listenAfresh(8);
  // This is the share of the recording that sounds: the sounding seconds in samples, divided by
  // all samples heard. Eight seconds cover several rounds, so a round cut off at the end weighs
  // little.
  EXPECT_NEAR(heard.seconds() * 44100 / heard.left.size(), 0.5, 0.08);
  EXPECT_NEAR(heard.pitch(), 880, 20);
}

TEST_F(Sounds, ANewOneOnABusyChannelPlaysToItsEnd) {
  {
    // With the mixer halted, all 201 requests come before it can play one buffer. The 200 replaced
    // sounds must not be heard, nor may their ends be taken for the end of the last one.
    const MixerPause pause;
    for (int i = 0; i < 200; ++i) audio->startSound("220.wav", kSoundEffect, kOnce, kVoiceChannel);
    audio->startSound("880.ogg", kSoundEffect, kOnce, kVoiceChannel);
    audio->poll();
    EXPECT_TRUE(audio->voiceSounding());
  }
  const Recording heard = listen(1);
  EXPECT_NEAR(heard.secondsOf(880), 0.5, 0.03);
  EXPECT_EQ(heard.secondsOf(220), 0);
  EXPECT_FALSE(audio->voiceSounding());
}

TEST_F(Sounds, ALoadedOneWaitsAndPlaysOnceForEachLoad) {
  audio->startSound("440.ogg", kSoundEffect | kSoundLoadOnly, kOnce, kVoiceChannel);
  EXPECT_EQ(listen(1).seconds(), 0);
  EXPECT_FALSE(audio->voiceSounding());

  audio->playLoaded(kVoiceChannel, kOnce);
  EXPECT_NEAR(listen(1).seconds(), 0.5, 0.01);
  // Playing uses up the load, so a second request without a new load gives silence.
  audio->playLoaded(kVoiceChannel, kOnce);
  EXPECT_EQ(listen(1).seconds(), 0);

  audio->startSound("440.ogg", kSoundEffect | kSoundLoadOnly, kOnce, kVoiceChannel);
  audio->playLoaded(kVoiceChannel, kLoop);
  EXPECT_GT(listen(2).seconds(), 1.9);
  EXPECT_TRUE(audio->voiceSounding());
  audio->stopChannel(kVoiceChannel);
  EXPECT_FALSE(audio->voiceSounding());
  EXPECT_EQ(listenAfresh(0.3).seconds(), 0);
}

TEST_F(Sounds, EachChannelStartsAtItsVolumeAndFollowsOnlyItsOwnCommand) {
  struct Case {
    int channel;
    double atStart;
    double afterChanges;
  };
  // The channels fall into groups: 0 follows the voice volume, 1 to 49 the effect volume, and 52
  // and 53 the effect volume too. Channel 50 starts at the effect volume and 51 at the music
  // volume, but neither follows a later change.
  for (const Case c : {Case{0, 0.8, 0.7},
                       {1, 0.6, 0.5},
                       {49, 0.6, 0.5},
                       {50, 0.6, 0.6},
                       {51, 0.4, 0.4},
                       {52, 0.6, 0.5},
                       {53, 0.6, 0.5}}) {
    // The setters write into this same object, so it is put back before each case; otherwise the
    // second would start at 70, 50 and 30.
    volumes = {.musicVolume = 40, .voiceVolume = 80, .seVolume = 60};
    audio->startSound("1100.wav", kSoundEffect, kLoop, c.channel);
    EXPECT_NEAR(listenAfresh(0.2).loudness(), c.atStart, 0.015) << c.channel;
    audio->setVoiceVolume(70);
    audio->setEffectVolume(50);
    audio->setMusicVolume(30);
    EXPECT_NEAR(listenAfresh(0.2).loudness(), c.afterChanges, 0.015) << c.channel;
    audio->stopChannel(c.channel);
  }
  EXPECT_EQ(std::tie(volumes.voiceVolume, volumes.seVolume, volumes.musicVolume), std::tuple(70, 50, 30));
}

TEST_F(Sounds, VolumesBeyondTheScaleStopAtItsEnds) {
  audio->startSound("1100.wav", kSoundEffect, kLoop, 7);
  // The two extremes would overflow 32 bits if the percentage were scaled before being limited.
  for (const auto& [percent, loudness] : {std::pair{-1, 0}, {INT32_MAX, 1}, {INT32_MIN, 0}}) {
    audio->setChannelVolume(7, percent);
    EXPECT_NEAR(listenAfresh(0.2).loudness(), loudness, 0.01) << percent;
  }
}

TEST_F(Sounds, TheLoopPartFollowsTheIntroAndOutlastsOtherMusic) {
  audio->playLoopBgm("220.wav", "880.ogg");
  audio->stopMusic();
  const Recording heard = listen(3);
  EXPECT_NEAR(heard.secondsOf(220), 0.5, 0.03);
  EXPECT_GT(heard.secondsOf(880), 2);
  // The two parts add up to the whole sounding time, so they neither overlap nor leave room for a
  // third sound.
  EXPECT_NEAR(heard.secondsOf(220) + heard.secondsOf(880), heard.seconds(), 0.06);

  audio->stopLoopBgm();
  EXPECT_EQ(listenAfresh(0.3).seconds(), 0);

  // A missing loop part does not hold back the intro, which plays once and is followed by silence.
  audio->playLoopBgm("220.wav", "missing");
  EXPECT_NEAR(listen(1).seconds(), 0.5, 0.01);
}

TEST_F(Sounds, StoppingOrReplacingTheIntroDoesNotStartTheLoopPart) {
  {
    // Nothing is mixed until the block ends, so the first intro is replaced and the second stopped
    // before either is heard. Were such an end taken for a natural one, 880 or 1100 Hz would
    // follow.
    const MixerPause pause;
    audio->playLoopBgm("220.wav", "880.ogg");
    audio->playLoopBgm("440.ogg", "1100.wav");
    audio->poll();
    audio->stopChannel(kLoopIntroChannel);
  }
  EXPECT_EQ(listen(1).seconds(), 0);
}

TEST_F(Sounds, TheDeviceIsAnnouncedAndWithoutOneEveryRequestIsSilent) {
  EXPECT_EQ(outputOf([&] { reopen(); }), "Audio: 44100 Hz 16 bit stereo\n");
  useBrokenSoundDevice();
  EXPECT_THAT(errorsOf([&] { reopen(); }), testing::HasSubstr("Couldn't open audio device!\n  reason: ["));

  // The file exists, but without a device the answer is the same as for a missing one.
  EXPECT_EQ(audio->startSound("220.wav", kSoundEffect, kLoop, kVoiceChannel), kSoundMissing);
  audio->playLoaded(kVoiceChannel, kLoop);
  EXPECT_FALSE(audio->voiceSounding());
  audio->playMusic("660.mp3", kLoop, true);
  audio->playLoopBgm("220.wav", "880.ogg");
  audio->setEffectVolume(10);
  audio->poll();
  audio->restore(audio->state());
  // The state still names the looping music, so a game saved without a device does not lose it.
  EXPECT_EQ(audio->state().musicFileName, "660.mp3");
}

}  // namespace
}  // namespace tarvelline
