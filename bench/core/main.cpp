// Runs the core benchmarks and prints the engine's frame cost as a ratio to the plain loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "common/RatioReporter.h"

int main(int argc, char** argv) {
  return bench::RunAndReport(argc, argv, [](const bench::RatioReporter& reporter) {
    reporter.PrintRatio("BM_EngineFrame", "BM_PlainVirtualLoop",
                        "a whole frame of 10,000 components vs 10,000 plain virtual calls");
    reporter.PrintRatio("BM_EngineFrame", "BM_PlainVirtualLoopSpread",
                        "the same against objects laid out among others like components");
    reporter.PrintRatio("BM_EngineFrame", "BM_PlainLoopOverComponents",
                        "the engine's own share: the frame against a plain loop over the same components");
  });
}
