// The committed maps and cars get the physics the game relies on.
#include <string>

#include "ModelFixture.h"
#include "platform/base/LogCapture.h"
#include "platform/core/Application.h"
#include "platform/core/Layers.h"
#include "platform/modelphysics/ModelColliders.h"
#include "platform/physics/HeightFieldCollider.h"

namespace platform {
namespace {

// Loads models from the content folder into the fixture's model_ and root_, and keeps the collider
// count for the tests to compare.
class ContentColliders : public ModelFixture {
 protected:
  // The game registers the content's layer names before it loads anything.
  void SetUp() override { ASSERT_TRUE(Layers::LoadTable(Application::ContentPath() + "/layers.json")); }
  // The layer table is reached through static calls and outlives the fixture, so it is cleared for
  // whatever test runs next.
  void TearDown() override { Layers::Reset(); }

  // Loads a committed model and builds its physics.
  GameObject& LoadWithPhysics(const std::string& relative) {
    const std::string path = Application::ContentPath() + "/models/" + relative;
    model_ = ModelLoader::Get(path);
    EXPECT_NE(model_, nullptr) << path;
    root_ = ModelLoader::Load(path);
    // Add is given the instance and also the data it came from. Collision-only nodes have no
    // renderer, so their meshes can be found only in the data.
    added_ = ModelColliders::Add(*root_, model_.get());
    return *root_;
  }

  // Looks at any depth below the root. A missing name records a failure and yields the root, so
  // the caller still gets a valid reference; ASSERT is not possible in a function that returns a
  // value.
  GameObject& Node(const std::string& name) {
    Transform* t = root_->transform().FindDeep(name);
    EXPECT_NE(t, nullptr) << name;
    return t ? t->gameObject() : *root_;
  }

  // What ModelColliders::Add returned for the last model loaded.
  int added_ = 0;
};

TEST_F(ContentColliders, Level1HasGroundUnderItsSpawnsAndAWaterSurface) {
  LogCapture log;
  LoadWithPhysics("Maps/Level1.glb");
  // front() is evaluated only if the expectation fails, and then there is at least one line. The
  // capture is created before the load so that it sees the warnings of both loading and collider
  // building.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  EXPECT_GT(added_, 300);
  GameObject& terrain = Node("TerrainCollider");
  ASSERT_NE(terrain.GetComponent<HeightFieldCollider>(), nullptr) << "the collision-only terrain grid";
  Steps(1);

  for (const char* spawn : {"Spawn_00", "Spawn_01", "Spawn_02", "Spawn_03"}) {
    const glm::vec3 at = Node(spawn).transform().Position();
    RaycastHit hit;
    // The water's trigger slab may lie above a low spawn; the ground is what stops a car.
    ASSERT_TRUE(world_.Raycast(at + glm::vec3(0, 3, 0), {0, -1, 0}, hit, 20.0f,
                               PhysicsWorld::DefaultRaycastLayers(), QueryTriggerInteraction::Ignore))
        << spawn;
    // The ray starts 3 m above the spawn and stops at the first solid thing, so a prop in that
    // space would be hit before the terrain and fail here.
    EXPECT_EQ(&hit.collider->gameObject(), &terrain)
        << spawn << " stands on " << hit.collider->gameObject().Name();
    EXPECT_NEAR(hit.point.y, at.y, 1.0f) << spawn << " is placed on the ground";
  }

  // Out at sea, under the surface: the first thing above is the surface trigger.
  const int waterPlane = Layers::NameToLayer("WaterPlane");
  ASSERT_GE(waterPlane, 0);
  RaycastHit hit;
  // Unlike the spawn rays, this one does not ignore triggers, since the surface is one. It starts
  // at -1 and meets the slab's underside at -0.2, after 0.8 m.
  ASSERT_TRUE(world_.Raycast({200, -1, 200}, {0, 1, 0}, hit, 10.0f));
  EXPECT_EQ(hit.collider->gameObject().Name(), "WaterSurfaceCollider");
  EXPECT_EQ(hit.collider->gameObject().Layer(), waterPlane);
  EXPECT_TRUE(hit.collider->IsTrigger());
  EXPECT_NEAR(hit.point.y, -0.2f, 0.01f) << "the underside of the surface slab";
}

TEST_F(ContentColliders, HatchbackBodyCollidersSitUnderItsColliderNode) {
  LogCapture log;
  LoadWithPhysics("Cars/Hatchback.glb");
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  EXPECT_EQ(root_->GetComponent<Collider>(), nullptr);
  GameObject& car = Node("Hatchback");
  auto* body = car.GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->Mass(), 1200.0f);
  EXPECT_EQ(car.GetComponent<Collider>(), nullptr) << "the body's shape is its children's";

