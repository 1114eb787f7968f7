// The command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarvelline {

// 2.75: the version of the script language, as getversion reports it.
inline constexpr int kLanguageVersion = 275;

struct Options {
  std::string rootPath;  // empty, or ending in '/'
  std::string fontOption;
  std::string registryFile = "registry.txt";
  std::string dllFile = "dll.txt";
  std::string keyExeFile;
  int cdNumber = 0;
  bool cdAudioOn = false;
  bool fullscreenMode = false;
  bool windowMode = false;
  bool forceButtonShortcut = false;
  bool wheelDownAdvance = false;
  bool disableRescale = false;
  bool editEnabled = false;
};

struct CommandLine {
  Options options;
  std::optional<int> exitStatus;  // set when all has been said and no game is to be played
};

void printBanner();
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

}  // namespace tarvelline
