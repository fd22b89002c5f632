// Runs the core benchmarks and prints the engine's frame cost as a ratio to the plain loops.
#include <benchmark/benchmark.h>

#include "common/RatioReporter.h"

// Runs the benchmarks registered in DispatchBench.cpp, then divides BM_EngineFrame's time by four
// baselines; a line is dropped when either of its names did not run.
int main(int argc, char** argv) {
  return bench::RunAndReport(argc, argv, [](const bench::RatioReporter& reporter) {
    reporter.PrintRatio("BM_EngineFrame", "BM_PlainVirtualLoop",
                        "a whole frame of 10,000 components vs 10,000 plain virtual calls");
    reporter.PrintRatio("BM_EngineFrame", "BM_PlainVirtualLoopSpread",
                        "the same against objects laid out among others like components; goal <= 1.5");
    // Both sides update the same kind of component objects, so memory layout largely cancels out
    // and the excess over 1 is the engine's work.
    reporter.PrintRatio("BM_EngineFrame", "BM_PlainLoopOverComponents",
                        "the engine's own share: the frame against a plain loop over the same components");
    reporter.PrintRatio("BM_EngineFrame", "BM_InlinedLoopSpread",
                        "against the spread loop with the call inlined away: the price of a virtual call");
  });
}
