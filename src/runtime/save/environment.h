// The player's own settings, which the file "envdata" keeps from run to run.
#pragma once

#include <string>

#include "base/game_folder.h"
#include "script/script_parser.h"

namespace tarvelline {

struct Environment {
  bool fullscreenMode = false;
  int textSpeedIndex = 1;
  bool onePageMode = false;
  std::string defaultFontName;
  Volumes volumes;
  bool readSkipMode = true;

  // These mean nothing here; they go back into the file as they came.
  bool envFlag1 = true;
  bool envFlag2 = true;
  std::string envText;
};

// The defaults, when there is no file.
Environment readEnvironment(const GameFolder& folder);
void writeEnvironment(const GameFolder& folder, const Environment& environment);

}  // namespace tarvelline
