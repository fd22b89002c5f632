// Sphere and capsule casts and shape overlaps: what they hit, in which order, and what each
// layer mask, trigger choice and ignored body hides, in one small scene.
#include <ostream>
#include <string>
#include <vector>

#include "support/PhysicsFixture.h"

namespace platform {
namespace {

// Marks a distance that ExpectHits leaves unchecked. It is negative because the distances the
// tables do check are zero or more, and it is copied without arithmetic, so comparing it exactly
// works.
constexpr float kAny = -1.0f;
constexpr int kTriggerLayer = 9;
constexpr int kFarLayer = 8;  // the case does not check this distance

// The capsules differ only in the axis of their segment: along y when upright, along x when lying.
// The test body turns this choice into end points.
enum class Shape { Sphere, UprightCapsule, LyingCapsule };

// One collider a query should report. For casts the distance is how far the shape travels before
// touching; for overlaps it is how deep the shape reaches into the collider.
struct Expected {
  std::string name;
  float distance = kAny;
  glm::vec3 normal{0.0f};  // zero: not checked
};

// Scene along the axes from the origin: a thin trigger slab at x = 2 (layer 9), a wall at
// x = 4.5..5.5, a box on layer 8 at x = -5, a kinematic body at z = 5, ground at y = -3 and a
// 10 m mesh pad at x = 20 level with it (boxes against the 5 km ground's triangles are beyond
// Bullet's precision, as its rays are).
class ShapeQueryTest : public PhysicsFixture {
 protected:
  // Builds the scene anew for each test. Gravity is off and the body is kinematic, so nothing
  // drifts from the positions the tables rely on.
  void SetUp() override {
    world_.Gravity({0.0f, 0.0f, 0.0f});
    // The slab is 0.2 m thick, so its faces are at x = 1.9 and x = 2.1; the expected trigger
    // distances are counted from these.
    GameObject* trigger = StaticBox({2.0f, 0.0f, 0.0f}, {0.2f, 4.0f, 4.0f}, "Trigger");
    trigger->Layer(kTriggerLayer);
    trigger->GetComponent<BoxCollider>()->IsTrigger(true);
    StaticBox({5.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f}, "Wall");
    StaticBox({-5.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f}, "Far")->Layer(kFarLayer);
    body_ = BodyBox({0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f}, 1.0f, "Body")->GetComponent<Rigidbody>();
    body_->IsKinematic(true);
    Ground(-3.0f);
    GameObject* pad = GameObject::Create("Pad");
    pad->transform().Position({20.0f, -3.0f, 0.0f});
    // Both triangles share the diagonal from corner 0 to corner 2 and are wound so that their
    // normals point up: for 0, 2, 1 the cross product of the edges (10, 0, 10) and (10, 0, 0) is
    // (0, 100, 0). Swapping two indices would turn a triangle face down.
    pad->AddComponent<MeshCollider>()->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                                               {0, 2, 1, 0, 3, 2});
    // Queries go to the physics world, so one step runs first to let the new objects join it where
    // they were placed.
    Steps(1);
  }

  // Keeps the order of the hits, so comparing the result with a list checks the order as well as
  // the set.
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& h : hits) names.push_back(h.collider->gameObject().Name());
    return names;
  }

  // Compares the names first, which also proves both lists equally long; only then can the loop
  // index expected by a position in hits. A failed ASSERT returns from this helper alone, so the
  // calling test goes on to its next statement.
  void ExpectHits(const std::vector<RaycastHit>& hits, const std::vector<Expected>& expected) {
    std::vector<std::string> names;
    for (const Expected& e : expected) names.push_back(e.name);
    ASSERT_EQ(Names(hits), names);
    for (size_t i = 0; i < hits.size(); ++i) {
      if (expected[i].distance != kAny) {
        EXPECT_NEAR(hits[i].distance, expected[i].distance, 0.02f) << names[i];
      }
      if (glm::length(expected[i].normal) > 0.0f) {
        EXPECT_NEAR(hits[i].normal.x, expected[i].normal.x, 1e-2f) << names[i];
        EXPECT_NEAR(hits[i].normal.y, expected[i].normal.y, 1e-2f) << names[i];
        EXPECT_NEAR(hits[i].normal.z, expected[i].normal.z, 1e-2f) << names[i];
      }
      // Only the body carries a Rigidbody. Hits on the static colliders have to report null, not a
      // leftover pointer.
      EXPECT_EQ(hits[i].rigidbody, names[i] == "Body" ? body_ : nullptr) << names[i];
    }
  }

  // Set in SetUp and not owned here. The tests pass it as the body to ignore, and ExpectHits
  // compares hits with it.
  Rigidbody* body_ = nullptr;
};

