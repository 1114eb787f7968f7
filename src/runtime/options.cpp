/*
 * Turns the command line into an Options value, or into an exit status after a message. Arguments
 * are read from left to right and looked up in two tables, one of plain switches and one of
 * options that take the following argument. A new option needs a row in one of them and a line in
 * the usage text, which is kept separately.
 */
#include "runtime/options.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "base/console.h"
#include "base/strings.h"

namespace tarvelline {
namespace {

constexpr const char* kUsage =
    "Usage: tarvelline [option ...]\n"
    "      --cdaudio\t\tuse CD audio if available\n"
    "      --cdnumber no\tchoose the CD-ROM drive number\n"
    "  -f, --font file\tset a TTF font file\n"
    "      --registry file\tset a registry file\n"
    "      --dll file\tset a dll file\n"
    "  -r, --root path\tset the root path to the archives\n"
    "      --fullscreen\tstart in fullscreen mode\n"
    "      --window\t\tstart in window mode\n"
    "      --force-button-shortcut\tignore useescspc and getenter command\n"
    "      --enable-wheeldown-advance\tadvance the text on mouse wheeldown event\n"
    "      --disable-rescale\tdo not rescale the images in the archives when compiled with -DPDA\n"
    "      --edit\t\tenable editing the volumes and the variables when 'z' is pressed\n"
    "      --key-exe file\tset a file (*.EXE) that includes a key table\n"
    "  -h, --help\t\tshow this help and exit\n"
    "  -v, --version\t\tshow the version information and exit\n";

constexpr const char* kVersionInformation = "An interpreter for visual-novel scripts, on SDL 1.2.\n";

struct Switch {
  std::string_view name;
  bool Options::*flag;
};

// A switch sets its flag and none clears one, so --fullscreen with --window leaves both set.
constexpr Switch kSwitches[] = {
    {"--cdaudio", &Options::cdAudioOn},
    {"--fullscreen", &Options::fullscreenMode},
    {"--window", &Options::windowMode},
    {"--force-button-shortcut", &Options::forceButtonShortcut},
    {"--enable-wheeldown-advance", &Options::wheelDownAdvance},
    {"--disable-rescale", &Options::disableRescale},
    {"--edit", &Options::editEnabled},
};

struct ValueOption {
  std::string_view name;
  void (*store)(Options&, const std::string&);
};

// The field is a template argument, so each use is a plain function that fits the store pointer.
template <std::string Options::*field>
void storeText(Options& options, const std::string& value) {
  options.*field = value;
}
void storeRoot(Options& options, const std::string& value) { options.rootPath = value + '/'; }
void storeCdNumber(Options& options, const std::string& value) { options.cdNumber = leadingInt(value); }

constexpr ValueOption kValueOptions[] = {
    {"--cdnumber", storeCdNumber},
    {"-f", storeText<&Options::fontOption>},
    {"--font", storeText<&Options::fontOption>},
    {"--registry", storeText<&Options::registryFile>},
    {"--dll", storeText<&Options::dllFile>},
    {"-r", storeRoot},
    {"--root", storeRoot},
    {"--key-exe", storeText<&Options::keyExeFile>},
};

// Serves both tables, as their rows share a member called name. The whole name must match, so
// --font=file gives null.
template <typename Row, size_t size>
const Row* findOption(const Row (&rows)[size], std::string_view name) {
  const Row* row = std::ranges::find(rows, name, &Row::name);
  return row == std::end(rows) ? nullptr : row;
}

CommandLine answerWith(const char* text) {
  std::fputs(text, stdout);
  return {.exitStatus = 0};
}

}  // namespace

// One number holds both halves of the language version: 205 would print as 2.05.
void printBanner() {
  std::printf("Tarvelline version %s(%d.%02d)\n", "20060826", kLanguageVersion / 100, kLanguageVersion % 100);
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    // A word without a dash also gets the usage text, and the options read before it are dropped.
    if (!name.starts_with('-') || name == "-h" || name == "--help") return answerWith(kUsage);
    if (name == "-v" || name == "--version") return answerWith(kVersionInformation);

    if (const Switch* found = findOption(kSwitches, name)) {
      options.*found->flag = true;
    } else if (const ValueOption* option = findOption(kValueOptions, name)) {
      // Takes the next argument whatever it looks like, so -f -h stores -h as the font. Moving i
      // here keeps the loop from reading the value as an option.
      if (++i == arguments.size()) {
        printError(" option %s needs a value\n", name.c_str());
        return {.exitStatus = kExitFailure};
      }
      option->store(options, arguments[i]);
    } else {
      // Not fatal: reading goes on, and a word meant as the value of this option is then judged as
      // an argument by itself.
      std::printf(" unknown option %s\n", name.c_str());
    }
  }
  return {options};
}

}  // namespace tarvelline
