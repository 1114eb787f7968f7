#include <cstdio>

#include "base/console.h"
#include "runtime/options.h"
#include "runtime/tarvelline_label.h"

int main(int argc, char** argv) {
  using namespace tarvelline;

  // Keeps messages in order with those on the error stream when both go to one file.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  printBanner();

  const CommandLine commandLine = parseCommandLine({argv + 1, argv + argc});
  if (commandLine.exitStatus) return *commandLine.exitStatus;

  SdlClock clock;
  TarvellineLabel game(commandLine.options, clock);
  if (!game.startUp()) return kExitFailure;
  game.runEventLoop();
  return game.exitStatus();
}
