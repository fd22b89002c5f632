/*
 * Checks how a node's extras turn into physics, using one-node models built in code. A table of
 * good cases gives the extras, an optional mesh, a check of the resulting component and rays that
 * must stop at known heights, so both the component's figures and the shape in the physics world
 * are covered. A second table holds faulty extras, which must log a reason and leave no collider
 * or body behind. The last tests cover what a single node cannot show: several shapes sharing a
 * parent's body, a repeated call, and a call without the model data.
 */
#include <functional>

#include "ModelFixture.h"
#include "platform/base/LogCapture.h"
#include "platform/modelphysics/ModelColliders.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/render/MeshRenderer.h"

namespace platform {
namespace {

// The starting point of each description. The helpers below take the extras by value and return
// them changed, so calls can be nested and no case alters another.
NodeExtrasData Extras(std::string kind) {
  NodeExtrasData extras;
  extras.collider = std::move(kind);
  return extras;
}

// Stores a list of numbers under the key. Its length is not checked, which lets the faulty cases
// pass two numbers where three are needed.
NodeExtrasData With(NodeExtrasData extras, std::string key, std::vector<float> values) {
  extras.vectors[std::move(key)] = std::move(values);
  return extras;
}

// Stores a value as text. The single figures, such as a radius or a height, are given this way, so
// these cases also cover turning text into a number.
NodeExtrasData WithText(NodeExtrasData extras, std::string key, std::string text) {
  extras.other[std::move(key)] = std::move(text);
  return extras;
}

NodeExtrasData Trigger(NodeExtrasData extras) {
  extras.trigger = true;
  return extras;
}

NodeExtrasData Mass(NodeExtrasData extras, float kg) {
  extras.mass = kg;
  return extras;
}

// Such a node gets no MeshRenderer, so its mesh can be had only from the model data.
NodeExtrasData CollisionOnly(NodeExtrasData extras) {
  extras.render = false;
  return extras;
}

// A downward ray from high above (x, z) and the height it should stop at (NaN: no hit),
// within Bullet's 4 cm margin around hulls (nearly 6 cm straight down on a 45° face).
struct Probe {
  float x = 0.0f, z = 0.0f, hitY = 0.0f;
};

// The cases are created when gtest registers the tests, before any of them runs. Mesh and check
// are therefore functions: the mesh is built, and the node inspected, only inside the test itself.
struct KindCase {
  std::string name;
  NodeExtrasData extras;
  std::function<std::shared_ptr<Mesh>()> mesh;  // null: the node has none
  std::function<void(GameObject& node)> check;  // the collider's figures
  std::vector<Probe> probes;
};

// NaN compares unequal even to itself, so the test has to recognise a miss with std::isnan and not
// with ==.
constexpr float kMiss = std::numeric_limits<float>::quiet_NaN();

// Most probes come in pairs, one just inside an edge and one just outside. In the height field the
// cells are 2 m wide, so the 3 x 3 points span 0 to 4 m and x = 5 misses. At (3.5, 0.5) the plane
// gives 0.125 * 3.5 + 0.375 * 0.5 = 0.4375 + 0.1875 = 0.625.
std::vector<KindCase> KindCases() {
  return {
      {"Box",
       With(With(Extras("box"), "size", {2, 1, 4}), "center", {0, 0.5f, 0}),
       nullptr,
       [](GameObject& node) {
         // Size 2 x 1 x 4 around a centre at y 0.5 spans x from -1 to 1, y from 0 to 1 and z from
         // -2 to 2. Rays at x 0.9 and z 1.9 hit the top at 1, while x 1.1 or z 2.1 passes by.
         auto* box = node.GetComponent<BoxCollider>();
         ASSERT_NE(box, nullptr);
         EXPECT_EQ(box->Size(), glm::vec3(2, 1, 4));
         EXPECT_EQ(box->Center(), glm::vec3(0, 0.5f, 0));
         EXPECT_FALSE(box->IsTrigger());
         EXPECT_EQ(node.GetComponent<Rigidbody>(), nullptr) << "no mass: static";
       },
       {{0.9f, 1.9f, 1.0f}, {1.1f, 0.0f, kMiss}, {0.0f, 2.1f, kMiss}}},
      {"TriggerBoxWithoutCenter",
       Trigger(With(Extras("box"), "size", {1, 2, 1})),
       nullptr,
       [](GameObject& node) {
         auto* box = node.GetComponent<BoxCollider>();
         ASSERT_NE(box, nullptr);
         EXPECT_TRUE(box->IsTrigger());
         // The centre may be left out and is then the node's origin: a height of 2 puts the top at
         // y 1. The probe still expects a hit, since a plain ray stops at triggers too.
         EXPECT_EQ(box->Center(), glm::vec3(0.0f));
       },
       {{0.0f, 0.0f, 1.0f}}},
      {"BoxWithMass",
       Mass(With(With(Extras("box"), "size", {1, 1, 1}), "center", {0, 0.5f, 0}), 60.0f),
       nullptr,
       [](GameObject& node) {
         auto* body = node.GetComponent<Rigidbody>();
         ASSERT_NE(body, nullptr);
         EXPECT_FLOAT_EQ(body->Mass(), 60.0f);
         // The mass makes a body on the same node, and the collider has to belong to it.
         EXPECT_EQ(node.GetComponent<BoxCollider>()->AttachedRigidbody(), body);
       },
       {{0.0f, 0.0f, 1.0f}}},
      {"Sphere",
       With(WithText(Extras("sphere"), "radius", "0.750000"), "center", {0, 1, 0}),
       nullptr,
       [](GameObject& node) {
         auto* sphere = node.GetComponent<SphereCollider>();
         ASSERT_NE(sphere, nullptr);
         // The top is the centre plus the radius, 1 + 0.75 = 1.75. The ray at x 0.8 lies just
         // outside.
         EXPECT_FLOAT_EQ(sphere->Radius(), 0.75f);
         EXPECT_EQ(sphere->Center(), glm::vec3(0, 1, 0));
       },
       {{0.0f, 0.0f, 1.75f}, {0.8f, 0.0f, kMiss}}},
      {"Capsule",
       With(WithText(WithText(Extras("capsule"), "radius", "0.3"), "height", "2"), "center", {0, 1, 0}),
       nullptr,
       [](GameObject& node) {
         auto* capsule = node.GetComponent<CapsuleCollider>();
         ASSERT_NE(capsule, nullptr);
         EXPECT_FLOAT_EQ(capsule->Radius(), 0.3f);
         // The height includes the round ends: with the centre at 1 and a height of 2 the top is
         // at 2, not at 2.3.
         EXPECT_FLOAT_EQ(capsule->Height(), 2.0f);
         EXPECT_EQ(capsule->Direction(), 1) << "upright along the node's Y";
         EXPECT_EQ(capsule->Center(), glm::vec3(0, 1, 0));
       },
       {{0.0f, 0.0f, 2.0f}, {0.35f, 0.0f, kMiss}}},
      {"ConvexFromTheRenderedMesh",
       Mass(Extras("convex"), 5.0f),
       [] { return ModelFixture::Pyramid(); },
       [](GameObject& node) {
         // A node used for a hull is still drawn. Halfway out, at x 0.5, the pyramid's face is
         // half its height, which is what the second probe expects.
         ASSERT_NE(node.GetComponent<MeshRenderer>(), nullptr);
         auto* mesh = node.GetComponent<MeshCollider>();
         ASSERT_NE(mesh, nullptr);
         EXPECT_TRUE(mesh->Convex());
         EXPECT_EQ(mesh->AttachedRigidbody(), node.GetComponent<Rigidbody>()) << "a hull can move";
       },
       {{0.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 0.5f}, {1.2f, 0.0f, kMiss}}},
      {"StaticMeshOfACollisionOnlyNode",
       CollisionOnly(Extras("mesh")),
       [] { return ModelFixture::Pyramid(); },
       [](GameObject& node) {
         EXPECT_EQ(node.GetComponent<MeshRenderer>(), nullptr) << "never drawn";
         auto* mesh = node.GetComponent<MeshCollider>();
         ASSERT_NE(mesh, nullptr);
         EXPECT_FALSE(mesh->Convex());
       },
       {{0.0f, 0.0f, 1.0f}, {-0.5f, 0.0f, 0.5f}}},
      {"HeightFieldFromAGridMesh",
       CollisionOnly(Extras("heightfield")),
       [] { return ModelFixture::Grid(3, 3, 2.0f, [](int c, int r) { return float(c + 3 * r) * 0.25f; }); },
       // Heights 0.125 x + 0.375 z: a plane, so every point between samples is exact too.
       [](GameObject& node) { EXPECT_NE(node.GetComponent<HeightFieldCollider>(), nullptr); },
       {{1.0f, 1.0f, 0.5f},
        {2.0f, 2.0f, 1.0f},
        {3.0f, 3.0f, 1.5f},
        {3.5f, 0.5f, 0.625f},
        {5.0f, 2.0f, kMiss}}},
  };
}

// gtest finds this by its signature and prints the case's name; otherwise it would dump the
// struct's raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class ModelColliderKinds : public ModelFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ModelColliderKinds, AddTheColliderTheExtrasDescribe) {
  const KindCase& c = GetParam();
  LogCapture log;
  GameObject& node = OneNode(c.extras, c.mesh ? c.mesh() : nullptr);
  // The count is of colliders only: BoxWithMass adds a Rigidbody as well and still gives 1.
  EXPECT_EQ(ModelColliders::Add(*root_, model_.get()), 1);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "model node")) << log.Lines().size() << " lines logged";
  // Instantiate wraps the nodes in an object of its own, and the collider belongs on the node, not
  // on that wrapper.
  EXPECT_EQ(root_->GetComponent<Collider>(), nullptr);
  ASSERT_EQ(node.GetComponents<Collider>().size(), 1u);
  // An ASSERT that fails inside the check leaves only the check; the probes below still run.
  c.check(node);
  Steps(1);
  for (const Probe& p : c.probes) {
    RaycastHit hit;
    // From y 50 and 100 m long, the ray reaches down to -50, far past all the shapes here, so no
    // hit means there is nothing at that x and z.
    const bool hitSomething = world_.Raycast({p.x, 50.0f, p.z}, {0, -1, 0}, hit, 100.0f);
    if (std::isnan(p.hitY)) {
      EXPECT_FALSE(hitSomething) << "ray at " << p.x << ", " << p.z;
    } else {
      ASSERT_TRUE(hitSomething) << "ray at " << p.x << ", " << p.z;
      // 0.06 is the hull margin seen along the ray: 0.04 / cos 45° is about 0.057 on the pyramid's
      // faces.
      EXPECT_NEAR(hit.point.y, p.hitY, 0.06f) << "ray at " << p.x << ", " << p.z;
      EXPECT_EQ(&hit.collider->gameObject(), &node);
    }
  }
}

