#pragma once
// The network benchmarks of bench_net, run in this order by its main: the car stream's bytes
// on the wire, then the room relay's knee against raw ENet.
#include <benchmark/benchmark.h>

namespace bench {

void RunWireBenchmark(benchmark::BenchmarkReporter& reporter);
void PrintWireSummary();

void RunRelaySeries(benchmark::BenchmarkReporter& reporter);
void PrintRelaySummary();

}  // namespace bench
