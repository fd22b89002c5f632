// Rigid bodies: gravity, forces, kinematic bodies, sleeping, the constraint mask, layers.
#include <cmath>
#include <limits>

#include "platform/base/LogCapture.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/MeshCollider.h"
#include "support/PhysicsFixture.h"

namespace platform {
namespace {

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, FallsUnderGravityAsTheStepPredictsAndRestsOnTheGround) {
  Ground();
  GameObject* box = BodyBox({0.0f, 20.0f, 0.0f}, glm::vec3(1.0f), 10.0f);
  Steps(50);  // 1 s: semi-implicit Euler falls g*dt^2*n(n+1)/2
  // With 50 steps to the second kStep is 0.02, so this gives 9.81 * 0.0004 * 1275 = 5.003 m. The
  // continuous formula gives 4.905 m, and the 0.02 tolerance is tight enough to tell the two
  // apart.
  const float fallen = 9.81f * kStep * kStep * 50.0f * 51.0f / 2.0f;
  EXPECT_NEAR(box->transform().Position().y, 20.0f - fallen, 0.02f);
  Steps(250);
  // The ground is at y = 0 and the box is 1 m high, so its centre rests at 0.5.
  EXPECT_NEAR(box->transform().Position().y, 0.5f, 0.03f);
  EXPECT_NEAR(glm::length(box->GetComponent<Rigidbody>()->Velocity()), 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirOwnRules) {
  world_.Gravity({0.0f, 0.0f, 0.0f});
  struct Case {
    ForceMode mode;
    // Impulse divides by mass: 10 / 2 = 5. VelocityChange ignores mass: 10. Force divides by mass
    // and lasts one 0.02 s step: 10 / 2 * 0.02 = 0.1. Acceleration ignores mass but still lasts
    // one step: 10 * 0.02 = 0.2.
    float expected;  // m/s after one step of a 10 N (or 10 N s) push on 2 kg
  } cases[] = {{ForceMode::Impulse, 5.0f},
               {ForceMode::VelocityChange, 10.0f},
               {ForceMode::Force, 0.1f},
               {ForceMode::Acceleration, 0.2f}};
  float x = 0.0f;
  for (const Case& c : cases) {
    // x grows by 10 for each case, which keeps the bodies of earlier cases, still drifting without
    // gravity, out of the way.
    GameObject* go = BodyBox({x += 10.0f, 0.0f, 0.0f}, glm::vec3(1.0f), 2.0f);
    Steps(1);  // the body joins the world
    go->GetComponent<Rigidbody>()->AddForce({10.0f, 0.0f, 0.0f}, c.mode);
    Steps(1);
    EXPECT_NEAR(go->GetComponent<Rigidbody>()->Velocity().x, c.expected, 1e-3f) << int(c.mode);
  }
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreGravityAndGoingKinematicStopsABody) {
  GameObject* box = BodyBox({0.0f, 10.0f, 0.0f}, glm::vec3(1.0f), 1.0f);
  Rigidbody* rb = box->GetComponent<Rigidbody>();
  Steps(20);
  // Twenty steps of gravity give about 20 * 0.02 * 9.81 = 3.9 m/s downwards, so there is a real
  // fall to cancel.
  EXPECT_LT(rb->Velocity().y, -3.0f);
  rb->IsKinematic(true);
  const float y = box->transform().Position().y;
  Steps(20);
  EXPECT_FLOAT_EQ(box->transform().Position().y, y);
  rb->IsKinematic(false);
  EXPECT_EQ(rb->Velocity(), glm::vec3(0.0f));  // the kinematic spell cancelled the fall
  Steps(1);
  EXPECT_LT(box->transform().Position().y, y);
}

TEST_F(RigidbodyTest, ATeleportedBodyContinuesFromItsNewPlace) {
  GameObject* box = BodyBox({0.0f, 10.0f, 0.0f}, glm::vec3(1.0f), 1.0f);
  Steps(5);
  // Written to the transform and not to the body, so the next step has to take up this position
  // instead of overwriting it with the simulated one. The wider tolerance in y leaves room for the
  // fall during that step, about 0.02 m.
  box->transform().Position({50.0f, 100.0f, 0.0f});
  Steps(1);
  EXPECT_NEAR(box->transform().Position().x, 50.0f, 1e-4f);
  EXPECT_NEAR(box->transform().Position().y, 100.0f, 0.1f);
}

TEST_F(RigidbodyTest, ABodyAtRestFallsAsleepAndWakesWhenPushed) {
  Ground();
  // The box starts 0.1 m above its resting height, so it has to land and settle before it can
  // sleep.
  GameObject* box = BodyBox({0.0f, 0.6f, 0.0f}, glm::vec3(1.0f), 1.0f);
  Rigidbody* rb = box->GetComponent<Rigidbody>();
  Steps(200);
  EXPECT_TRUE(rb->IsSleeping());
  rb->AddForce({0.0f, 0.0f, 5.0f}, ForceMode::VelocityChange);
  // Checked before any step: the push itself has to wake the body. Five steps at 5 m/s would cover
  // 0.5 m, and the 0.1 below allows for friction.
  EXPECT_FALSE(rb->IsSleeping());
  Steps(5);
  EXPECT_GT(box->transform().Position().z, 0.1f);
}

TEST_F(RigidbodyTest, ConstraintMask122FreezesHorizontalPositionAndRotationButNotHeight) {
  Ground();
  GameObject* box = BodyBox({0.0f, 3.0f, 0.0f}, {2.0f, 0.5f, 4.0f}, 100.0f);
  Rigidbody* rb = box->GetComponent<Rigidbody>();
  // The raw number is 2 + 8 + 16 + 32 + 64. The comparison below ties it to the named flags; the Y
  // position is not among them, so the box can still fall.
  rb->Constraints(122);
  EXPECT_EQ(rb->Constraints(), RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                                   RigidbodyConstraints::FreezeRotation);
  Steps(1);
  // Applied away from the centre, so without the mask it would both shove the box, at 500 / 100 =
  // 5 m/s along x, and spin it.
  rb->AddForceAtPosition({500.0f, 0.0f, 300.0f}, {1.0f, 3.0f, 2.0f}, ForceMode::Impulse);
  rb->AngularVelocity({1.0f, 2.0f, 3.0f});
  Steps(150);
  // A reference, so the checks after the second push read the current pose and not a copy taken
  // here.
  const Transform& t = box->transform();
  EXPECT_NEAR(t.Position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(t.Position().z, 0.0f, 1e-4f);
  EXPECT_NEAR(t.Position().y, 0.25f, 0.03f);  // settled on the ground
  EXPECT_NEAR(glm::angle(t.Rotation()), 0.0f, 1e-4f);
  // Without the mask the same push moves and turns it.
  rb->Constraints(RigidbodyConstraints::None);
  rb->AddForceAtPosition({500.0f, 0.0f, 300.0f}, t.Position() + glm::vec3(1.0f, 0.2f, 2.0f),
                         ForceMode::Impulse);
  Steps(10);
  EXPECT_GT(t.Position().x, 0.1f);
  EXPECT_GT(glm::angle(t.Rotation()), 0.01f);
}

TEST_F(RigidbodyTest, LayerMatrixDecidesWhatCollides) {
  GameObject* ground = Ground();
  ground->Layer(9);
  GameObject* a = BodyBox({0.0f, 2.0f, 0.0f}, glm::vec3(1.0f), 1.0f, "A");
  GameObject* b = BodyBox({5.0f, 2.0f, 0.0f}, glm::vec3(1.0f), 1.0f, "B");
  a->Layer(8);
  world_.IgnoreLayerCollision(8, 9);
  // Asked with the layers swapped, since the setting has to hold for the pair in either order.
  EXPECT_TRUE(world_.GetIgnoreLayerCollision(9, 8));
  Steps(100);
  // Two seconds of free fall take A almost 20 m down, far below the ground, while B keeps its own
  // layer and lands.
  EXPECT_LT(a->transform().Position().y, -5.0f);  // fell through
  EXPECT_NEAR(b->transform().Position().y, 0.5f, 0.03f);
}

TEST_F(RigidbodyTest, CentreOfMassShiftsWhereForcesTurnTheBody) {
  world_.Gravity({0.0f, 0.0f, 0.0f});
  GameObject* box = BodyBox({0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 1.0f}, 1.0f);
  Rigidbody* rb = box->GetComponent<Rigidbody>();
  // Moves the centre of mass to the point pushed below. With the centre left at the origin, the
  // same upward push would have a 0.5 m lever arm and turn the box.
  rb->CenterOfMass({0.5f, 0.0f, 0.0f});
  Steps(1);
  EXPECT_NEAR(rb->WorldCenterOfMass().x, 0.5f, 1e-5f);
  rb->AddForceAtPosition({0.0f, 1.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, ForceMode::Impulse);  // through the centre
  Steps(5);
  EXPECT_NEAR(glm::length(rb->AngularVelocity()), 0.0f, 1e-4f);
  EXPECT_NEAR(box->transform().Position().x, 0.0f, 1e-4f);
  // 1 N s on 1 kg gives 1 m/s, so five steps lift the box by about 0.1 m.
  EXPECT_GT(box->transform().Position().y, 0.05f);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST_F(RigidbodyTest, ANonPositiveOrNonFiniteMassIsRefusedWithAWarningAndTheOldMassKept) {
  GameObject* box = BodyBox({0.0f, 0.0f, 0.0f}, glm::vec3(1.0f), 5.0f);
  Rigidbody* rb = box->GetComponent<Rigidbody>();
  const float inf = std::numeric_limits<float>::infinity();
  for (float bad : {0.0f, -100.0f, inf, -inf, std::numeric_limits<float>::quiet_NaN()}) {
    // A new capture for each value, so every refusal has to log its own warning and cannot pass on
    // an earlier one.
    LogCapture log;
    rb->Mass(bad);
    EXPECT_FLOAT_EQ(rb->Mass(), 5.0f);
    EXPECT_TRUE(log.Contains("mass")) << bad;
  }
  world_.Gravity({0.0f, 0.0f, 0.0f});
  Steps(1);
  // Checks the mass the simulation uses and not just the getter: 10 N s on 5 kg gives 2 m/s.
  rb->AddForce({10.0f, 0.0f, 0.0f}, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(rb->Velocity().x, 2.0f, 1e-4f);  // still 5 kg
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

using ColliderInputTest = PhysicsFixture;

TEST_F(ColliderInputTest, BrokenMeshesAndHeightGridsAreRefusedWithAnError) {
  GameObject* go = GameObject::Create("Broken");
  {
    LogCapture log;
    // Three vertices allow indices 0 to 2, so 7 points outside them.
    go->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "index 7"));
  }
  {
    LogCapture log;
    // A 3 by 3 grid needs nine heights and only three are given.
    go->AddComponent<HeightFieldCollider>()->SetHeights(3, 3, {1, 2, 3}, 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "do not make a grid"));
  }
  Steps(2);  // an empty shape in the world is harmless
  RaycastHit hit;
  // The ray goes down through (0.2, 0.2), inside the triangle the first three vertices would form,
  // so a hit would mean that refused geometry had still reached the world.
  EXPECT_FALSE(world_.Raycast({0.2f, 5.0f, 0.2f}, {0.0f, -1.0f, 0.0f}, hit));
}

}  // namespace
}  // namespace platform
