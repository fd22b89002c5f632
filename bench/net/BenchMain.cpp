#include <benchmark/benchmark.h>

#include "NetBenches.h"
#include "platform/base/Log.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  platform::Log::SetLevel(platform::LogLevel::Warning);
  benchmark::ConsoleReporter reporter;
  bench::RunWireBenchmark(reporter);
  bench::RunRelaySeries(reporter);
  benchmark::Shutdown();
  bench::PrintWireSummary();
  bench::PrintRelaySummary();
  return 0;
}