// One sweep through the scene. The radius is not part of a row: each cast uses 0.5 m.
struct CastCase {
  const char* name;
  Shape shape;
  glm::vec3 origin;
  glm::vec3 direction;
  // Limits the travel of the shape's centre, not the reach of its surface: at 3.9 the sphere stops
  // 0.1 m before touching the wall.
  float maxDistance;
  uint32_t layerMask;
  QueryTriggerInteraction triggers;
  bool ignoreBody;
  // A shape that starts inside a collider is judged by its direction. From x = 4.8, moving deeper
  // into the wall reports it at distance 0, while moving out leaves the wall off the list and
  // reports what lies beyond: the trigger at 4.8 - 0.5 - 2.1 = 2.2 and the far box at 4.8 - 0.5 +
  // 4.5 = 8.8.
  std::vector<Expected> hits;  // nearest first
};

// The normal of a face that looks towards -x, as met by a shape moving along +x.
const glm::vec3 kLeft{-1.0f, 0.0f, 0.0f};

const uint32_t kAll = ~0u;

// Distances are the gap to the face less the shape's reach along the path. A sphere meets the wall
// at 4.5 - 0.5 = 4.0 and the trigger at 1.9 - 0.5 = 1.4. The upright capsule reaches 0.5 + 0.5 = 1
// m down and lands after 3 - 1 = 2; the lying one reaches 1 + 0.5 = 1.5 m ahead and meets the wall
// after 3. Moving a box in SetUp or changing the radius means working these out again.
const CastCase kCastCases[] = {
    {"hits the wall through an ignored trigger",
     Shape::Sphere,
     {0, 0, 0},
     {1, 0, 0},
     100.0f,
     kAll,
     QueryTriggerInteraction::Ignore,
     false,
     {{"Wall", 4.0f, kLeft}}},
    {"sees the trigger first when asked",
     Shape::Sphere,
     {0, 0, 0},
     {1, 0, 0},
     100.0f,
     kAll,
     QueryTriggerInteraction::Collide,
     false,
     {{"Trigger", 1.4f, kLeft}, {"Wall", 4.0f, kLeft}}},
    {"global switch on: triggers count",
     Shape::Sphere,
     {0, 0, 0},
     {1, 0, 0},
     100.0f,
     kAll,
     QueryTriggerInteraction::UseGlobal,
     false,
     {{"Trigger", 1.4f}, {"Wall", 4.0f}}},
    {"stops short of the wall",
     Shape::Sphere,
     {0, 0, 0},
     {1, 0, 0},
     3.9f,
     kAll,
     QueryTriggerInteraction::Ignore,
     false,
     {}},
    {"mask without the wall's layer",
     Shape::Sphere,
     {0, 0, 0},
     {1, 0, 0},
     100.0f,
     ~1u,
     QueryTriggerInteraction::Ignore,
     false,
     {}},
    {"mask of the trigger's layer only",
     Shape::Sphere,
     {0, 0, 0},
     {1, 0, 0},
     100.0f,
     1u << kTriggerLayer,
     QueryTriggerInteraction::Collide,
     false,
     {{"Trigger", 1.4f}}},
    {"default layers include layer 8",
     Shape::Sphere,
     {0, 0, 0},
     {-1, 0, 0},
     100.0f,
     PhysicsWorld::DefaultRaycastLayers(),
     QueryTriggerInteraction::Ignore,
     false,
     {{"Far", 4.0f, {1, 0, 0}}}},
    {"mask without layer 8",
     Shape::Sphere,
     {0, 0, 0},
     {-1, 0, 0},
     100.0f,
     ~(1u << kFarLayer),
     QueryTriggerInteraction::Ignore,
     false,
     {}},
    {"misses into open sky",
     Shape::Sphere,
     {0, 0, 0},
     {0, 1, 0},
     100.0f,
     kAll,
     QueryTriggerInteraction::Collide,
     false,
     {}},
    {"lands on the triangle-mesh ground",
     Shape::Sphere,
     {0, 0, 0},
     {0, -1, 0},
     100.0f,
     kAll,
     QueryTriggerInteraction::Ignore,
     false,
     {{"Ground", 2.5f, {0, 1, 0}}}},
    {"hits a rigid body",
     Shape::Sphere,
     {0, 0, 0},
     {0, 0, 1},
     100.0f,
     kAll,
     QueryTriggerInteraction::Ignore,
     false,
     {{"Body", 4.0f, {0, 0, -1}}}},
    {"passes through the ignored body",
     Shape::Sphere,
     {0, 0, 0},
     {0, 0, 1},
     100.0f,
     kAll,
     QueryTriggerInteraction::Ignore,
     true,
     {}},
    {"inside the wall, moving deeper: stops at once",
     Shape::Sphere,
     {4.8f, 0, 0},
     {1, 0, 0},
     100.0f,
     kAll,
     QueryTriggerInteraction::Ignore,
     false,
     {{"Wall", 0.0f, kLeft}}},
    {"inside the wall, moving out: leaves it",
     Shape::Sphere,
     {4.8f, 0, 0},
     {-1, 0, 0},
     100.0f,
     kAll,
     QueryTriggerInteraction::Collide,
     false,
     {{"Trigger", 2.2f, {1, 0, 0}}, {"Far", 8.8f, {1, 0, 0}}}},
    {"inside the trigger, moving deeper, triggers ignored",
     Shape::Sphere,
     {1.8f, 0, 0},
     {1, 0, 0},
     100.0f,
     kAll,
     QueryTriggerInteraction::Ignore,
     false,
     {{"Wall", 2.2f}}},
    {"upright capsule meets the wall as a sphere would",
     Shape::UprightCapsule,
     {0, 0, 0},
     {1, 0, 0},
     100.0f,
     kAll,
     QueryTriggerInteraction::Ignore,
     false,
     {{"Wall", 4.0f, kLeft}}},
    {"upright capsule lands on its lower cap",
     Shape::UprightCapsule,
     {0, 0, 0},
     {0, -1, 0},
     100.0f,
     kAll,
     QueryTriggerInteraction::Ignore,
     false,
     {{"Ground", 2.0f, {0, 1, 0}}}},
    {"lying capsule reaches the wall with its end",
     Shape::LyingCapsule,
     {0, 0, 0},
     {1, 0, 0},
     100.0f,
     kAll,
     QueryTriggerInteraction::Ignore,
     false,
     {{"Wall", 3.0f, kLeft}}},
    {"lying capsule inside the wall, moving deeper",
     Shape::LyingCapsule,
     {3.8f, 0, 0},
     {1, 0, 0},
     100.0f,
     kAll,
     QueryTriggerInteraction::Collide,
     false,
     {{"Wall", 0.0f}}},
    {"capsule mask and ignored body",
     Shape::UprightCapsule,
     {0, 0, 0},
     {0, 0, 1},
     100.0f,
     kAll,
     QueryTriggerInteraction::Ignore,
     true,
     {}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CastCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CastCase& c, std::ostream* os) { *os << c.name; }

// Joins the scene fixture with a table row, so each row runs as its own test in a new scene.
class ShapeCastTable : public ShapeQueryTest, public ::testing::WithParamInterface<CastCase> {};

// Runs each row through both forms of the query, the one that lists all hits and the one that
// returns the nearest, with the same arguments. The single hit has to equal the first of the list,
// and its return value has to be false exactly when the list should be empty.
TEST_P(ShapeCastTable, ReportsTheCollidersAlongTheWayNearestFirst) {
  const CastCase& c = GetParam();
  const Rigidbody* ignore = c.ignoreBody ? body_ : nullptr;
  constexpr float kRadius = 0.5f;
  std::vector<RaycastHit> all;
  RaycastHit nearest;
  bool hit = false;
  if (c.shape == Shape::Sphere) {
    all =
        world_.SphereCastAll(c.origin, kRadius, c.direction, c.maxDistance, c.layerMask, c.triggers, ignore);
    hit = world_.SphereCast(c.origin, kRadius, c.direction, nearest, c.maxDistance, c.layerMask, c.triggers,
                            ignore);
  } else {
    // Half the segment between the cap centres. Adding and subtracting it keeps the capsule
    // centred on the origin of the row, so distances count from there as they do for a sphere.
    const glm::vec3 half =
        c.shape == Shape::UprightCapsule ? glm::vec3(0.0f, 0.5f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    all = world_.CapsuleCastAll(c.origin - half, c.origin + half, kRadius, c.direction, c.maxDistance,
                                c.layerMask, c.triggers, ignore);
    hit = world_.CapsuleCast(c.origin - half, c.origin + half, kRadius, c.direction, nearest, c.maxDistance,
                             c.layerMask, c.triggers, ignore);
  }
  ExpectHits(all, c.hits);
  ASSERT_EQ(hit, !c.hits.empty());
  if (hit) {
    ExpectHits({nearest}, {c.hits.front()});
    // The touching point lies on the shape's path, a radius ahead of its centre along the normal.
    const glm::vec3 centre = c.origin + glm::normalize(c.direction) * nearest.distance;
    // Skipped at distance 0, where the sphere already overlaps the collider at its start and the
    // contact need not lie one radius from the centre.
    if (c.shape == Shape::Sphere && nearest.distance > 0.0f) {
      EXPECT_NEAR(glm::length(nearest.point - (centre - nearest.normal * kRadius)), 0.0f, 0.03f);
    }
  }
}

// GoogleTest accepts only letters, digits and underscores in a parameter name and needs each to be
// unique, so two rows must not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Cases, ShapeCastTable, ::testing::ValuesIn(kCastCases), [](const auto& info) {
  std::string name = info.param.name;
  // The cast matters because isalnum is undefined for negative values, which a plain char can
  // hold.
  for (char& ch : name)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

// One overlap query. The shape decides how a, b and the radius are read, and the fields it does
// not use are left empty or zero.
struct OverlapCase {
  const char* name;
  enum { Sphere, Capsule, Box } shape;
  glm::vec3 a;   // sphere and box centre, capsule's first cap
  glm::vec3 b;   // capsule's second cap, box half extents
  float radius;  // sphere and capsule
  uint32_t layerMask;
  QueryTriggerInteraction triggers;
  bool ignoreBody;
  // Here the distance of an entry is the penetration depth, so the order is the reverse of a
  // cast's: largest value first.
  std::vector<Expected> hits;  // deepest first
};

// Depth is how far the shape reaches past the nearest face: 4.3 + 0.5 - 4.5 = 0.3 for the first
// sphere, and 4.4 + 0.2 - 4.5 = 0.1 for the box at the wall. The sphere at 3.995 ends at 4.495, 5
// mm short, and must not count. The one wholly inside has to move 0.5 + 0.2 = 0.7 to get out; it
// sits midway between two faces, so either normal would do and none is checked.
const OverlapCase kOverlapCases[] = {
    {"sphere reaching into the wall",
     OverlapCase::Sphere,
     {4.3f, 0, 0},
     {},
     0.5f,
     kAll,
     QueryTriggerInteraction::Ignore,
     false,
     {{"Wall", 0.3f, kLeft}}},
    {"sphere a hair short of the wall touches nothing",
     OverlapCase::Sphere,
     {3.995f, 0, 0},
     {},
     0.5f,
     kAll,
     QueryTriggerInteraction::Collide,
     false,
     {}},
    {"sphere wholly inside the wall",
     OverlapCase::Sphere,
     {5.0f, 0, 0},
     {},
     0.2f,
     kAll,
     QueryTriggerInteraction::Ignore,
     false,
     {{"Wall", 0.7f}}},
    {"sphere in the trigger, triggers counted",
     OverlapCase::Sphere,
     {2.0f, 0, 0},
     {},
     0.5f,
     kAll,
     QueryTriggerInteraction::Collide,
     false,
     {{"Trigger"}}},
    {"sphere in the trigger, triggers ignored",
     OverlapCase::Sphere,
     {2.0f, 0, 0},
     {},
     0.5f,
     kAll,
     QueryTriggerInteraction::Ignore,
     false,
     {}},
    {"sphere in the trigger, its layer masked out",
     OverlapCase::Sphere,
     {2.0f, 0, 0},
     {},
     0.5f,
     ~(1u << kTriggerLayer),
     QueryTriggerInteraction::Collide,
     false,
     {}},
    {"sphere on the body",
     OverlapCase::Sphere,
     {0, 0, 4.2f},
     {},
     0.5f,
     kAll,
     QueryTriggerInteraction::Ignore,
     false,
     {{"Body", 0.2f, {0, 0, -1}}}},
    {"sphere on the ignored body",
     OverlapCase::Sphere,
     {0, 0, 4.2f},
     {},
     0.5f,
     kAll,
     QueryTriggerInteraction::Ignore,
     true,
     {}},
    {"capsule across the trigger into the wall",
     OverlapCase::Capsule,
     {1.5f, 0, 0},
     {4.3f, 0, 0},
     0.3f,
     kAll,
     QueryTriggerInteraction::Collide,
     false,
     {{"Trigger"}, {"Wall", 0.1f, kLeft}}},
    {"the same capsule, triggers ignored",
     OverlapCase::Capsule,
     {1.5f, 0, 0},
     {4.3f, 0, 0},
     0.3f,
     kAll,
     QueryTriggerInteraction::Ignore,
     false,
     {{"Wall", 0.1f, kLeft}}},
    {"capsule masked to layer 8 only",
     OverlapCase::Capsule,
     {1.5f, 0, 0},
     {4.3f, 0, 0},
     0.3f,
     1u << kFarLayer,
     QueryTriggerInteraction::Collide,
     false,
     {}},
    {"box pressed into the wall",
     OverlapCase::Box,
     {4.4f, 0, 0},
     {0.2f, 0.2f, 0.2f},
     0.0f,
     kAll,
     QueryTriggerInteraction::Ignore,
     false,
     {{"Wall", 0.1f, kLeft}}},
    {"sphere sunk into the ground",
     OverlapCase::Sphere,
     {0, -2.9f, 0},
     {},
     0.5f,
     kAll,
     QueryTriggerInteraction::Ignore,
     false,
     {{"Ground", 0.4f, {0, 1, 0}}}},
    {"box sunk into the pad",
     OverlapCase::Box,
     {20, -2.9f, 0},
     {0.5f, 0.5f, 0.5f},
     0.0f,
     kAll,
     QueryTriggerInteraction::Ignore,
     false,
     {{"Pad", 0.4f, {0, 1, 0}}}},
    {"box in open air",
     OverlapCase::Box,
     {0, 0, 0},
     {0.5f, 0.5f, 0.5f},
     0.0f,
     kAll,
     QueryTriggerInteraction::Collide,
     false,
     {}},
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class OverlapTable : public ShapeQueryTest, public ::testing::WithParamInterface<OverlapCase> {};

// Only the call differs between shapes; mask, trigger choice and ignored body are passed the same
// way to each.
TEST_P(OverlapTable, ReportsEveryOverlappedColliderDeepestFirst) {
  const OverlapCase& c = GetParam();
  const Rigidbody* ignore = c.ignoreBody ? body_ : nullptr;
  std::vector<RaycastHit> hits;
  switch (c.shape) {
    case OverlapCase::Sphere:
      hits = world_.OverlapSphere(c.a, c.radius, c.layerMask, c.triggers, ignore);
      break;
    case OverlapCase::Capsule:
      hits = world_.OverlapCapsule(c.a, c.b, c.radius, c.layerMask, c.triggers, ignore);
      break;
    case OverlapCase::Box:
      // glm takes w first, so this is the identity and b gives half extents along the world axes.
      hits = world_.OverlapBox(c.a, c.b, glm::quat(1, 0, 0, 0), c.layerMask, c.triggers, ignore);
      break;
  }
  ExpectHits(hits, c.hits);
}

// The prefix may repeat the one used for the casts, because the full test name also contains the
// fixture's name.
INSTANTIATE_TEST_SUITE_P(Cases, OverlapTable, ::testing::ValuesIn(kOverlapCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

TEST_F(ShapeQueryTest, ARotatedBoxOverlapsWhatItsCornerReaches) {
  // A 1 m cube turned 45 degrees about y, centred 0.6 m before the wall: its corner (0.707 m
  // out) reaches into the wall where the unturned cube (0.5 m) does not.
  const glm::quat turned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  // The two queries differ only in rotation: unturned the cube ends at 3.9 + 0.5 = 4.4, turned its
  // corner reaches 4.607, past the face at 4.5. A query that dropped the rotation would fail the
  // second check.
  EXPECT_TRUE(world_
                  .OverlapBox({3.9f, 0, 0}, glm::vec3(0.5f), glm::quat(1, 0, 0, 0), kAll,
                              QueryTriggerInteraction::Ignore)
                  .empty());
  EXPECT_EQ(
      Names(world_.OverlapBox({3.9f, 0, 0}, glm::vec3(0.5f), turned, kAll, QueryTriggerInteraction::Ignore)),
      std::vector<std::string>{"Wall"});
}

TEST_F(ShapeQueryTest, CastsOfNoLengthOrDirectionFindNothing) {
  RaycastHit hit;
  EXPECT_FALSE(world_.SphereCast({0, 0, 0}, 0.5f, {0, 0, 0}, hit));
  // Starts inside the wall, where a longer cast in this direction reports a hit at distance 0;
  // with no length even that must not be found.
  EXPECT_FALSE(world_.SphereCast({4.8f, 0, 0}, 0.5f, {1, 0, 0}, hit, 0.0f));
  // A negative length has to give an empty list, not a sweep backwards or one without a limit.
  EXPECT_TRUE(world_.CapsuleCastAll({0, 0, 0}, {0, 1, 0}, 0.5f, {1, 0, 0}, -1.0f).empty());
}

}  // namespace
}  // namespace platform
