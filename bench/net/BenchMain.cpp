/*
 * Runs the three benchmark groups through one reporter, holding their summaries back until every
 * run has ended.
 */
#include <benchmark/benchmark.h>

#include "NetBenches.h"
#include "platform/base/Log.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has removed the flags it knows, so an argument left over ends the run with 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  platform::Log::SetLevel(platform::LogLevel::Warning);
  bench::RatioReporter reporter;
  bench::RunWireBenchmark(reporter);
  bench::RunCoreRelayBenchmarks(reporter);
  bench::RunRelaySeries(reporter);
  benchmark::Shutdown();
  bench::PrintWireSummary();
  bench::PrintCoreRelaySummary(reporter);
  bench::PrintRelaySummary();
  return 0;
}
