/*
 * Checks how the command line becomes either a set of options to play with or an exit status with
 * a printed text. Each test hands parseCommandLine() a list of arguments without the program's
 * name, and compares the resulting CommandLine and, where it matters, the captured output or
 * errors.
 */
#include "runtime/options.h"

#include <gtest/gtest.h>

#include "base/console.h"
#include "support/console_capture.h"

namespace tarvelline {
namespace {

TEST(Banner, NamesTheVersions) { EXPECT_EQ(outputOf(printBanner), "Tarvelline version 20060826(2.75)\n"); }

TEST(CommandLine, StoresItsOptionsTheLastOneWinning) {
  struct Case {
    std::vector<std::string> arguments;
    Options expected;
  };
  // An option takes the next argument as its value, whatever it looks like: the first -f swallows
  // --edit, so editing stays off. The root path gets a slash appended even after "b/". A number is
  // read as far as its digits go, so "2x" gives 2, and "two" leaves the default. Contradictory
  // switches such as --fullscreen and --window are both stored.
  const Case cases[] = {
      {{}, {}},
      {{"--root", "a", "-r", "b/"}, {.rootPath = "b//"}},
      {{"-f", "--edit", "--font", "x.ttf", "-f", "y.ttf"}, {.fontOption = "y.ttf"}},
      {{"--registry", "r.txt", "--dll", "-"}, {.registryFile = "r.txt", .dllFile = "-"}},
      {{"--key-exe", "game.exe", "--cdnumber", "2x"}, {.keyExeFile = "game.exe", .cdNumber = 2}},
      {{"--cdnumber", "two", "--cdaudio"}, {.cdAudioOn = true}},
      {{"--fullscreen", "--window", "--force-button-shortcut", "--enable-wheeldown-advance", "--disable-rescale",
        "--edit"},
       {.fullscreenMode = true,
        .windowMode = true,
        .forceButtonShortcut = true,
        .wheelDownAdvance = true,
        .disableRescale = true,
        .editEnabled = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const CommandLine line = parseCommandLine(c.arguments);
    ASSERT_FALSE(line.exitStatus);
    const Options& got = line.options;
    const Options& want = c.expected;
    EXPECT_EQ(got.rootPath, want.rootPath);
    EXPECT_EQ(got.fontOption, want.fontOption);
    EXPECT_EQ(got.registryFile, want.registryFile);
    EXPECT_EQ(got.dllFile, want.dllFile);
    EXPECT_EQ(got.keyExeFile, want.keyExeFile);
    EXPECT_EQ(got.cdNumber, want.cdNumber);
    // Both lists must name the flags in the same order, as they are compared by position.
    EXPECT_EQ(std::tie(got.cdAudioOn, got.fullscreenMode, got.windowMode, got.forceButtonShortcut, got.wheelDownAdvance,
                       got.disableRescale, got.editEnabled),
              std::tie(want.cdAudioOn, want.fullscreenMode, want.windowMode, want.forceButtonShortcut,
                       want.wheelDownAdvance, want.disableRescale, want.editEnabled));
  }
}

TEST(CommandLine, PassesOverWhatItDoesNotKnow) {
  CommandLine line;
  // "-help" is neither "-h" nor "--help", so it is reported like the misspelt option, and the walk
  // goes on to --edit.
  const std::string output = outputOf([&line] { line = parseCommandLine({"-help", "--fullcsreen", "--edit"}); });
  EXPECT_EQ(output, " unknown option -help\n unknown option --fullcsreen\n");
  EXPECT_FALSE(line.exitStatus);
  EXPECT_FALSE(line.options.fullscreenMode);
  EXPECT_TRUE(line.options.editEnabled);
}

TEST(CommandLine, AnswersHelpAndVersionAndAStrayNameWithoutPlaying) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"-h"}, {"--edit", "--help", "--nonsense"}, {"game.txt"}, {"-v"}, {"--version"}}) {
    CommandLine line;
    const std::string output = outputOf([&] { line = parseCommandLine(arguments); });
    EXPECT_EQ(line.exitStatus, 0) << arguments[0];
    // The first argument alone tells what to expect here, because no list with another first
    // argument asks for the version.
    const bool version = arguments[0] == "-v" || arguments[0] == "--version";
    EXPECT_EQ(output.starts_with("Usage: tarvelline [option ...]\n"), !version) << arguments[0];
    EXPECT_EQ(output.find("unknown"), std::string::npos) << "the walk stops there";
  }

  const std::string usage = outputOf([] { parseCommandLine({"-h"}); });
  EXPECT_NE(usage.find("\n      --fullscreen\tstart in fullscreen mode\n"), std::string::npos);
  EXPECT_NE(usage.find("\n  -v, --version\t\tshow the version information and exit\n"), std::string::npos);
}

TEST(CommandLine, RefusesAnOptionWithoutItsValue) {
  // The option stands last, so nothing is left to serve as its value. The complaint goes to the
  // error stream and repeats the spelling that was used, short or long.
  for (const char* option : {"-f", "--font", "--root", "-r", "--cdnumber", "--registry", "--dll", "--key-exe"}) {
    CommandLine line;
    const std::string errors = errorsOf([&] { line = parseCommandLine({"--edit", option}); });
    EXPECT_EQ(line.exitStatus, kExitFailure) << option;
    EXPECT_EQ(errors, std::string(" option ") + option + " needs a value\n");
  }
}

}  // namespace
}  // namespace tarvelline
