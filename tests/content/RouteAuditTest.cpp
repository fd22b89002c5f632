// The route audit: every challenge layout driven along its route against its rising water, by a
// car that keeps a cautious pace (slower where it wades). Each layout prints the water depth along
// the route when the level starts, at its time limit and when the car gets there, and the longest
// stretch deeper than the lowest car's tolerance (the height of its sinking probe above the
// ground). A layout fails when that car would reach the finish late or go under on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "MapModelFixture.h"

namespace content_test {
namespace {

using Vec = std::array<double, 3>;

// The pace the audit assumes: well under what the cars reach, so a layout that passes leaves
// the player time to spare.
constexpr double kDrySpeed = 8.0;      // m/s on land and in shallow water
constexpr double kWadingSpeed = 3.0;   // m/s where the water reaches the wading depth
constexpr double kWadingDepth = 0.3;   // m
constexpr double kRiseInterval = 0.5;  // s between two rises of the water
constexpr double kStep = 1.0;          // m between audited points

struct Stretch {
  double maxDepth = -1e9;  // deepest water over the route
  double longest = 0;      // longest run deeper than the tolerance, m
};

class RouteAudit : public MapModel, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
    const auto cars = CarHeights();
    ASSERT_FALSE(cars.empty());
    tolerance_ =
        std::min_element(cars.begin(), cars.end(), [](auto& a, auto& b) { return a.probe < b.probe; })->probe;
    ASSERT_GT(tolerance_, 0.5);
  }
  // Points every kStep metres along a route, each with its ground height.
  std::vector<Vec> Dense(int route) {
    const auto pts = Waypoints(glb_.model, root_, route, naming_["waypoint"]);
    std::vector<Vec> out;
    for (size_t i = 1; i < pts.size(); ++i) {
      const double seg = std::hypot(pts[i][0] - pts[i - 1][0], pts[i][2] - pts[i - 1][2]);
      const int n = std::max(1, int(std::ceil(seg / kStep)));
      for (int k = (i == 1 ? 0 : 1); k <= n; ++k) {
        const double f = double(k) / n;
        const double x = pts[i - 1][0] + f * (pts[i][0] - pts[i - 1][0]);
        const double z = pts[i - 1][2] + f * (pts[i][2] - pts[i - 1][2]);
        out.push_back({x, Ground().HeightAt(x, z).value_or(-1e9), z});
      }
    }
    return out;
  }
  // The water's rise after t seconds: the first step comes at once, then one every interval.
  static double Rise(double perStep, double t) { return perStep * (std::floor(t / kRiseInterval) + 1); }
  Stretch Measure(const std::vector<Vec>& line, const std::vector<double>& level) const {
    Stretch s;
    double run = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      const double depth = level[i] - line[i][1];
      s.maxDepth = std::max(s.maxDepth, depth);
      run = depth > tolerance_
                ? run + (i ? std::hypot(line[i][0] - line[i - 1][0], line[i][2] - line[i - 1][2]) : 0)
                : 0;
      s.longest = std::max(s.longest, depth > tolerance_ ? std::max(run, kStep) : 0.0);
    }
    return s;
  }

  double tolerance_ = 0;
};

TEST_P(RouteAudit, EveryLayoutCanBeFinishedInTimeAboveTheWater) {
  const auto layouts = Layouts();
  ASSERT_EQ(int(layouts.size()), naming_["layoutCount"].get<int>());
  const auto times = Extras(Node(FindChild(glb_.model, root_, Name("layoutsRoot"))))["levelTimes"];
  const auto rises = Extras(Node(FindChild(glb_.model, root_, Name("water"))))["valueIncrease"];
  ASSERT_EQ(times.size(), layouts.size());
  ASSERT_EQ(rises.size(), layouts.size());
  const double sea = SeaLevel();
  std::printf("%s (lowest tolerance %.2f m): depth max / longest run deeper than it, in m\n",
              GetParam().c_str(), tolerance_);
  std::printf("  level  route  time/limit   at start       at limit       on arrival\n");
  for (size_t i = 0; i < layouts.size(); ++i) {
    const int route = FindChild(glb_.model, layouts[i], Name("route"));
    ASSERT_GE(route, 0);
    const auto line = Dense(route);
    ASSERT_GE(line.size(), 2u);
    const double limit = times[i], perStep = rises[i];
    // drive it: arrival time at every point, and the water there at that moment
    std::vector<double> start(line.size()), atLimit(line.size()), onArrival(line.size());
    double t = 0, length = 0;
    for (size_t k = 0; k < line.size(); ++k) {
      if (k) {
        const double seg = std::hypot(line[k][0] - line[k - 1][0], line[k][2] - line[k - 1][2]);
        const bool wading = sea + Rise(perStep, t) - line[k][1] > kWadingDepth;
        t += seg / (wading ? kWadingSpeed : kDrySpeed);
        length += seg;
      }
      start[k] = sea + Rise(perStep, 0);
      atLimit[k] = sea + Rise(perStep, limit);
      onArrival[k] = sea + Rise(perStep, t);
    }
    const Stretch s0 = Measure(line, start), sT = Measure(line, atLimit), sA = Measure(line, onArrival);
    std::printf("  %5zu  %4.0f m  %3.0f/%3.0f s  %5.2f / %3.0f m  %5.2f / %3.0f m  %5.2f / %3.0f m\n", i + 1,
                length, t, limit, s0.maxDepth, s0.longest, sT.maxDepth, sT.longest, sA.maxDepth, sA.longest);
    const std::string what = GetParam() + " level " + std::to_string(i + 1);
    for (const auto& p : line) ASSERT_GT(p[1], -1e8) << what << ": the route leaves the ground";
    EXPECT_LE(t, limit) << what << ": the route takes longer than the level's time";
    EXPECT_EQ(sA.longest, 0.0) << what << ": the car goes under on the way (" << sA.maxDepth << " m deep)";
    EXPECT_LT(onArrival.back() - line.back()[1], tolerance_ - 0.3) << what << ": the finish is under water";
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, RouteAudit, ::testing::Values("Level1", "Level2", "Level3"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace content_test
