// The driving lines the autopilot follows: each challenge layout's road from its start to its
// finish, FullMap's loop round the ring road and Level2's drive off the quay into the harbour.
#include <gtest/gtest.h>

#include <cmath>

#include "MapGround.h"
#include "MapModelFixture.h"

namespace content_test {
namespace {

using Vec = std::array<double, 3>;

// Verifies the waypoint routes as lines a car can follow without steering help: evenly spaced, on
// the ground, joined to the right start and finish, and clear of scenery. MapRoute loads the map
// and offers CheckedRoute, which the layout, loop and deep-water tests call for the shared rules
// before testing the ends or shape of their own line. The scenery test reads the waypoints
// directly and compares them with a circle round each fixed prop. Distances between points are
// taken on the ground plane, so slopes do not count.
double Flat(const Vec& a, const Vec& b) { return std::hypot(a[0] - b[0], a[2] - b[2]); }

class MapRoute : public MapModel, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
    // Without triangles every height lookup would come back empty, so this stops the test with one
    // clear message.
    ASSERT_GT(Ground().TriangleCount(), 0u) << "no ground collider";
  }
  // The waypoints of a route node, checked for names, order, spacing and footing.
  std::vector<Vec> CheckedRoute(int route, const std::string& what) {
    // The checks in this helper are EXPECTs because gtest's ASSERT macros return without a value
    // and need a void function.
    EXPECT_EQ(Extras(Node(route)).value("role", ""), "route") << what;
    const auto pts = Waypoints(glb_.model, root_, route, naming_["waypoint"]);
    // Waypoints stops at the first missing index, so children numbered 0, 1 and 3 give two points
    // against three children and fail.
    EXPECT_EQ(pts.size(), Node(route).children.size()) << what << ": waypoint indices leave a gap";
    const double spacing = naming_["waypointSpacing"];
    for (size_t i = 1; i < pts.size(); ++i) {
      const double gap = Flat(pts[i - 1], pts[i]);
      // With a spacing of 10 m, neighbouring points must lie between 2.5 m and 10.2 m apart.
      EXPECT_LE(gap, spacing * 1.02) << what << " waypoint " << i;
      EXPECT_GE(gap, spacing * 0.25) << what << " waypoint " << i << " crowds the one before";
    }
    for (size_t i = 0; i < pts.size(); ++i) {
      const auto h = Ground().HeightAt(pts[i][0], pts[i][2]);
      EXPECT_TRUE(h) << what << " waypoint " << i << " is off the ground";
      // A missing height becomes -1e9, which fails the comparison without reading an empty
      // optional.
      EXPECT_NEAR(pts[i][1], h.value_or(-1e9), 0.35) << what << " waypoint " << i << " is not on the ground";
    }
    return pts;
  }
  // The member hides the free function of the same name, so the call has to be qualified.
  bool InsideBox(int box, const Vec& p) const { return content_test::InsideBox(glb_.model, root_, box, p); }
};

// The subclasses add no code; each gives gtest a separate suite that can be run on its own list of
// maps.
class ChallengeRoute : public MapRoute {};