  GameObject& colliders = Node("Colliders");
  int bodyColliders = 0;
  for (Collider* collider : root_->GetComponentsInChildren<Collider>(true)) {
    GameObject& go = collider->gameObject();
    // Holds for each collider in the model, the water sensor included: all of them must belong to
    // the one body.
    EXPECT_EQ(collider->AttachedRigidbody(), body) << go.Name() << " rides with the car";
    // Only the tagged colliders are the car's solid shape. The rest, such as the water sensor, may
    // be triggers and may sit elsewhere in the tree.
    if (!go.CompareTag("ColliderCar")) continue;
    ++bodyColliders;
    EXPECT_EQ(go.transform().Parent(), &colliders.transform()) << go.Name();
    EXPECT_FALSE(collider->IsTrigger()) << go.Name();
  }
  EXPECT_EQ(bodyColliders, 2);
  EXPECT_TRUE(Node("WaterSensor").GetComponent<Collider>()->IsTrigger());
  EXPECT_EQ(Node("WheelCollider_FL").GetComponent<Collider>(), nullptr) << "wheels are the car code's";

  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(world_.Raycast({0, 10, 0.2f}, {0, -1, 0}, hit, 20.0f));
  EXPECT_EQ(hit.collider->gameObject().Name(), "CabinCollider");
  EXPECT_EQ(hit.rigidbody, body);
  // The top is at 1.48 m, so the ray from 10 m travels about 8.52 m. Hitting the cabin first also
  // shows that nothing else lies above it at this point.
  EXPECT_NEAR(hit.point.y, 1.2f + 0.28f, 0.02f) << "the cabin box's top";
}

// The fixture already derives from a gtest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EveryCommittedModel : public ContentColliders, public ::testing::WithParamInterface<std::string> {};

// Every node that names a collider of its own gets exactly one, with nothing logged.
TEST_P(EveryCommittedModel, BuildsAColliderForEachColliderNode) {
  LogCapture log;
  LoadWithPhysics(GetParam());
  ASSERT_NE(model_, nullptr);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  // Counted from the raw node data, independently of what Add reports. Wheel and compound nodes
  // carry figures but get no collider of their own.
  int expected = 0;
  for (const ModelNode& node : model_->nodes)
    if (node.extras.collider && *node.extras.collider != "wheel" && *node.extras.collider != "compound")
      ++expected;
  // Without this, a model that lost all its collider nodes would pass as 0 equal to 0.
  EXPECT_GT(expected, 0);
  EXPECT_EQ(added_, expected);
  // Counts the components really present, so a node with two colliders shows up even if Add's own
  // count is right.
  EXPECT_EQ(root_->GetComponentsInChildren<Collider>(true).size(), size_t(expected));
}

INSTANTIATE_TEST_SUITE_P(Content, EveryCommittedModel,
                         ::testing::Values("Maps/Level1.glb", "Maps/Level2.glb", "Maps/Level3.glb",
                                           "Maps/FullMap.glb", "Maps/HomeScene.glb", "Cars/Coupe.glb",
                                           "Cars/Hatchback.glb", "Cars/OffRoader.glb", "Cars/Pickup.glb",
                                           "Cars/Saloon.glb", "Cars/Van.glb", "Character.glb"),
                         [](const auto& info) {
                           // Maps/Level1.glb becomes Level1. Character.glb has no slash: find
                           // returns npos, adding 1 wraps it to 0, and the whole string is kept
                           // before the extension is cut off.
                           std::string name = info.param.substr(info.param.find('/') + 1);
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace platform
