// Runs the physics benchmarks, then prints each car count's step cost and heap per car as
// a ratio to Bullet's own ray-cast vehicle measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "common/RatioReporter.h"

int main(int argc, char** argv) {
  return bench::RunAndReport(argc, argv, [](const bench::RatioReporter& reporter) {
    for (const char* cars : {"1", "8", "32"}) {
      const std::string ours = std::string("BM_ControllerStep/") + cars;
      const std::string theirs = std::string("BM_BulletRaycastVehicleStep/") + cars;
      const auto ratio = reporter.Ratio(ours, theirs);
      if (!ratio) continue;
      std::printf(
          "ratio step, %2s cars (controller / btRaycastVehicle): %6.2f   heap per car: %.0f vs %.0f bytes\n",
          cars, *ratio, reporter.Counter(ours, "bytes_per_car"), reporter.Counter(theirs, "bytes_per_car"));
    }
  });
}
