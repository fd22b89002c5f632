// Runs the audio benchmarks and prints each one's cost as a ratio to its baseline from the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Remembers the real time of every run in seconds (the median when repetitions are aggregated).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      times[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }
  std::map<std::string, double> times;
};

void PrintRatio(const RatioReporter& r, const std::string& name, const std::string& baseline, const char* what) {
  const auto a = r.times.find(name);
  const auto b = r.times.find(baseline);
  if (a == r.times.end() || b == r.times.end() || b->second <= 0.0) return;
  std::printf("ratio %-28s %6.2f  (%s)\n", name.c_str(), a->second / b->second, what);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter, "BM_Mixer/1000", "BM_PlainSum", "32 sources at pitch 1 vs a plain sum; goal <= 2");
  PrintRatio(reporter, "BM_Mixer/1250", "BM_PlainSum", "32 resampled sources vs a plain sum");
  for (const auto& [name, time] : reporter.times) {
    // Music and engine renders report their cost per second of sound as a fraction of real time.
    if (name.rfind("BM_RealTime", 0) == 0) std::printf("real-time fraction %-22s %8.4f\n", name.c_str(), time);
  }
  benchmark::Shutdown();
  return 0;
}
