#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "base/strings.h"
#include "ratios.h"
#include "support/script_runner.h"

namespace tarvelline {
namespace {

struct Size {
  int labels;
  int aliases;
  int linesBeforeLoop;
};

constexpr Size kTiny{1, 1, 0};
constexpr Size kTenth{2'000, 200, 500};
constexpr Size kHuge{20'000, 2'000, 5'000};  // 5 MB

// Each run after the first is a thousand rounds of the body. The names that it uses are defined last.
std::string scriptAround(const std::string& body, Size size) {
  constexpr int kLinesPerLabel = 8;
  const auto filler = [](int lines) {
    std::string text;
    while (lines-- > 0) text += "mov %9,%8+1 ;some other work\n";
    return text;
  };
  std::string source;
  for (int i = 1; i < size.aliases; ++i) source += formatText("numalias alias%d,%d:defsub label%d\n", i, i, i);
  source += "numalias last,1:defsub routine\n";
  for (int i = 1; i < size.labels; ++i) source += formatText("*label%d\n", i) + filler(kLinesPerLabel);
  source += "*main\n" + filler(size.linesBeforeLoop);
  return source + "for %7=0 to 1 step 0\nend\nfor %0=1 to 1000\n" + body + "\nnext\nnext\n*routine\nreturn\n";
}

void statement(benchmark::State& state, const char* body, Size size) {
  PlayedScript script(scriptAround(body, size));
  for (auto _ : state) script.run();
}

void loading(benchmark::State& state, Size size) {
  const TempFolder game;
  game.write("0.txt", scriptAround("", size));
  for (auto _ : state) {
    // A game loads into fresh pages. Without this only the smaller script would find its memory ready.
    malloc_trim(0);
    benchmark::DoNotOptimize(ScriptHandler().loadScript(game));
  }
}

struct SameCostInAHugeScript {
  SameCostInAHugeScript(const std::string& name, const char* body) {
    const std::string huge = "script/" + name + "/huge";
    const std::string tiny = "script/" + name + "/tiny";
    benchmark::RegisterBenchmark(huge.c_str(), statement, body, kHuge);
    benchmark::RegisterBenchmark(tiny.c_str(), statement, body, kTiny);
    RatioLimit(huge, tiny, 1.5);
  }
};

const SameCostInAHugeScript kStatements[] = {
    {"gosub", "gosub *routine"},     {"next", ""},
    {"alias", "mov %1,last"},        {"defsub", "routine"},
    {"log", "if lchk *main inc %1"}, {"arithmetic", "add %1,%0*3 mod 7\nif %1>1000 sub %1,1000"},
};

BENCHMARK_CAPTURE(loading, huge, kHuge)->Name("script/loading/huge");
BENCHMARK_CAPTURE(loading, tenth, kTenth)->Name("script/loading/tenth");
// Ten times the text, with room for the caches. Quadratic work would take a hundred times as long.
const RatioLimit kLinearLoading("script/loading/huge", "script/loading/tenth", 20);

}  // namespace
}  // namespace tarvelline