// The case names go to gtest unchanged, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, ModelColliderKinds, ::testing::ValuesIn(KindCases()),
                         [](const auto& info) { return info.param.name; });

struct BadCase {
  std::string name;
  NodeExtrasData extras;
  std::function<std::shared_ptr<Mesh>()> mesh;
  std::string reason;  // part of the warning
};

// Each case breaks one rule, so the expected reason is the one that applies. MeshWithMass has a
// usable mesh, which leaves only its mass to refuse. MassWithoutColliderIsZero names no collider
// kind, which shows that the mass is checked even then.
std::vector<BadCase> BadCases() {
  const auto pyramid = [] { return ModelFixture::Pyramid(); };
  return {
      {"UnknownKind", With(Extras("cylinder"), "size", {1, 1, 1}), nullptr,
       "unknown collider kind 'cylinder'"},
      {"BoxWithoutSize", Extras("box"), nullptr, "no 'size'"},
      {"BoxSizeOfTwoNumbers", With(Extras("box"), "size", {1, 1}), nullptr,
       "'size' is not three positive numbers"},
      {"BoxSizeAsText", WithText(Extras("box"), "size", "big"), nullptr,
       "'size' is not three positive numbers"},
      {"BoxWithAFlatSide", With(Extras("box"), "size", {1, 0, 1}), nullptr,
       "'size' is not three positive numbers"},
      {"BoxCenterOfTwoNumbers", With(With(Extras("box"), "size", {1, 1, 1}), "center", {0, 1}), nullptr,
       "'center' is not three numbers"},
      {"SphereRadiusAsWords", WithText(Extras("sphere"), "radius", "half a metre"), nullptr,
       "'radius' is not a positive number"},
      {"SphereNegativeRadius", WithText(Extras("sphere"), "radius", "-1"), nullptr,
       "'radius' is not a positive number"},
      {"CapsuleWithoutHeight", WithText(Extras("capsule"), "radius", "0.3"), nullptr, "no 'height'"},
      {"ConvexWithoutMesh", Extras("convex"), nullptr, "no mesh on the node"},
      {"MeshWithoutMesh", Extras("mesh"), nullptr, "no mesh on the node"},
      {"MeshWithMass", Mass(Extras("mesh"), 10.0f), pyramid, "cannot take a 'mass'"},
      {"NegativeMass", Mass(With(Extras("box"), "size", {1, 1, 1}), -5.0f), nullptr,
       "'mass' must be a positive"},
      {"MassWithoutColliderIsZero", Mass(NodeExtrasData{}, 0.0f), nullptr, "'mass' must be a positive"},
      {"HeightFieldOfAStrayTriangle", Extras("heightfield"),
       [] {
         // Three points with uneven distances: x 0.3 and z 2.5 fit no common cell size.
         return ModelFixture::MakeMesh({{0, 0, 0}, {1, 0, 0}, {0.3f, 0, 2.5f}}, {0, 2, 1});
       },
       "not a grid of square cells"},
      {"HeightFieldOfOblongCells", Extras("heightfield"),
       [] {
         auto mesh = ModelFixture::Grid(3, 3, 1.0f, [](int, int) { return 0.0f; });
         // Stretches the cells to 1 m by 2 m. They are still regular, but a height field here
         // needs one spacing for both directions.
         for (auto& p : mesh->positions) p.z *= 2.0f;
         return mesh;
       },
       "not a grid of square cells"},
      {"HeightFieldWithAHole", Extras("heightfield"),
       [] {
         auto mesh = ModelFixture::Grid(3, 3, 1.0f, [](int, int) { return 0.0f; });
         // In a 3 x 3 grid index 4 is row 1, column 1. Moving it onto the first corner keeps the
         // outline and the spacing, so the mesh still passes as a grid but has no height for its
         // middle point.
         mesh->positions[4] = mesh->positions[0];  // the middle point is gone
         return mesh;
       },
       "grid points without a height"},
  };
}

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadModelExtras : public ModelFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadModelExtras, AreLoggedAndAddNothing) {
  const BadCase& c = GetParam();
  LogCapture log;
  GameObject& node = OneNode(c.extras, c.mesh ? c.mesh() : nullptr);
  EXPECT_EQ(ModelColliders::Add(*root_, model_.get()), 0);
  // The warning has to name the node, since that is how someone finds the faulty one in a large
  // model.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "model node 'Node'")) << "no warning naming the node";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, c.reason)) << "expected: " << c.reason;
  EXPECT_TRUE(node.GetComponents<Collider>().empty());
  // Matters for the cases with a mass: when the extras are refused, no body without a shape may
  // stay behind.
  EXPECT_EQ(node.GetComponent<Rigidbody>(), nullptr);
  Steps(1);
  RaycastHit hit;
  // Checks the physics world as well as the components: nothing may be left at the node's place
  // for a ray to hit.
  EXPECT_FALSE(world_.Raycast({0, 50, 0}, {0, -1, 0}, hit, 100.0f));
}

