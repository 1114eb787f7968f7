/*
 * Runs the benchmarks, keeps the fastest time of each, and turns the limits given as RatioLimit
 * objects into a table and an exit code. Limits at namespace scope join the list before main
 * begins; the reporter fills its map during the run, so reportRatios has to come last.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "ratios.h"

namespace tarvelline {
namespace {

struct Ratio {
  std::string measured;
  std::string baseline;
  double atMost;
};

// A local static, since RatioLimit constructors in other source files run during static
// initialization in no fixed order between files, and a plain global might not be built yet when
// the first of them adds to it.
std::vector<Ratio>& ratios() {
  static std::vector<Ratio> all;
  return all;
}

// Keeps the best time of each benchmark: other work on the machine can only make a repetition slower.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    const Run& best = *std::ranges::min_element(runs, {}, secondsOf);
    // With repetitions the library also hands over rows of means and deviations, which must not
    // replace a measured time.
    if (best.run_type != Run::RT_Iteration) return;
    seconds[nameOf(best)] = secondsOf(best);
    ConsoleReporter::ReportRuns({best});
  }

  bool reportRatios() const {
    bool allMet = true;
    for (const Ratio& ratio : ratios()) {
      // A filter on the command line can leave out either side; such a ratio is not printed and
      // does not fail the run.
      if (!seconds.contains(ratio.measured) || !seconds.contains(ratio.baseline)) continue;
      const double value = seconds.at(ratio.measured) / seconds.at(ratio.baseline);
      const bool met = value <= ratio.atMost;
      std::printf("%-4s %8.3f (at most %g)  %s : %s\n", met ? "ok" : "SLOW", value, ratio.atMost,
                  ratio.measured.c_str(), ratio.baseline.c_str());
      allMet &= met;
    }
    return allMet;
  }

 private:
  // The name and arguments, without the iterations or other settings that benchmark_name() appends.
  static std::string nameOf(const Run& run) {
    const std::string& arguments = run.run_name.args;
    return arguments.empty() ? run.run_name.function_name : run.run_name.function_name + "/" + arguments;
  }
  static double secondsOf(const Run& run) { return run.cpu_accumulated_time / static_cast<double>(run.iterations); }

  std::map<std::string, double> seconds;
};

}  // namespace

RatioLimit::RatioLimit(std::string measured, std::string baseline, double atMost) {
  ratios().push_back({std::move(measured), std::move(baseline), atMost});
}

}  // namespace tarvelline

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  tarvelline::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return reporter.reportRatios() ? 0 : 1;
}
