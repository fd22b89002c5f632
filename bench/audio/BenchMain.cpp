// Runs the audio benchmarks and prints each one's cost as a ratio to its baseline from the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "common/RatioReporter.h"

int main(int argc, char** argv) {
  return bench::RunAndReport(argc, argv, [](const bench::RatioReporter& reporter) {
    reporter.PrintRatio("BM_Mixer/1000", "BM_PlainSum", "32 sources at pitch 1 vs a plain sum; goal <= 2");
    reporter.PrintRatio("BM_Mixer/1250", "BM_PlainSum", "32 resampled sources vs a plain sum");
    for (const auto& [name, time] : reporter.times) {
      // Music and engine renders report their cost per second of sound as a fraction of real time.
      if (name.rfind("BM_RealTime", 0) == 0)
        std::printf("real-time fraction %-22s %8.4f\n", name.c_str(), time);
    }
  });
}