INSTANTIATE_TEST_SUITE_P(Bad, BadModelExtras, ::testing::ValuesIn(BadCases()),
                         [](const auto& info) { return info.param.name; });

using ModelCollidersTree = ModelFixture;

// A "compound" body: the mass on the parent, the shapes on its children, all one body.
TEST_F(ModelCollidersTree, ChildCollidersJoinTheBodyAbove) {
  model_ = std::make_shared<ModelData>();
  ModelNode body;
  body.name = "Body";
  body.extras = Mass(Extras("compound"), 20.0f);
  // Children are indices into the model's node list, so they depend on the order in which the
  // nodes are stored below: 0 is the body, 1 to 3 are left, right and wheel.
  body.children = {1, 2, 3};
  ModelNode left;
  left.name = "Left";
  left.translation = {-1, 0, 0};
  left.extras = With(Extras("box"), "size", {1, 1, 1});
  ModelNode right = left;
  right.name = "Right";
  right.translation = {1, 0, 0};
  // Replaces the extras copied from the left node as a whole, so no box size is left beside the
  // sphere's radius.
  right.extras = WithText(Extras("sphere"), "radius", "0.5");
  ModelNode wheel;
  wheel.name = "Wheel";
  wheel.extras = WithText(WithText(Extras("wheel"), "radius", "0.31"), "suspension", "0.2");
  model_->nodes = {body, left, right, wheel};
  model_->roots = {0};
  root_ = ModelLoader::Instantiate(*model_, "Model");
  LogCapture log;
  // Only the box and the sphere count. The compound node gives the body its mass but no shape.
  EXPECT_EQ(ModelColliders::Add(*root_, model_.get()), 2);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "model node")) << "wheels and compounds are not faults";

  // The root is the wrapper made by Instantiate; its first child is the Body node.
  GameObject& bodyObject = root_->transform().GetChild(0)->gameObject();
  auto* rigidbody = bodyObject.GetComponent<Rigidbody>();
  ASSERT_NE(rigidbody, nullptr);
  EXPECT_FLOAT_EQ(rigidbody->Mass(), 20.0f);
  EXPECT_EQ(bodyObject.GetComponent<Collider>(), nullptr);
  const auto colliders = root_->GetComponentsInChildren<Collider>();
  ASSERT_EQ(colliders.size(), 2u);
  // Neither child has a mass, so each collider has to find the body on its parent.
  for (Collider* collider : colliders) EXPECT_EQ(collider->AttachedRigidbody(), rigidbody);
  EXPECT_EQ(bodyObject.transform().Find("Wheel")->gameObject().GetComponent<Collider>(), nullptr)
      << "wheel figures are for the car code";
}