TEST_P(ChallengeRoute, EveryLayoutRunsFromItsStartIntoItsFinish) {
  const auto layouts = Layouts();
  ASSERT_EQ(int(layouts.size()), naming_["layoutCount"].get<int>());
  for (int lay : layouts) {
    const std::string what = GetParam() + "/" + Node(lay).name;
    const int route = FindChild(glb_.model, lay, Name("route"));
    ASSERT_GE(route, 0) << what << " has no route";
    const auto pts = CheckedRoute(route, what);
    ASSERT_GE(pts.size(), 10u) << what;
    const int start = FindChild(glb_.model, lay, Name("layoutStart"));
    const int finish = FindChild(glb_.model, lay, Name("layoutFinish"));
    ASSERT_GE(start, 0);
    ASSERT_GE(finish, 0);
    EXPECT_LE(Flat(pts.front(), Pos(start)), 5.0) << what << ": the route must begin at the start";
    // the finish box stands on the ground; the last waypoint lies on the ground inside it
    EXPECT_TRUE(InsideBox(finish, {pts.back()[0], pts.back()[1] + 0.5, pts.back()[2]}))
        << what << ": the route must end inside the finish";
    // A route that began inside the finish could pass the end check without going anywhere.
    EXPECT_FALSE(InsideBox(finish, {pts.front()[0], pts.front()[1] + 0.5, pts.front()[2]})) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, ChallengeRoute, ::testing::Values("Level1", "Level2", "Level3"),
                         [](const auto& info) { return info.param; });

class FreeRoute : public MapRoute {};

TEST_P(FreeRoute, LoopsRoundTheRingRoad) {
  const int route = FindChild(glb_.model, root_, Name("route"));
  ASSERT_GE(route, 0) << "a free map needs a loop";
  EXPECT_TRUE(Extras(Node(route)).value("loop", false));
  const auto pts = CheckedRoute(route, "loop");
  ASSERT_GE(pts.size(), 20u);
  const double spacing = naming_["waypointSpacing"];
  // The first point is not repeated at the end, so the step from last to first must keep the same
  // limits as any other step.
  EXPECT_LE(Flat(pts.back(), pts.front()), spacing * 1.02) << "the loop does not close";
  EXPECT_GE(Flat(pts.back(), pts.front()), spacing * 0.25) << "the closing waypoint is doubled";
  // a loop goes round: its points turn through one full circle about their centre
  double cx = 0, cz = 0;
  // The centre is the mean of the waypoints, and the angles below are measured round it.
  for (const auto& p : pts) cx += p[0] / double(pts.size()), cz += p[2] / double(pts.size());
  double turned = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const auto& a = pts[i];
    // The index wraps, so the closing step from the last point to the first is counted as well.
    const auto& b = pts[(i + 1) % pts.size()];
    // The remainder folds each change of angle into half a turn either way. Going from 170 to -170
    // degrees is a raw change of -340, which becomes +20, so crossing the seam of atan2 does not
    // spoil the sum.
    turned += std::remainder(std::atan2(b[2] - cz, b[0] - cx) - std::atan2(a[2] - cz, a[0] - cx), 2 * M_PI);
  }
  // The sign only tells the direction of travel. A line that does not enclose its centre sums to
  // 0, and one that goes round twice in the same direction to twice the full circle.
  EXPECT_NEAR(std::abs(turned), 2 * M_PI, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Maps, FreeRoute, ::testing::Values("FullMap"),
                         [](const auto& info) { return info.param; });

class DeepWaterRoute : public MapRoute {};

TEST_P(DeepWaterRoute, LeavesLevelOnesStartAndEndsDeepInTheHarbour) {
  const int route = FindChild(glb_.model, root_, Name("deepWaterRoute"));
  ASSERT_GE(route, 0);
  const auto pts = CheckedRoute(route, "DeepWater");
  ASSERT_GE(pts.size(), 5u);
  const auto layouts = Layouts();
  ASSERT_FALSE(layouts.empty());
  EXPECT_LE(Flat(pts.front(), Pos(FindChild(glb_.model, layouts[0], Name("layoutStart")))), 5.0)
      << "the drive starts where level 1 puts the car";
  const double sea = SeaLevel();
  EXPECT_LE(pts.back()[1], sea - 3.0) << "the route must end at least 3 m deep";
  // This takes the terrain as centred on the origin: with a half extent of 250 m, x may reach 220
  // m either way.
  EXPECT_LE(std::abs(pts.back()[0]), Ground().HalfExtentX() - 30.0) << "too near the map's rim";
  EXPECT_LE(std::abs(pts.back()[2]), Ground().HalfExtentZ() - 30.0) << "too near the map's rim";
  // the whole first part is on dry land: the car drives, then goes in
  EXPECT_GT(pts.front()[1], sea);
}

// Routes keep clear of the fixed scenery (trees, rocks, houses, posts, fences, the quay's
// containers and boats): the autopilot drives them straight.
class ClearRoute : public MapRoute {
 protected:
  // Reach of a prop's collider round its node, on the ground plane.
  double Reach(int n) const {
    const auto e = Extras(Node(n));
    // A turn about the vertical axis spreads the scale over these two elements. A scale of 2
    // turned by 30 degrees gives 1.73 and 1 in size, and hypot returns 2 again.
    const double scale = std::hypot(LocalMatrix(Node(n))[0], LocalMatrix(Node(n))[2]);
    if (e.contains("radius")) return e["radius"].get<double>();  // capsules hold their scale already
    // Half the diagonal of the footprint covers the corners however the box is turned: 6 m by 8 m
    // gives 5 m.
    if (e.contains("size")) return std::hypot(e["size"][0].get<double>(), e["size"][2].get<double>()) / 2;
    std::vector<std::array<float, 3>> pos;
    std::vector<uint32_t> idx;
    MeshTriangleList(glb_.model, Node(n).mesh, pos, idx);
    double r = 0;
    // Without a radius or size the mesh itself is the collider, so its reach is the vertex
    // farthest from the node's vertical axis, scaled afterwards.
    for (const auto& p : pos) r = std::max(r, std::hypot(double(p[0]), double(p[2])));
    return r * scale;
  }
};

TEST_P(ClearRoute, NoRoutePassesThroughTheScenery) {
  const int props = FindChild(glb_.model, root_, Name("props"));
  ASSERT_GE(props, 0);
  std::vector<std::pair<Vec, double>> obstacles;
  for (int n : Node(props).children) {
    const auto e = Extras(Node(n));
    // Props with a mass are left out, which leaves the fixed ones as obstacles.
    if (e.contains("collider") && !e.contains("mass")) obstacles.push_back({Pos(n), Reach(n)});
  }
  // Too few obstacles would let the clearance loop pass with little or nothing compared.
  ASSERT_GT(obstacles.size(), 20u);
  // Routes are gathered by role over the whole map, so those of every layout and any directly
  // under the root are tested together.
  const auto routes = Collect(root_, [&](int n) { return Extras(Node(n)).value("role", "") == "route"; });
  ASSERT_FALSE(routes.empty());
  for (int route : routes) {
    const auto pts = Waypoints(glb_.model, root_, route, naming_["waypoint"]);
    for (size_t i = 0; i < pts.size(); ++i)
      for (const auto& [at, reach] : obstacles)
        EXPECT_GT(Flat(pts[i], at) - reach, 1.5)
            << Node(ParentOf(glb_.model, route)).name << "/" << Node(route).name << " waypoint " << i
            << " runs into scenery at " << at[0] << ", " << at[2];
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, ClearRoute, ::testing::Values("Level1", "Level2", "Level3", "FullMap"),
                         [](const auto& info) { return info.param; });

INSTANTIATE_TEST_SUITE_P(Maps, DeepWaterRoute, ::testing::Values("Level2"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace content_test
