// Runs the physics benchmarks, then prints each car count's step cost and heap per car as
// a ratio to Bullet's own ray-cast vehicle measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean") continue;
      const std::string name = run.benchmark_name();
      time[name] = run.GetAdjustedRealTime();
      const auto bytes = run.counters.find("bytes_per_car");
      if (bytes != run.counters.end()) memory[name] = bytes->second.value;
    }
  }
  std::map<std::string, double> time, memory;
};

// The run's name without an aggregate suffix ("BM_X/8_mean" -> "BM_X/8").
std::string Base(std::string name) {
  const auto cut = name.find('_', name.find('/'));
  return cut == std::string::npos ? name : name.substr(0, cut);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::map<std::string, double> time, memory;
  for (const auto& [name, t] : reporter.time) time[Base(name)] = t;
  for (const auto& [name, m] : reporter.memory) memory[Base(name)] = m;
  for (const char* cars : {"1", "8", "32"}) {
    const std::string ours = std::string("BM_ControllerStep/") + cars;
    const std::string theirs = std::string("BM_BulletRaycastVehicleStep/") + cars;
    if (!time.count(ours) || !time.count(theirs)) continue;
    std::printf("ratio step, %2s cars (controller / btRaycastVehicle): %6.2f   heap per car: %.0f vs %.0f bytes\n", cars,
                time[ours] / time[theirs], memory[ours], memory[theirs]);
  }
  benchmark::Shutdown();
  return 0;
}
