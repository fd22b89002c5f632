#pragma once
// The console table of Google Benchmark, plus each benchmark's time (the median when
// repetitions are aggregated) and counters, so a benchmark's main can print ratios against
// a baseline measured in the same run — the only figures that mean much on a shared machine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      const std::string name = run.run_name.str();  // "BM_X/8", without an aggregate suffix
      times[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      for (const auto& [counter, value] : run.counters) counters[name][counter] = value.value;
    }
  }

  // Real time of name over real time of baseline; nothing when either did not run.
  std::optional<double> Ratio(const std::string& name, const std::string& baseline) const {
    const auto a = times.find(name);
    const auto b = times.find(baseline);
    if (a == times.end() || b == times.end() || b->second <= 0.0) return std::nullopt;
    return a->second / b->second;
  }

  // One line "ratio NAME / BASELINE  R  (what)"; nothing when either did not run.
  void PrintRatio(const std::string& name, const std::string& baseline, const char* what) const {
    if (const auto r = Ratio(name, baseline))
      std::printf("ratio %s / %s %6.2f  (%s)\n", name.c_str(), baseline.c_str(), *r, what);
  }

  // A counter's value for that run (0 when absent).
  double Counter(const std::string& name, const std::string& counter) const {
    const auto run = counters.find(name);
    if (run == counters.end()) return 0.0;
    const auto it = run->second.find(counter);
    return it == run->second.end() ? 0.0 : it->second;
  }

  std::map<std::string, double> times;  // seconds
  std::map<std::string, std::map<std::string, double>> counters;
};

// A benchmark program's main: runs what the command line selects, then `report` (which prints
// the ratios) with every benchmark's time.
template <class Report>
int RunAndReport(int argc, char** argv, Report&& report) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  report(static_cast<const RatioReporter&>(reporter));
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
