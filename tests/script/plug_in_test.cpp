/*
 * Packs a sound file with ZPK into an archive in the folder sub and checks that, after the spi
 * command, the script's reader returns the original bytes.
 */
#include <gtest/gtest.h>

#include "support/archive_packers.h"
#include "support/script_runner.h"

namespace tarvelline {
namespace {

TEST(PlugIn, UnpacksItsExtensionInTheArchivesOfTheScript) {
  const TempFolder game;
  game.write("sub/arc.kva", packArchive(ArchiveType::kKv3, {{"a.snd", pack(CompressionType::kZpk, asBytes("sound"))}}));
  ScriptRunner script(game, R"(kvadir "sub":kv3:spi "ZPKPLGIN.DLLポ|snd")");
  script.run();
  EXPECT_EQ(asText(readResource(*script.scriptHandler.reader, "a.snd").value().bytes), "sound");
}

}  // namespace
}  // namespace tarvelline
