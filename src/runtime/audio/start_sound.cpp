// The ways of playing a file, and the order in which they are tried.
#include "base/console.h"
#include "runtime/audio/audio.h"
#include "runtime/audio/chunk.h"
#include "runtime/mpeg/mpeg_audio.h"

namespace tarvelline {
namespace {

// Fixed names, so each new piece overwrites the last one written for a player.
constexpr char kPlayerFile[] = "tmp.mus";
constexpr char kMidiFile[] = "tmp.mid";
constexpr std::string_view kMidiSignature = "MThd";
constexpr std::string_view kAsfSignature = "\x30\x26\xB2\x75";

}  // namespace

// Tries the formats that the caller allows in a fixed order: Ogg, wave, MP3, then MIDI. The result
// names the one that fitted.
SoundFormat Audio::startSound(const std::string& name, SoundFormat formats, Repeat repeat, int channel) {
  const std::optional<AudioSpec>& spec = device.audioSpec();
  if (!spec) return kSoundMissing;
  auto resource = readResource(*reader, name);
  if (!resource) return kSoundMissing;
  Bytes& file = resource->bytes;
  if (file.empty()) return kSoundUnplayable;

  // A file that is not Ogg Vorbis is handed back untouched, so the attempts below still have its
  // bytes.
  if (auto decoder = hasAny(formats, kSoundOgg | kSoundOggStream) ? OggDecoder::open(file) : nullptr) {
    if (hasAny(formats, kSoundOgg)) {
      // The decoder owns the bytes by now, so no later format could be tried.
      if (auto samples = decodeOggChunk(*decoder, *spec)) startChunk(std::move(*samples), formats, repeat, channel);
      return kSoundOgg;
    }
    // The old music must be gone before the new is made. In a plain assignment its destructor
    // would run last, and could unhook the music just started.
    music.reset();
    music = playOggStream(std::move(decoder), *spec, volumes.musicVolume);
    return kSoundOggStream;
  }
  if (auto samples = hasAny(formats, kSoundWave) ? decodeChunk(file, *spec) : std::nullopt) {
    startChunk(std::move(*samples), formats, repeat, channel);
    return kSoundWave;
  }
  // A player command comes first; the built-in decoder serves when there is none or it fails.
  if (hasAny(formats, kSoundMp3) && (startPlayerCommand(file, repeat) || startMp3(file, *spec))) return kSoundMp3;
  // Must come before MIDI, since a MIDI command is handed a file without a look at its signature.
  if (asText(file).starts_with(kAsfSignature)) return kSoundUnplayable;
  return hasAny(formats, kSoundMidi) && startMidi(file, repeat) ? kSoundMidi : kSoundUnplayable;
}

// With kSoundLoadOnly the chunk is left in its channel, ready but not started.
void Audio::startChunk(Bytes samples, SoundFormat formats, Repeat repeat, int channel) {
  channels.installChunk(channel, std::move(samples), volumeOf(channel));
  if (!hasAny(formats, kSoundLoadOnly)) channels.play(channel, repeat);
}

bool Audio::startPlayerCommand(ByteView file, Repeat repeat) {
  if (playerCommand.empty()) return false;
  if (!folder.replaceWhole(kPlayerFile, file)) {
    printError("can't open temporaly Music file %s\n", kPlayerFile);
    return false;
  }
  const std::string path = folder.pathOf(kPlayerFile);
  // From here on the old music is lost, even if the new file fails to load.
  music.reset();
  music = playMusicFile(path, playerCommand, repeat);
  if (!music) printError("can't load Music file %s\n", path.c_str());
  return music != nullptr;
}

bool Audio::startMp3(ByteView file, const AudioSpec& spec) {
  // Opened before the old music is dropped, so that a file without sound leaves that playing.
  auto player = MpegPlayer::open(tidyMpegAudio(file));
  if (!player || !player->hasSound()) return false;
  music.reset();
  music = playMp3(std::move(player), spec, volumes.musicVolume);
  return true;
}

bool Audio::startMidi(ByteView file, Repeat repeat) {
  if (!folder.replaceWhole(kMidiFile, file)) {
    printError("can't open temporaly MIDI file %s\n", kMidiFile);
    return false;
  }
  // The mixer's synthesizer would accept any file, and complain later.
  if (midiCommand.empty() && !asText(file).starts_with(kMidiSignature)) return false;
  music.reset();
  // The percentage goes onto the mixer's scale as it is.
  Mix_VolumeMusic(std::max(volumes.musicVolume, 0));
  music = playMusicFile(folder.pathOf(kMidiFile), midiCommand, repeat);
  // Set only on success; a failed start leaves the recorded track as it was.
  if (music) current.cdTrack = SoundState::kMidiTrack;
  return music != nullptr;
}

}  // namespace tarvelline
