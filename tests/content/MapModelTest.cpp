// The playable maps and the garage: layouts, finishes, spawns, water and budgets.
#include <gtest/gtest.h>

#include "MapModelFixture.h"

namespace content_test {
namespace {

// Loads one committed map model per test and holds its node tree, custom properties and mesh sizes
// against the rules in naming.json. Each test body first calls Load, which fills the naming
// entries, the model and the root index that the later lookups read. Those lookups give a negative
// index for a missing node, so the tests assert on the index before they use it. The challenge
// maps answer for their layouts and towed objects, the playable maps (those three and FullMap) for
// water, resets and budgets, and the garage for its car point.
class ChallengeMap : public MapModel, public ::testing::WithParamInterface<std::string> {};

TEST_P(ChallengeMap, HoldsTenLayoutsInLevelOrderEachWithStartAndFinish) {
  Load(GetParam());
  const int levels = FindChild(glb_.model, root_, Name("layoutsRoot"));
  ASSERT_GE(levels, 0);
  const auto& kids = Node(levels).children;
  ASSERT_EQ(int(kids.size()), naming_["layoutCount"].get<int>());
  for (size_t i = 0; i < kids.size(); ++i) {
    const auto& lay = Node(kids[i]);
    // Child order is level order. The index counts from 0 and the names from 1, so kids[0] must
    // carry the name the pattern gives for 1.
    EXPECT_EQ(lay.name, Pattern(naming_["layout"], "", int(i) + 1)) << "layout " << i << " out of order";
    EXPECT_FALSE(IsActive(lay)) << lay.name << " must start hidden";
    const int finish = FindChild(glb_.model, kids[i], Name("layoutFinish"));
    ASSERT_GE(finish, 0) << lay.name << " has no finish";
    const auto e = Extras(Node(finish));
    // The defaults are the failing values, so a finish without these properties fails just like
    // one with wrong values.
    EXPECT_EQ(e.value("trigger", false), true) << lay.name;
    EXPECT_EQ(e.value("collider", ""), "box") << lay.name;
    EXPECT_GE(FindChild(glb_.model, finish, Name("finishGate")), 0) << lay.name << " has no visible gate";
    EXPECT_GE(FindChild(glb_.model, kids[i], Name("layoutStart")), 0) << lay.name << " has no start";
  }
  // Layouts differ: no two finishes in the same place.
  for (size_t a = 0; a < kids.size(); ++a)
    for (size_t b = a + 1; b < kids.size(); ++b) {
      // Moving the origin through the node's frame gives the finish's position in the map root's
      // frame, the one frame in which finishes of different layouts can be compared.
      const auto pa =
          Apply(FrameOf(glb_.model, root_, FindChild(glb_.model, kids[a], Name("layoutFinish"))), {0, 0, 0});
      const auto pb =
          Apply(FrameOf(glb_.model, root_, FindChild(glb_.model, kids[b], Name("layoutFinish"))), {0, 0, 0});
      // Only x and z count, so a difference in height does not separate two finishes. Finishes 3 m
      // apart in x and 4 m in z are exactly 5 m apart and fail.
      EXPECT_GT(std::hypot(pa[0] - pb[0], pa[2] - pb[2]), 5.0)
          << "layouts " << a + 1 << " and " << b + 1 << " end together";
    }
  EXPECT_EQ(Extras(Node(levels))["levelTimes"].size(), 10u);
}

TEST_P(ChallengeMap, TowedObjectsCarryTiePointsOnTheRopeLayer) {
  Load(GetParam());
  // The walk starts at the map root, so towable objects are found at any depth, inside a layout or
  // outside it.
  const auto tows = Collect(root_, [&](int n) { return Extras(Node(n)).value("towable", false); });
  EXPECT_GE(tows.size(), 3u) << "levels 4, 7 and 10 use a tow";
  for (int t : tows) {
    const int tie = FindChild(glb_.model, t, Name("tiePoint"));
    ASSERT_GE(tie, 0) << Node(t).name;
    EXPECT_EQ(Extras(Node(tie)).value("layer", ""), Name("tieLayer"));
    // A missing mass reads as 0 and fails here.
    EXPECT_GT(Extras(Node(t)).value("mass", 0.0), 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, ChallengeMap, ::testing::Values("Level1", "Level2", "Level3"),
                         [](const auto& info) { return info.param; });

// gtest binds parameters to a suite, so the checks that FullMap must also pass need a suite of
// their own.
class PlayableMap : public MapModel, public ::testing::WithParamInterface<std::string> {};

TEST_P(PlayableMap, HasSpawnsWaterSurfaceAndWaterVolumesThatRiseTogether) {
  Load(GetParam());
  // FullMap must reach the count in naming.json, while a challenge map needs one spawn. SpawnCount
  // gives 0 when the spawn group is missing, so that fails here too.
  EXPECT_GE(SpawnCount(), GetParam() == "FullMap" ? naming_["minSpawnsFree"].get<int>() : 1);
  const int water = FindChild(glb_.model, root_, Name("water"));
  ASSERT_GE(water, 0);
  EXPECT_EQ(Extras(Node(water))["valueIncrease"].size(), 10u);
  const int surface = FindChild(glb_.model, water, Name("waterSurface"));
  ASSERT_GE(surface, 0);
  EXPECT_EQ(Extras(Node(surface)).value("layer", ""), Name("waterSurfaceLayer"));
  const int hit = FindChild(glb_.model, water, Name("waterSurfaceCollider"));
  ASSERT_GE(hit, 0);
  const auto e = Extras(Node(hit));
  EXPECT_EQ(e.value("layer", ""), Name("waterSurfaceLayer"));
  EXPECT_EQ(e.value("collider", ""), "box") << "a box can be hit from below; a one-sided plane cannot";
  // Element 1 of the size is the box's full height along y.
  EXPECT_GT(e["size"][1].get<double>(), 0.05) << "the surface collider needs thickness";
  int volumes = 0;
  // Only direct children are counted, because a volume hung elsewhere in the tree would not follow
  // the water node when it moves.
  for (int c : Node(water).children) {
    const auto ce = Extras(Node(c));
    if (ce.value("tag", "") == naming_["waterTag"]) {
      ++volumes;
      EXPECT_TRUE(ce.value("trigger", false)) << Node(c).name;
    }
  }
  EXPECT_GE(volumes, 1) << "water volumes must be children of the rising water";
}

TEST_P(PlayableMap, OutOfBoundsVolumesLeadToAResetPoint) {
  Load(GetParam());
  const int bounds = FindChild(glb_.model, root_, Name("outOfBounds"));
  ASSERT_GE(bounds, 0);
  // With no volumes the loop below would check nothing and the test would pass.
  ASSERT_FALSE(Node(bounds).children.empty());
  const int reset = FindChild(glb_.model, root_, Name("resetPoint"));
  ASSERT_GE(reset, 0);
  const auto resetAt = Apply(FrameOf(glb_.model, root_, reset), {0, 0, 0});
  EXPECT_GT(resetAt[1], 0.0) << "the reset point must stand above the sea";
  for (int c : Node(bounds).children) {
    const auto e = Extras(Node(c));
    EXPECT_TRUE(e.value("trigger", false)) << Node(c).name;
    // A volume refers to its reset point by node name, so this string has to match the node looked
    // up above.
    EXPECT_EQ(e.value("reset", ""), Name("resetPoint")) << Node(c).name;
  }
}

TEST_P(PlayableMap, KeepsCollisionSeparateAndWithinBudget) {
  Load(GetParam());
  const int terrain = FindChild(glb_.model, root_, Name("terrain"));
  const int collider = FindChild(glb_.model, root_, Name("terrainCollider"));
  ASSERT_GE(terrain, 0);
  ASSERT_GE(collider, 0);
  // The default is true, so a collider that does not say it is hidden fails.
  EXPECT_EQ(Extras(Node(collider)).value("render", true), false);
  // Three indices make a triangle, so 3072 indices count as 1024. The count reads the first
  // primitive of the node's mesh, which must be indexed.
  const auto tris = [&](int n) {
    return glb_.model.accessors[size_t(glb_.model.meshes[size_t(Node(n).mesh)].primitives[0].indices)].count /
           3;
  };
  // a height field costs the physics little whatever its size; a triangle mesh must stay simpler
  if (Extras(Node(collider)).value("collider", "") == "heightfield")
    EXPECT_LE(tris(collider), tris(terrain)) << "a height field no finer than the visual ground";
  else
    EXPECT_LT(tris(collider) * 2, tris(terrain)) << "collision must be simpler than the visual ground";
  EXPECT_LE(Triangles(glb_.model, root_, false), naming_["budget"]["triangles"].get<long>());
  EXPECT_LE(LargestImage(glb_.model), naming_["budget"]["textureSize"].get<int>());
}

INSTANTIATE_TEST_SUITE_P(Maps, PlayableMap, ::testing::Values("Level1", "Level2", "Level3", "FullMap"),
                         [](const auto& info) { return info.param; });

TEST_F(MapModel, GarageHasTheCarPointAboveItsFloorCollider) {
  Load(LoadJson("naming.json")["home"]["scene"]);
  // Load keeps only the "map" section of the naming file, so the garage's "home" section is read
  // separately.
  const auto home = LoadJson("naming.json")["home"];
  const int car = FindChild(glb_.model, root_, home["carReference"]);
  const int floor = FindChild(glb_.model, root_, home["floorCollider"]);
  ASSERT_GE(car, 0);
  ASSERT_GE(floor, 0);
  const auto e = Extras(Node(floor));
  // The box is centred on its node, so its top is the centre plus half the height: a centre at
  // -0.1 with height 0.2 gives a top at 0.
  const double top = Apply(FrameOf(glb_.model, root_, floor), {0, 0, 0})[1] + e["size"][1].get<double>() / 2;
  // The small slack lets a car point exactly level with the floor pass despite rounding.
  EXPECT_GE(Apply(FrameOf(glb_.model, root_, car), {0, 0, 0})[1], top - 1e-6);
  for (const auto& cam : home["cinematicCameras"]) EXPECT_GE(FindChild(glb_.model, root_, cam), 0) << cam;
}

}  // namespace
}  // namespace content_test
