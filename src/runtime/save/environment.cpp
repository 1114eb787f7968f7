#include "runtime/save/environment.h"

#include "base/console.h"
#include "base/numbers.h"
#include "base/sjis.h"
#include "script/save_buffer.h"

namespace tarvelline {
namespace {

constexpr const char* kFileName = "envdata";
// The name that the settings give the default font until a game names another with defaultfont.
constexpr std::string_view kDefaultFontName = "ＭＳ ゴシック";

// The file holds how far a volume is turned down, so that one which ends early leaves it full.
int complementOf(int percent) { return wrapped(int64_t{100} - percent); }

Environment decode(ByteView file) {
  SaveReader in(file);
  Environment environment;
  environment.fullscreenMode = in.getInt32() == 1;
  environment.envFlag1 = in.getInt32() != 0;
  environment.textSpeedIndex = in.getInt32();
  environment.onePageMode = in.getInt32() == 1;
  environment.defaultFontName = in.getString();
  environment.envFlag2 = in.getInt32() != 0;
  environment.envText = in.getString();
  environment.volumes.voiceVolume = complementOf(in.getInt32());
  environment.volumes.seVolume = complementOf(in.getInt32());
  environment.volumes.musicVolume = complementOf(in.getInt32());
  environment.readSkipMode = in.getInt32() != 0;
  return environment;
}

}  // namespace

Environment readEnvironment(const GameFolder& folder) {
  const std::optional<Bytes> file = folder.readWhole(kFileName);
  Environment environment = file ? decode(*file) : Environment();
  if (environment.defaultFontName.empty()) environment.defaultFontName = sjisFromUtf8(kDefaultFontName);
  return environment;
}

void writeEnvironment(const GameFolder& folder, const Environment& environment) {
  SaveWriter out;
  out.putInt32(environment.fullscreenMode);
  out.putInt32(environment.envFlag1);
  out.putInt32(environment.textSpeedIndex);
  out.putInt32(environment.onePageMode);
  out.putString(environment.defaultFontName);
  out.putInt32(environment.envFlag2);
  out.putString(environment.envText);
  out.putInt32(complementOf(environment.volumes.voiceVolume));
  out.putInt32(complementOf(environment.volumes.seVolume));
  out.putInt32(complementOf(environment.volumes.musicVolume));
  out.putInt32(environment.readSkipMode);
  // Three fields that are always the same and never read.
  out.putInt32(0);
  out.putByte(0);
  out.putInt32(1000);

  // A game on a read-only disc is played all the same.
  if (!folder.replaceWhole(kFileName, out.bytes)) printError("can't write %s\n", kFileName);
}

}  // namespace tarvelline
