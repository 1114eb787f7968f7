#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "base/console.h"
#include "support/test_game.h"

namespace tarvelline {
namespace {

// Arguments missing, negative, huge, of the wrong type, and of every type at once.
constexpr std::string_view kArgumentLists[] = {
    "",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1",
    "2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647",
    "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"",
    "%0,$0,?0[0],*finish,#ffffff,\"x\",-2147483648,%4095,$4095,\":a;nothing.bmp\"",
};

// A reset or a definereset comes back here, and the second time the game ends: only a saved game outlives a
// definereset. A skip back lands on the cheap last line.
constexpr std::string_view kGuard = "savefileexist %0,1\nif %0 = 1 end\nsavegame 1\nmov %1,1\n";
constexpr int kStillRunning = 3;
// How the lines begin with which the program ends on a bad script.
constexpr std::string_view kFatalMessages[] = {" **** Script error, ", " *** Parse error at ", "Effect No. ",
                                               "can't find str alias for "};
// On the test clock.
constexpr int kPlayedTime = 4000;
constexpr int kBusyTime = 3;
constexpr int kClickInterval = 100;
// Only a program that no longer turns comes near this, however busy the machine.
constexpr auto kTimeToLive = std::chrono::minutes(5);

struct Case {
  std::string command;
  std::string_view arguments;
  bool inDefine;

  std::string describe() const { return (inDefine ? "define: " : "game: ") + command + " " + std::string(arguments); }
};

std::vector<Case> allCases() {
  std::vector<std::string> names;
  for (const auto& row : ScriptParser::generalCommands().rows) names.emplace_back(row.name);
  for (const auto& row : TarvellineLabel::commands().rows) names.emplace_back(row.name);
  std::vector<Case> cases;
  for (const std::string& name : names) {
    for (std::string_view arguments : kArgumentLists) {
      // In the define section, a definereset starts that section again, for ever.
      for (bool inDefine : {true, false}) {
        if (!inDefine || name != "definereset") cases.push_back({name, arguments, inDefine});
      }
    }
  }
  return cases;
}

// In a process of its own: the statement, then clicks and time, and at last the window is closed. A script that never
// waits (skip 0 goes round for ever) makes the test clock crawl, so the clicks stop after a few busy milliseconds; a
// program that no longer turns at all is ended from outside.
[[noreturn]] void play(const Case& one, const std::string& consoleFile) {
  const int console = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(console, STDOUT_FILENO);
  dup2(console, STDERR_FILENO);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // as the program keeps its two streams in order

  TestGame game;
  const std::string statement = one.command + " " + std::string(one.arguments) + "\n";
  const std::string story = std::string(kGuard) + (one.inDefine ? "" : statement) + "*finish\nend\n";
  game.start(story, one.inDefine ? statement : "");
  game.moveTo({320, 240});
  for (int ms = 0; ms < kPlayedTime && game.running() && game.busyTime() < kBusyTime; ++ms) {
    if (ms % kClickInterval == 0) game.click();
    game.runFor(1);
  }
  game.closeWindow();
  std::fflush(nullptr);
  _exit(game.running() ? kStillRunning : 0);
}

// True when a line of the console begins with one of the fatal messages.
bool saysWhyItEnded(std::string_view console) {
  const auto isFatal = [](std::string_view line) {
    return std::ranges::any_of(kFatalMessages, [&](std::string_view fatal) { return line.starts_with(fatal); });
  };
  while (!console.empty()) {
    const size_t end = console.find('\n');
    if (isFatal(console.substr(0, end))) return true;
    console.remove_prefix(end == std::string_view::npos ? console.size() : end + 1);
  }
  return false;
}

// Empty when the case ended well: it went on to the end, or it stopped on a line that says why.
std::string judge(int status, const std::string& console) {
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  const int code = WEXITSTATUS(status);
  if (console.find("Sanitizer") != std::string::npos || console.find("runtime error") != std::string::npos) {
    return "a sanitizer report";
  }
  if (code == 0) return {};
  if (code == kStillRunning) return "it was still running";
  if (code == (kExitFailure & 0xFF) && saysWhyItEnded(console)) return {};
  return "status " + std::to_string(code);
}

TEST(BadArguments, EndInAStatedErrorOrGoOn) {
  using Clock = std::chrono::steady_clock;
  const std::vector<Case> cases = allCases();
  const TempFolder consoles;
  const unsigned parallel = std::max(2u, std::thread::hardware_concurrency());
  struct Child {
    size_t index;
    Clock::time_point started;
  };
  std::map<pid_t, Child> running;
  std::vector<std::string> failures;

  const auto collect = [&](pid_t pid, const std::string& fault) {
    const size_t index = running.at(pid).index;
    running.erase(pid);
    if (!fault.empty()) {
      failures.push_back(cases[index].describe() + ": " + fault + "\n" + consoles.read(std::to_string(index)));
    }
  };
  for (size_t next = 0; next < cases.size() || !running.empty();) {
    if (next < cases.size() && running.size() < parallel) {
      const pid_t pid = fork();
      if (pid == 0) play(cases[next], consoles.pathOf(std::to_string(next)));
      running[pid] = {next++, Clock::now()};
      continue;
    }
    int status = 0;
    if (const pid_t pid = waitpid(-1, &status, WNOHANG); pid > 0) {
      collect(pid, judge(status, consoles.read(std::to_string(running.at(pid).index))));
      continue;
    }
    for (auto it = running.begin(); it != running.end(); ++it) {
      if (Clock::now() - it->second.started < kTimeToLive) continue;
      kill(it->first, SIGKILL);
      waitpid(it->first, &status, 0);
      collect(it->first, "it hung");
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::string first;
  for (const std::string& failure : failures) first += failure.substr(0, failure.find('\n') + 1);
  EXPECT_EQ(failures.size(), 0u) << "of " << cases.size() << " cases:\n"
                                 << first << "the first in full:\n"
                                 << (failures.empty() ? "" : failures.front());
}

}  // namespace
}  // namespace tarvelline
