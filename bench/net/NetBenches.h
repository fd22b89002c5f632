#pragma once
// The network benchmarks of bench_net, run in this order by its main: the car stream's bytes
// on the wire, the room rules' own relay cost, then the room relay's knee against raw ENet.
#include <benchmark/benchmark.h>

#include "common/RatioReporter.h"

namespace bench {

void RunWireBenchmark(benchmark::BenchmarkReporter& reporter);
void PrintWireSummary();

void RunCoreRelayBenchmarks(benchmark::BenchmarkReporter& reporter);
void PrintCoreRelaySummary(const RatioReporter& reporter);

void RunRelaySeries(benchmark::BenchmarkReporter& reporter);
void PrintRelaySummary();

}  // namespace bench
