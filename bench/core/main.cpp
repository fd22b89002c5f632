// Runs the core benchmarks and prints the engine's frame cost as a ratio to the plain loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Remembers the real time of every run (the median when repetitions are aggregated).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      times[run.run_name.str()] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> times;
};

void PrintRatio(const RatioReporter& reporter, const std::string& baseline, const char* what) {
  const auto frame = reporter.times.find("BM_EngineFrame");
  const auto base = reporter.times.find(baseline);
  if (frame == reporter.times.end() || base == reporter.times.end() || base->second <= 0.0) return;
  std::printf("ratio BM_EngineFrame / %-26s %6.2f  (%s)\n", baseline.c_str(), frame->second / base->second,
              what);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter, "BM_PlainVirtualLoop",
             "a whole frame of 10,000 components vs 10,000 plain virtual calls");
  PrintRatio(reporter, "BM_PlainVirtualLoopSpread",
             "the same against objects laid out among others like components");
  benchmark::Shutdown();
  return 0;
}
