#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "ratios.h"
#include "support/save_file_builder.h"
#include "support/script_runner.h"
#include "support/text_game.h"

namespace tarvelline {
namespace {

constexpr int kDone = 150;  // set by the scripts below when they are through

// A million rounds in the running game, from the start of the story to its last statement.
void arithmeticLoop(benchmark::State& state) {
  for (auto _ : state) {
    TestGame game;
    game.start(
        "for %0=1 to 1000000\nadd %1,%0*3 mod 7\nif %1>1000 sub %1,1000\nnext\n"
        "mov %150,1");
    while (game.num(kDone) == 0 && game.running()) game.runFor(1000);
    if (game.num(kDone) == 0 || game.num(1) != 1000) state.SkipWithError("the loop went wrong");
  }
}
BENCHMARK(arithmeticLoop)->Name("runtime/million-rounds")->Unit(benchmark::kMillisecond)->Iterations(1);

// Statements on numbers in the running game on the real clock, against the same rounds in the script engine alone:
// the difference is what the game's step costs for each statement.
constexpr int kRoundsPerRun = 100'000;
const std::string kRounds =
    "for %0=1 to " + std::to_string(kRoundsPerRun) + "\nadd %1,%0*3 mod 7\nif %1>1000 sub %1,1000\nnext\n";

void roundsInTheGame(benchmark::State& state) {
  TestGame setup;
  setup.folder.write("0.txt", "*define\ngame\n*start\n*again\n" + kRounds + "inc %150\ngoto *again\n");
  SdlClock clock;
  TarvellineLabel game(setup.options, clock);
  if (!game.startUp()) state.SkipWithError("the game did not start");
  const auto runs = [&game] { return game.scriptHandler.variable(kDone).num; };
  for (auto _ : state) {
    const int before = runs();
    while (runs() == before && game.running()) game.runOnce();
  }
}
BENCHMARK(roundsInTheGame)->Name("runtime/statements")->Unit(benchmark::kMillisecond);

void roundsInTheEngine(benchmark::State& state) {
  PlayedScript script("for %7=0 to 1 step 0\nend\n" + kRounds + "next\n");
  for (auto _ : state) script.run();
}
BENCHMARK(roundsInTheEngine)->Name("runtime/statements/engine-alone")->Unit(benchmark::kMillisecond);

const RatioLimit kStepCost("runtime/statements", "runtime/statements/engine-alone", 1.2);

// Skip mode through pages of four full lines, each ending in a new page.
void skipPages(benchmark::State& state) {
  constexpr int kPages = 200;
  for (auto _ : state) {
    state.PauseTiming();
    TextGame game;
    game.tell("@\nfor %0=1 to " + std::to_string(kPages) +
              "\nあいうえおかきく\nあいうえおかきく\nあいうえおかきく\nあいうえおかきく\\\nnext\nmov %150,1");
    state.ResumeTiming();
    game.type(SDLK_s);
    while (game.num(kDone) == 0 && game.running()) game.runFor(1000);
    if (game.num(kDone) == 0) state.SkipWithError("the pages were not all skipped");
  }
  state.SetItemsProcessed(state.iterations() * kPages);
}
BENCHMARK(skipPages)->Name("runtime/skip-pages")->Unit(benchmark::kMillisecond);

// The real clock: a game that waits for a click, watched for a fifth of a second.
constexpr int kWatchedTime = 200;

double processSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void clickWait(benchmark::State& state) {
  TestGame setup;
  setup.folder.write("0.txt", "*define\ngame\n*start\nclick\nend\n");
  SdlClock clock;
  TarvellineLabel game(setup.options, clock);
  if (!game.startUp()) state.SkipWithError("the game did not start");
  for (auto _ : state) {
    const Ticks start = clock.ticks();
    while (ticksBetween(start, clock.ticks()) < kWatchedTime) game.runOnce();
  }
}
BENCHMARK(clickWait)->Name("runtime/click-wait")->Unit(benchmark::kMillisecond)->Iterations(5);

// Burns one hundredth of the watched time.
void onePercentOfTheWait(benchmark::State& state) {
  for (auto _ : state) {
    const double start = processSeconds();
    while (processSeconds() - start < kWatchedTime * 1e-5) continue;
  }
}
BENCHMARK(onePercentOfTheWait)->Name("runtime/click-wait/one-percent")->Unit(benchmark::kMillisecond)->Iterations(5);

const RatioLimit kIdleWait("runtime/click-wait", "runtime/click-wait/one-percent", 1);

// Loading a saved game of many levels that return into a line of a thousand nested conditions and to the end of a
// routine of ten thousand lines, against as many levels that return into a line of one condition and to the end of a
// routine of ten lines, in the same script. Were a line read, or a routine looked back through for the last '~', once
// for each level, the first would grow with their length.
constexpr int kSavedLevels = 200'000;

std::string routine(std::string_view label, std::string_view statement, int count, std::string_view separator) {
  std::string text(1, '*');
  text.append(label).append("\n");
  for (int i = 0; i < count; ++i) text.append(statement).append(separator);
  return text.append("mov %1,1\nreturn\n");
}

void loadLevels(benchmark::State& state, std::string_view line, std::string_view lines) {
  TextGame game;
  game.tell("*again\nclick\nloadgame 1\ngoto *again", "",
            routine("nested", "if %0==0", 1000, " ") + routine("flat", "if %0==0", 1, " ") +
                routine("long", "mov %2,1", 10'000, "\n") + routine("short", "mov %2,1", 10, "\n"));

  const std::string_view text = game.app->scriptHandler.scriptText();
  const auto inRoutine = [text](std::string_view label, std::string_view what) {
    const size_t routineStart = text.find(std::string(1, '*').append(label).append("\n"));
    return static_cast<int>(text.find(what, routineStart));
  };
  std::vector<Stored> stack{kSavedLevels};
  stack.insert(stack.end(), kSavedLevels / 2, inRoutine(line, "mov %1,1"));
  stack.insert(stack.end(), kSavedLevels / 2, inRoutine(lines, "\nmov %1,1"));
  const char* resumed = text.data() + text.find("goto *again");
  SaveFileBuilder save(203);
  save.set("stack", stack).set("position", {game.app->scriptHandler.lineNumberOf(resumed), 0});
  game.folder.write("save1.dat", save.file());

  for (auto _ : state) game.click();
  if (game.app->nestStack.size() != kSavedLevels) state.SkipWithError("the file was not loaded");
}
BENCHMARK_CAPTURE(loadLevels, long, "nested", "long")->Name("save/load-levels/long")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadLevels, short, "flat", "short")->Name("save/load-levels/short")->Unit(benchmark::kMillisecond);

const RatioLimit kLoadCost("save/load-levels/long", "save/load-levels/short", 1.5);

}  // namespace
}  // namespace tarvelline
