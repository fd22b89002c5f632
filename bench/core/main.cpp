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

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto frame = reporter.times.find("BM_EngineFrame");
  const auto plain = reporter.times.find("BM_PlainVirtualLoop");
  if (frame != reporter.times.end() && plain != reporter.times.end() && plain->second > 0.0) {
    std::printf("ratio %-28s %6.2f  (a whole frame of 10,000 components vs 10,000 plain virtual calls)\n",
                "BM_EngineFrame", frame->second / plain->second);
  }
  benchmark::Shutdown();
  return 0;
}
