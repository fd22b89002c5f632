// Where a car can be in each map: spawns on dry land, the out-of-bounds edges on the ground before
// it ends (and clear of every start, route and finish), push zones along the world's forward.
#include <gtest/gtest.h>

#include <cmath>

#include "MapModelFixture.h"

namespace content_test {
namespace {

using Vec = std::array<double, 3>;

// Probes where a car may stand or drive in each map by comparing marked points with the ground
// height, the sea level and the out-of-bounds boxes. SetUp loads the map named by the parameter,
// and the tests then gather nodes by their "role" property and place them in the map root's frame.
// Ground heights come from the collider surface that the fixture builds on first use.
// OutOfBoundsAt joins the tests that drive outward until an edge catches the car with those that
// demand no edge at a start, route or finish.
class PlayArea : public MapModel, public ::testing::WithParamInterface<std::string> {
 protected:
  // An ASSERT inside Load leaves only Load. This wrapper passes the failure on, and gtest then
  // skips the test body instead of running it on a model that did not load.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Load(GetParam())); }
  // The out-of-bounds volumes that hold a point.
  std::vector<std::string> OutOfBoundsAt(const Vec& p) const {
    // Volumes may overlap, so all the names are kept and a failing test can say which one holds
    // the point.
    std::vector<std::string> out;
    for (int c : Node(FindChild(glb_.model, root_, Name("outOfBounds"))).children)
      if (InsideBox(glb_.model, root_, c, p)) out.push_back(Node(c).name);
    return out;
  }
};

TEST_P(PlayArea, SpawnsLayoutStartsAndTheResetPointStandOnDryGround) {
  const auto spawns = Collect(root_, [&](int n) {
    const auto role = Extras(Node(n)).value("role", "");
    return role == "spawn" || role == "reset";
  });
  // Spawns that lack their role would escape the loop below; the count under the spawn group
  // exposes a shortfall.
  ASSERT_GE(int(spawns.size()), SpawnCount());
  for (int s : spawns) {
    const Vec p = Pos(s);
    // HeightAt gives the highest surface, so a spawn below a bridge deck is measured against the
    // deck and fails as under the ground.
    const auto ground = Ground().HeightAt(p[0], p[2]);
    ASSERT_TRUE(ground) << Node(s).name << " is off the map";
    EXPECT_GE(*ground, SeaLevel() + 0.3) << Node(s).name << " stands in water";
    EXPECT_GT(p[1], *ground) << Node(s).name << " is under the ground";
    EXPECT_LT(p[1], *ground + 1.0) << Node(s).name << " floats";
  }
}

TEST_P(PlayArea, SpawnsStandApartAndOutsideEveryFinish) {
  // a car put back on a spawn after sinking must neither win on the spot nor land on another car
  const int spawns = FindChild(glb_.model, root_, Name("spawnRoot"));
  ASSERT_GE(spawns, 0);
  const auto& kids = Node(spawns).children;
  const auto finishes = Collect(root_, [&](int n) { return Extras(Node(n)).value("role", "") == "finish"; });
  for (size_t a = 0; a < kids.size(); ++a) {
    const Vec p = Pos(kids[a]);
    for (int f : finishes)
      EXPECT_FALSE(InsideBox(glb_.model, root_, f, p))
          << Node(kids[a]).name << " stands in " << Node(ParentOf(glb_.model, f)).name << "'s finish";
    // Starting at a + 1 visits each pair once and never compares a spawn with itself.
    for (size_t b = a + 1; b < kids.size(); ++b) {
      const Vec q = Pos(kids[b]);
      EXPECT_GT(std::hypot(p[0] - q[0], p[2] - q[2]), 8.0)
          << Node(kids[a]).name << " and " << Node(kids[b]).name;
    }
  }
}

TEST_P(PlayArea, DrivingOutToSeaMeetsAnEdgeBeforeTheGroundEnds) {
  for (int deg = 0; deg < 360; deg += 3) {
    const double dx = std::cos(deg * M_PI / 180), dz = std::sin(deg * M_PI / 180);
    bool caught = false;
    double r = 0;
    // Walks outward from the map's origin in 1 m steps until a volume holds the point or the
    // ground ends. Each probe sits 1 m above the ground, so the volumes must reach down to that
    // height.
    for (; !caught; r += 1.0) {
      const auto h = Ground().HeightAt(r * dx, r * dz);
      if (!h) break;
      caught = !OutOfBoundsAt({r * dx, *h + 1.0, r * dz}).empty();
    }
    EXPECT_TRUE(caught) << "heading " << deg << " deg leaves the ground at " << r << " m unseen";
  }
}

TEST_P(PlayArea, NoStartRouteOrFinishLiesOutOfBounds) {
  std::vector<int> places = Collect(root_, [&](int n) {
    const auto role = Extras(Node(n)).value("role", "");
    return role == "spawn" || role == "finish" || role == "reset";
  });
  for (int route : Collect(root_, [&](int n) { return Extras(Node(n)).value("role", "") == "route"; }))
    for (int w : Node(route).children) places.push_back(w);
  ASSERT_GT(places.size(), 10u);
  for (int n : places) {
    const auto inside = OutOfBoundsAt(Pos(n));
    EXPECT_TRUE(inside.empty()) << Node(n).name << " lies in " << (inside.empty() ? "" : inside[0]);
  }
}

TEST_P(PlayArea, PushZonesPushAlongTheWorldsForward) {
  const auto zones = Collect(root_, [&](int n) { return Extras(Node(n)).value("role", "") == "push"; });
  for (int z : zones) {
    const auto f = Extras(Node(z))["force"];
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].get<double>(), 0.0) << Node(z).name;
    EXPECT_EQ(f[1].get<double>(), 0.0) << Node(z).name;
    EXPECT_LT(f[2].get<double>(), 0.0) << Node(z).name << ": forward is -Z; the length is the push";
  }
  // Reads as "if this is Level3, there must be zones"; on the other maps an empty list passes.
  EXPECT_TRUE(GetParam() != "Level3" || !zones.empty()) << "Level3's later layouts have push zones";
}

INSTANTIATE_TEST_SUITE_P(Maps, PlayArea, ::testing::Values("Level1", "Level2", "Level3", "FullMap"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace content_test
