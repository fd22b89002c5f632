// Towing in the challenge maps: from every car coming along the route and pointing at a towable,
// the rope anchor's ray meets its tie point before the towable itself, and the tie point stands
// clear of the face it is tied to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MapModelFixture.h"

namespace content_test {
namespace {

using Vec = std::array<double, 3>;

// Each test runs once per map name given at the end of the file, on the model SetUp loads.
class Towing : public MapModel, public ::testing::WithParamInterface<std::string> {
 protected:
  // A fatal failure inside Load ends only Load itself, so it is checked here to fail SetUp too and
  // keep the test body from running on a half-loaded map.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Load(GetParam())); }

  // Nearest hit of a ray on the tow's own collider: its box, or the faces of its hull mesh.
  std::optional<double> HitTow(int tow, const Vec& origin, const Vec& dir) const {
    const auto e = Extras(Node(tow));
    const Mat4 frame = FrameOf(glb_.model, root_, tow);
    if (e.value("collider", "") == "box") {
      const auto c = e.value("center", nlohmann::json::array({0.0, 0.0, 0.0}));
      return RayBox(frame, {c[0].get<double>(), c[1].get<double>(), c[2].get<double>()}, e["size"], origin,
                    dir);
    }
    std::vector<std::array<float, 3>> pos;
    std::vector<uint32_t> idx;
    MeshTriangleList(glb_.model, Node(tow).mesh, pos, idx);
    std::optional<double> best;
    for (size_t k = 0; k + 2 < idx.size(); k += 3) {
      // The mesh's vertices are in the tow's own space, so frame moves each corner into the space
      // of the ray first.
      const auto t = RayTriangle(origin, dir, Apply(frame, Widen(pos[idx[k]])),
                                 Apply(frame, Widen(pos[idx[k + 1]])), Apply(frame, Widen(pos[idx[k + 2]])));
      if (t && (!best || *t < *best)) best = t;
    }
    return best;
  }
  static Vec Widen(const std::array<float, 3>& p) { return {p[0], p[1], p[2]}; }
  // Solves o + t*d = a + u*e1 + v*e2 with cross products (Möller-Trumbore). The result t counts
  // lengths of d, so it is a distance when d is a unit vector. From the origin along +z, the
  // triangle (-1,-1,5), (1,-1,5), (-1,1,5) gives u = v = 0.5 and t = 5. The sign of det is not
  // tested, so both sides of a face can be hit.
  static std::optional<double> RayTriangle(const Vec& o, const Vec& d, const Vec& a, const Vec& b,
                                           const Vec& c) {
    const Vec e1{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, e2{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const Vec p{d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2], d[0] * e2[1] - d[1] * e2[0]};
    const double det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
    // A determinant near zero means the ray runs parallel to the triangle or the triangle has no
    // area; dividing by it would give meaningless values.
    if (std::abs(det) < 1e-12) return std::nullopt;
    const Vec s{o[0] - a[0], o[1] - a[1], o[2] - a[2]};
    const double u = (s[0] * p[0] + s[1] * p[1] + s[2] * p[2]) / det;
    const Vec q{s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0]};
    const double v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) / det;
    const double t = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / det;
    // Edges and corners count as hits, while a triangle behind the origin does not.
    if (u < 0 || v < 0 || u + v > 1 || t < 0) return std::nullopt;
    return t;
  }
  std::vector<int> Tows() const {
    return Collect(root_, [&](int n) { return Extras(Node(n)).value("towable", false); });
  }
};

TEST_P(Towing, EveryCarsRopeAnchorSeesTheTiePointBeforeTheTow) {
  const auto cars = CarHeights();
  ASSERT_FALSE(cars.empty());
  const auto tows = Tows();
  ASSERT_GE(tows.size(), 3u);
  for (int tow : tows) {
    const int tie = FindChild(glb_.model, tow, Name("tiePoint"));
    ASSERT_GE(tie, 0) << Node(tow).name;
    const Vec at = Pos(tie);
    // the car comes along its layout's route and points at the tie point, pitched by the ground
    const int route = FindChild(glb_.model, ParentOf(glb_.model, tow), Name("route"));
    ASSERT_GE(route, 0) << Node(tow).name << " stands outside a layout";
    const auto line = Waypoints(glb_.model, root_, route, naming_["waypoint"]);
    ASSERT_GE(line.size(), 2u);
    // the tie point's place along the route (arc length of its nearest point)
    std::vector<double> arc{0.0};
    double best = 1e9, tieArc = 0;
    for (size_t i = 1; i < line.size(); ++i) {
      const Vec& a = line[i - 1];
      const Vec& b = line[i];
      const double seg = std::hypot(b[0] - a[0], b[2] - a[2]);
      // Projects the tie point onto the segment in the ground plane, height ignored, and clamps to
      // the segment's ends. For a segment from (0,0) to (10,0) and a tie point at (4,3), t is 0.4,
      // the distance 3 and the arc length 4.
      const double t = std::clamp(
          ((at[0] - a[0]) * (b[0] - a[0]) + (at[2] - a[2]) * (b[2] - a[2])) / (seg * seg), 0.0, 1.0);
      const double d = std::hypot(a[0] + t * (b[0] - a[0]) - at[0], a[2] + t * (b[2] - a[2]) - at[2]);
      // arc.back() is still the length at the segment's start here, because the new total is
      // pushed only afterwards.
      if (d < best) best = d, tieArc = arc.back() + t * seg;
      arc.push_back(arc.back() + seg);
    }
    ASSERT_LT(best, 6.0) << Node(tow).name << " is off its route";
    // Turns an arc length into a place on the route. With arc {0, 10, 25}, s = 16 falls in the
    // second segment at f = 0.4. Lengths before the start or past the end clamp to the first or
    // last waypoint. Height stays 0 since the ground supplies it later.
    const auto pointAt = [&](double s) {
      size_t i = 1;
      while (i + 1 < line.size() && arc[i] < s) ++i;
      const double f = std::clamp((s - arc[i - 1]) / (arc[i] - arc[i - 1]), 0.0, 1.0);
      return Vec{line[i - 1][0] + f * (line[i][0] - line[i - 1][0]), 0,
                 line[i - 1][2] + f * (line[i][2] - line[i - 1][2])};
    };
    for (const auto& car : cars)
      for (double distance : {3.0, 6.0, 10.0}) {
        // The distance is measured back along the route, so on a bend the straight line to the tie
        // point can be shorter.
        const Vec p = pointAt(tieArc - distance);
        const double len = std::hypot(at[0] - p[0], at[2] - p[2]);
        // Guards the division by len below, which needs the car to stand apart from the tie point.
        ASSERT_GT(len, 1.0);
        const Vec u{(at[0] - p[0]) / len, 0, (at[2] - p[2]) / len};
        const double x = p[0], z = p[2];
        const auto front = Ground().HeightAt(x, z), back = Ground().HeightAt(x - u[0] * 2.5, z - u[2] * 2.5);
        ASSERT_TRUE(front && back);
        // The pitch comes from the ground under the anchor and 2.5 behind it. A rise of 1.0 gives
        // slope 0.4 and n of about 1.077; dividing by n makes dir a unit vector, as u is already
        // one in the ground plane.
        const double slope = (*front - *back) / 2.5, n = std::sqrt(1 + slope * slope);
        const Vec origin{x, *front + car.anchor, z}, dir{u[0] / n, slope / n, u[2] / n};
        const auto tieHit =
            RayBox(FrameOf(glb_.model, root_, tie), {0, 0, 0}, Extras(Node(tie))["size"], origin, dir);
        const auto towHit = HitTow(tow, origin, dir);
        const std::string what =
            Node(tow).name + " from the " + car.name + " " + std::to_string(distance) + " m off";
        EXPECT_TRUE(tieHit) << what << ": the anchor's ray misses the tie point (slope " << slope
                            << ", ground " << *front - at[1] << " m from the tie point's)";
        // The checks below dereference tieHit, so a miss moves on to the next distance or car.
        if (!tieHit) continue;
        EXPECT_LE(*tieHit, 15.0) << what << ": beyond the rope's reach";
        // Both hits are measured along the same dir, so they compare directly. A ray that misses
        // the tow counts as 1e9 and passes; an equal distance fails.
        EXPECT_LT(*tieHit, towHit.value_or(1e9)) << what << ": the ray meets the tow first";
      }
  }
}

TEST_P(Towing, TiePointsStandClearOfTheTowsFace) {
  for (int tow : Tows()) {
    const int tie = FindChild(glb_.model, tow, Name("tiePoint"));
    ASSERT_GE(tie, 0);
    // both in the tow's frame: the tie box against the box round the tow's collider
    const Vec t = Apply(LocalMatrix(Node(tie)), {0, 0, 0});
    const auto ts = Extras(Node(tie))["size"];
    // The bounds start inside out so that the first vertex replaces both.
    Vec lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
    const auto e = Extras(Node(tow));
    if (e.value("collider", "") == "box") {
      const auto c = e.value("center", nlohmann::json::array({0.0, 0.0, 0.0}));
      for (size_t a = 0; a < 3; ++a) {
        lo[a] = c[a].get<double>() - e["size"][a].get<double>() / 2;
        hi[a] = c[a].get<double>() + e["size"][a].get<double>() / 2;
      }
    } else {
      std::vector<std::array<float, 3>> pos;
      std::vector<uint32_t> idx;
      MeshTriangleList(glb_.model, Node(tow).mesh, pos, idx);
      for (const auto& p : pos)
        for (size_t a = 0; a < 3; ++a)
          lo[a] = std::min(lo[a], double(p[a])), hi[a] = std::max(hi[a], double(p[a]));
    }
    bool apart = false;
    // Two boxes are apart if a gap exists on a single axis, and touching counts as apart. With a
    // tow from -1 to 1 and a tie box 0.5 wide, a centre at 1.25 passes and 1.2 overlaps.
    for (size_t a = 0; a < 3; ++a)
      apart = apart || t[a] + ts[a].get<double>() / 2 <= lo[a] || t[a] - ts[a].get<double>() / 2 >= hi[a];
    EXPECT_TRUE(apart) << Node(tow).name << ": the tie point overlaps the tow";
  }
}

// The map name becomes the suffix of the test's name, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Maps, Towing, ::testing::Values("Level1", "Level2", "Level3"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace content_test