TEST_F(ModelCollidersTree, ASecondCallAddsNothing) {
  GameObject& node = OneNode(Mass(With(Extras("box"), "size", {1, 1, 1}), 2.0f));
  EXPECT_EQ(ModelColliders::Add(*root_, model_.get()), 1);
  // The node already has its collider and body from the first call. The count must be 0 and both
  // components must stay single.
  EXPECT_EQ(ModelColliders::Add(*root_, model_.get()), 0);
  EXPECT_EQ(node.GetComponents<Collider>().size(), 1u);
  EXPECT_EQ(node.GetComponents<Rigidbody>().size(), 1u);
}

// Without the model data, meshes still come from renderers; collision-only meshes cannot.
TEST_F(ModelCollidersTree, WithoutModelDataOnlyRenderedMeshesAreFound) {
  OneNode(Extras("convex"), Pyramid());
  // No model data is passed, so the pyramid has to come from the node's MeshRenderer.
  EXPECT_EQ(ModelColliders::Add(*root_), 1);

  // OneNode points root_ at a new model, so the next call sees only the hidden node. With no
  // renderer and no data there is nowhere to get its mesh from, and the result is a warning and no
  // collider.
  GameObject& hidden = OneNode(CollisionOnly(Extras("mesh")), Pyramid());
  LogCapture log;
  EXPECT_EQ(ModelColliders::Add(*root_), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no mesh on the node"));
  EXPECT_EQ(hidden.GetComponent<Collider>(), nullptr);
}

}  // namespace
}  // namespace platform
