// The on-foot character: slopes, walls, steps, moving platforms, pushes, water, jumping,
// its input switch and the follow camera's wall check.
#include <cmath>

#include "platform/character/CharacterInput.h"
#include "platform/character/CharacterMotor.h"
#include "platform/character/FollowCamera.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/input/StickSource.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/WaterVolume.h"
#include "support/PhysicsFixture.h"

namespace platform {
namespace {

// Moves its kinematic body along a fixed velocity every physics step.
struct Conveyor : Component {
  TIDECROSS_CLONEABLE(Conveyor)
  glm::vec3 velocity{0.0f};
  void FixedUpdate() override {
    Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
    // 0.02 is the physics step in seconds: at 1.5 m/s the body advances 0.03 m per step.
    // MovePosition lets physics see a motion, which riders and pushed characters depend on.
    rb->MovePosition(transform().Position() + velocity * 0.02f);
  }
};

class CharacterTest : public PhysicsFixture {
 protected:
  void SetUp() override { Ground(); }
  CharacterMotor* Walker(glm::vec3 feet) {
    GameObject* go = GameObject::Create("Walker");
    go->transform().Position(feet);
    return go->AddComponent<CharacterMotor>();
  }
  // Walks `motor` along `direction` for `seconds`.
  void Walk(CharacterMotor* motor, glm::vec3 direction, float seconds, bool run = false) {
    // The step count is cut to a whole number, and the wish is given again before every step.
    for (int i = 0; i < int(seconds / kStep); ++i) {
      motor->Move(direction, run);
      Steps(1);
    }
  }
  // A ramp rising along -z at `degrees`, 20 m long, starting at z = zStart.
  void Ramp(float degrees, float zStart, float x) {
    // The 20 m are measured along z, not along the slope: 25 degrees rise about 9.3 m, 60 degrees
    // about 34.6 m.
    const float rise = 20.0f * std::tan(glm::radians(degrees));
    GameObject* go = GameObject::Create("Ramp");
    go->transform().Position({x, 0.0f, zStart});
    // The corners run counter-clockwise seen from above, so both triangles face up and towards +z,
    // the side the walkers come from.
    go->AddComponent<MeshCollider>()->SetMesh({{-2, 0, 0}, {2, 0, 0}, {2, rise, -20}, {-2, rise, -20}},
                                              {0, 1, 2, 0, 2, 3});
  }
};

TEST_F(CharacterTest, StandsOnTheGroundAndWalksAtItsSpeed) {
  CharacterMotor* m = Walker({0.0f, 0.5f, 0.0f});
  // The walker starts half a metre up; these 0.6 s let it fall and settle first.
  Steps(30);
  EXPECT_TRUE(m->IsGrounded());
  EXPECT_NEAR(m->transform().Position().y, 0.0f, 0.01f);  // the feet are the capsule's bottom
  Walk(m, {1.0f, 0.0f, 0.0f}, 2.0f);
  EXPECT_NEAR(m->Velocity().x, m->walkSpeed, 0.05f);
  Walk(m, {1.0f, 0.0f, 0.0f}, 1.0f, true);
  EXPECT_NEAR(m->Velocity().x, m->runSpeed, 0.05f);
}

TEST_F(CharacterTest, WalksUpAGentleSlopeButNotUpASteepOne) {
  // The ramps are 4 m wide and 10 m apart, so each walker meets only its own.
  Ramp(25.0f, -2.0f, 0.0f);
  Ramp(60.0f, -2.0f, 10.0f);
  CharacterMotor* gentle = Walker({0.0f, 0.0f, 0.0f});
  CharacterMotor* steep = Walker({10.0f, 0.0f, 0.0f});
  Steps(10);
  for (int i = 0; i < 200; ++i) {
    gentle->Move({0.0f, 0.0f, -1.0f});
    steep->Move({0.0f, 0.0f, -1.0f});
    Steps(1);
  }
  // 4 s at 2 m/s: most of 8 m of ramp climbed at tan 25 degrees.
  const glm::vec3 g = gentle->transform().Position();
  // The surface height follows from how far past the ramp's foot at z = -2 the walker is: at z =
  // -8 it would be 6 * 0.466, about 2.8 m.
  EXPECT_NEAR(g.y, (-2.0f - g.z) * std::tan(glm::radians(25.0f)), 0.05f);
  EXPECT_GT(g.y, 2.0f);
  EXPECT_TRUE(gentle->IsGrounded());
  // The foot of the steep ramp may still be taken like a step, so a rise up to stepOffset is
  // allowed, and at most half a metre of progress past z = -2.
  EXPECT_LT(steep->transform().Position().y, steep->stepOffset + 0.05f);
  EXPECT_GT(steep->transform().Position().z, -2.5f);
}

TEST_F(CharacterTest, StopsAtAWallAndClimbsOnlySmallSteps) {
  StaticBox({0.0f, 1.5f, -3.0f}, {4.0f, 3.0f, 1.0f}, "Wall");
  StaticBox({10.0f, 0.125f, -6.0f}, {4.0f, 0.25f, 10.0f}, "Step");  // 25 cm, from z = -1 on
  StaticBox({20.0f, 0.3f, -6.0f}, {4.0f, 0.6f, 10.0f}, "Ledge");    // 60 cm
  CharacterMotor* atWall = Walker({0.0f, 0.0f, 0.0f});
  CharacterMotor* atStep = Walker({10.0f, 0.0f, 0.0f});
  CharacterMotor* atLedge = Walker({20.0f, 0.0f, 0.0f});
  Steps(10);
  // These are 3 s of walking, about 6 m if nothing is in the way: enough to reach every obstacle,
  // yet too little to walk off the far end of the step at z = -11.
  for (int i = 0; i < 150; ++i) {
    for (CharacterMotor* m : {atWall, atStep, atLedge}) m->Move({0.0f, 0.0f, -1.0f});
    Steps(1);
  }
  // The wall is 1 m thick around z = -3, so its near face is at -2.5 and the capsule's centre
  // stops one radius before it.
  EXPECT_NEAR(atWall->transform().Position().z, -2.5f + atWall->radius, 0.05f);
  EXPECT_LT(atWall->transform().Position().y, 0.05f);
  EXPECT_NEAR(atStep->transform().Position().y, 0.25f, 0.02f);
  EXPECT_LT(atStep->transform().Position().z, -2.0f);
  EXPECT_LT(atLedge->transform().Position().y, 0.05f);
  EXPECT_GT(atLedge->transform().Position().z, -1.0f - atLedge->radius - 0.05f);
}

TEST_F(CharacterTest, RidesAMovingPlatformAndIsPushedByABodyMovingIntoIt) {
  GameObject* platform = BodyBox({0.0f, 0.5f, 0.0f}, {4.0f, 1.0f, 4.0f}, 100.0f, "Platform");
  platform->GetComponent<Rigidbody>()->IsKinematic(true);
  auto* belt = platform->AddComponent<Conveyor>();
  // The platform's top is at y = 1, so the rider drops 0.2 m and settles while the belt still
  // stands still.
  CharacterMotor* rider = Walker({0.0f, 1.2f, 0.0f});
  Steps(30);
  ASSERT_TRUE(rider->IsGrounded());
  belt->velocity = {1.5f, 0.0f, 0.0f};
  Steps(100);  // 2 s: the platform moves 3 m
  // The rider is never given a Move, so all of its travel comes from the platform.
  EXPECT_NEAR(rider->transform().Position().x, platform->transform().Position().x, 0.1f);
  EXPECT_NEAR(rider->transform().Position().y, 1.0f, 0.02f);
  EXPECT_TRUE(rider->IsGrounded());

  GameObject* pusher = BodyBox({20.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 3.0f}, 100.0f, "Pusher");
  pusher->GetComponent<Rigidbody>()->IsKinematic(true);
  pusher->AddComponent<Conveyor>()->velocity = {1.0f, 0.0f, 0.0f};
  CharacterMotor* standing = Walker({21.5f, 0.0f, 0.0f});
  Steps(150);  // the wall of the box reaches the character after 0.65 s, then shoves it 2.3 m on
  EXPECT_GT(standing->transform().Position().x, 23.5f);
  // 0.5 is half the pusher's width. After 3 s at 1 m/s its centre is near x = 23 and its face near
  // 23.5, and the character's centre must be a radius beyond that, less 5 cm of tolerance.
  EXPECT_GE(standing->transform().Position().x - pusher->transform().Position().x,
            0.5f + standing->radius - 0.05f);
}

TEST_F(CharacterTest, WalksSlowerInWaterAndJumpsLower) {
  GameObject* go = GameObject::Create("Pond");
  go->transform().Position({20.0f, 1.5f, 0.0f});
  auto* pond = go->AddComponent<WaterVolume>();
  pond->size = {10.0f, 1.5f, 10.0f};
  pond->characterSpeedFactor = 0.5f;
  CharacterMotor* dry = Walker({0.0f, 0.0f, 0.0f});
  CharacterMotor* wet = Walker({20.0f, 0.0f, 0.0f});
  Steps(5);
  for (int i = 0; i < 50; ++i) {
    dry->Move({0.0f, 0.0f, -1.0f});
    wet->Move({0.0f, 0.0f, -1.0f});
    Steps(1);
  }
  EXPECT_TRUE(wet->InWater());
  EXPECT_FALSE(dry->InWater());
  // Both walk towards -z, hence the negative speeds; the pond's factor of 0.5 halves the wet one.
  EXPECT_NEAR(wet->Velocity().z, -dry->walkSpeed * 0.5f, 0.05f);
  EXPECT_NEAR(dry->Velocity().z, -dry->walkSpeed, 0.05f);
  // The third argument asks for a jump. It is given once, with no direction, and the loop below
  // then tracks the highest point each walker reaches.
  dry->Move(glm::vec3(0.0f), false, true);
  wet->Move(glm::vec3(0.0f), false, true);
  float dryTop = 0.0f, wetTop = 0.0f;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    dryTop = std::max(dryTop, dry->transform().Position().y);
    wetTop = std::max(wetTop, wet->transform().Position().y);
  }
  // A jump speed of 4 m/s, for example, would give 16 / 19.62, about 0.82 m.
  EXPECT_NEAR(dryTop, dry->jumpSpeed * dry->jumpSpeed / (2.0f * 9.81f), 0.1f);  // v^2 / 2g
  EXPECT_LT(wetTop, dryTop * 0.8f);
  EXPECT_TRUE(dry->IsGrounded());
}

TEST_F(CharacterTest, InputMovesTheCharacterOnlyWhileSwitchedOn) {
  CharacterMotor* m = Walker({0.0f, 0.0f, 0.0f});
  auto* input = m->gameObject().AddComponent<CharacterInput>();
  Input::InjectAxis("Vertical", 1.0f);
  Steps(50);
  // Forward is -z, so the sign is turned to get a distance.
  const float walked = -m->transform().Position().z;
  EXPECT_GT(walked, 1.5f);
  // The axis stays held at 1, so the character can only come to rest if switching off also ends
  // the last wish.
  input->Enabled(false);
  Steps(50);
  EXPECT_LT(-m->transform().Position().z - walked, 0.5f);  // only the stop
  EXPECT_NEAR(glm::length(m->Velocity()), 0.0f, 0.01f);
  // Releases the injected axis, so that no held key is left behind for later tests.
  Input::InjectAxis("Vertical", 0.0f);
}

// An on-screen stick held at a fixed deflection.
class HeldStick : public Component, public StickSource {
 public:
  TIDECROSS_CLONEABLE(HeldStick)
  glm::vec2 value{0.0f};
  glm::vec2 StickValue() const override { return value; }
};

// Stick and key are added and the sum is kept within -1 to 1: 1 + 1 gives 1, -1 + 1 gives 0, and
// half a deflection stays 0.5.
TEST_F(CharacterTest, AnOnScreenStickWalksOnTopOfTheKeysWithinTheSameRange) {
  struct Case {
    const char* what;
    glm::vec2 stick;
    float keyVertical;
    glm::vec2 wish;
  } cases[] = {
      {"stick forward", {0.0f, 1.0f}, 0.0f, {0.0f, 1.0f}},
      {"stick half right", {0.5f, 0.0f}, 0.0f, {0.5f, 0.0f}},
      {"stick and key forward", {0.0f, 1.0f}, 1.0f, {0.0f, 1.0f}},
      {"stick back, key forward", {0.0f, -1.0f}, 1.0f, {0.0f, 0.0f}},
  };
  CharacterMotor* m = Walker({0.0f, 0.0f, 0.0f});
  auto* input = m->gameObject().AddComponent<CharacterInput>();
  auto* stick = GameObject::Create("Stick")->AddComponent<HeldStick>();
  input->stick = stick;
  for (const Case& c : cases) {
    stick->value = c.stick;
    Input::InjectAxis("Vertical", c.keyVertical);
    Steps(1);
    EXPECT_NEAR(input->Wish().x, c.wish.x, 1e-4f) << c.what;
    EXPECT_NEAR(input->Wish().y, c.wish.y, 1e-4f) << c.what;
  }
  stick->value = {0.0f, 1.0f};
  // With the key released, any walking below comes from the stick.
  Input::InjectAxis("Vertical", 0.0f);
  const float before = m->transform().Position().z;
  Steps(50);
  EXPECT_GT(before - m->transform().Position().z, 1.5f) << "the stick alone walks forward (-z)";
  DestroyImmediate(&stick->gameObject());
  // No step runs between the destruction and this call, so the stick must already count as gone
  // here.
  EXPECT_EQ(input->Wish(), glm::vec2(0.0f)) << "a destroyed stick reads as nothing";
}

TEST_F(CharacterTest, FollowCameraOrbitsAndPullsInFrontOfAWall) {
  CharacterMotor* m = Walker({0.0f, 0.0f, 0.0f});
  auto* cam = GameObject::Create("FreeLook")->AddComponent<FollowCamera>();
  // Only the Orbit calls below may turn the camera.
  cam->readInput = false;
  cam->SetTarget(&m->gameObject());
  Steps(2);
  // The character stands at the origin, so the point the camera circles lies straight above it.
  const glm::vec3 pivot(0.0f, cam->pivotHeight, 0.0f);
  EXPECT_NEAR(glm::length(cam->transform().Position() - pivot), cam->distance, 0.05f);
  EXPECT_GT(cam->transform().Position().z, 0.0f);  // behind the character (+z)
  cam->Orbit(90.0f, 100.0f);                       // pitch clamps at its limit
  EXPECT_FLOAT_EQ(cam->Pitch(), cam->maxPitch);
  // Takes back the pitch just reached, so the camera comes down from its limit while the 90
  // degrees of yaw remain.
  cam->Orbit(0.0f, -cam->maxPitch);
  Steps(1);
  EXPECT_GT(cam->transform().Position().x, 3.0f);             // swung round to +x
  StaticBox({2.0f, 1.5f, 0.0f}, {0.5f, 4.0f, 6.0f}, "Wall");  // between the two
  Steps(2);
  // The wall is 0.5 m thick around x = 2, so its face towards the character is at 1.75. The camera
  // must end up before that face, but not closer than 0.5 m to the character's axis.
  EXPECT_LT(cam->transform().Position().x, 2.0f - 0.25f);
  EXPECT_GT(cam->transform().Position().x, 0.5f);
  // A dot product above 0.99 means the view is within about 8 degrees of the pivot.
  EXPECT_GT(glm::dot(cam->transform().Forward(), glm::normalize(pivot - cam->transform().Position())), 0.99f);
}

}  // namespace
}  // namespace platform
