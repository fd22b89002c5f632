// Water volumes: buoyancy by depth, drag, a rising surface.
#include <cmath>
#include <optional>

#include "platform/physics/WaterVolume.h"
#include "support/PhysicsFixture.h"

namespace platform {
namespace {

class WaterVolumeTest : public PhysicsFixture {
 protected:
  WaterVolume* Pool(float surface, float depth) {
    GameObject* go = GameObject::Create("Pool");
    go->transform().Position({0.0f, surface, 0.0f});
    auto* water = go->AddComponent<WaterVolume>();
    water->size = {20.0f, depth, 20.0f};
    water->displacement = 1.0f;  // solid boxes displace their whole volume
    return water;
  }
};

TEST_F(WaterVolumeTest, ABoxFloatsAtTheDepthItsDensityPredictsAndAHeavyOneSinks) {
  Ground();
  Pool(3.0f, 3.0f)->linearDrag = 8.0f;  // calm water: the bob dies out within the run
  GameObject* light = BodyBox({-5.0f, 5.0f, 0.0f}, glm::vec3(1.0f), 300.0f, "Light");  // floats 30 % deep
  GameObject* heavy = BodyBox({5.0f, 5.0f, 0.0f}, glm::vec3(1.0f), 1500.0f, "Heavy");
  Steps(600);
  // Bottom at 3 - 0.3: the centre 0.2 above the surface.
  EXPECT_NEAR(light->transform().Position().y, 3.2f, 0.03f);
  EXPECT_NEAR(heavy->transform().Position().y, 0.5f, 0.03f);
  EXPECT_LT(glm::length(light->GetComponent<Rigidbody>()->Velocity()), 0.05f);
}

TEST_F(WaterVolumeTest, ARisingSurfaceLiftsAFloatingBody) {
  Ground();
  WaterVolume* pool = Pool(1.0f, 5.0f);
  pool->linearDrag = 8.0f;
  GameObject* box = BodyBox({0.0f, 2.0f, 0.0f}, glm::vec3(1.0f), 500.0f);
  Steps(400);
  EXPECT_NEAR(box->transform().Position().y, 1.0f, 0.05f);
  for (int i = 0; i < 200; ++i) {
    pool->transform().Position(pool->transform().Position() + glm::vec3(0.0f, 0.01f, 0.0f));  // 0.5 m/s
    Steps(1);
  }
  Steps(200);
  EXPECT_NEAR(box->transform().Position().y, 3.0f, 0.05f);
}

TEST_F(WaterVolumeTest, WaterDragSlowsABodyThatAirWouldNot) {
  world_.Gravity({0.0f, 0.0f, 0.0f});
  WaterVolume* pool = Pool(5.0f, 10.0f);
  pool->linearDrag = 1.0f;
  GameObject* wet = BodyBox({0.0f, 0.0f, 0.0f}, glm::vec3(1.0f), 1000.0f, "Wet");
  GameObject* dry = BodyBox({0.0f, 20.0f, 0.0f}, glm::vec3(1.0f), 1000.0f, "Dry");
  Steps(1);
  for (GameObject* go : {wet, dry}) go->GetComponent<Rigidbody>()->Velocity({0.0f, 0.0f, 5.0f});
  Steps(50);  // one second: speed falls by about 1/e under a drag of 1 per second
  EXPECT_NEAR(wet->GetComponent<Rigidbody>()->Velocity().z, 5.0f * std::exp(-1.0f), 0.1f);
  EXPECT_NEAR(dry->GetComponent<Rigidbody>()->Velocity().z, 5.0f, 1e-3f);
}

TEST_F(WaterVolumeTest, TellsCharactersWhereTheWaterIs) {
  WaterVolume* pool = Pool(2.0f, 2.0f);
  pool->characterSpeedFactor = 0.4f;
  EXPECT_TRUE(pool->Contains({1.0f, 1.0f, 1.0f}));
  EXPECT_FALSE(pool->Contains({1.0f, 2.5f, 1.0f}));   // above the surface
  EXPECT_FALSE(pool->Contains({1.0f, -0.5f, 1.0f}));  // below the bottom
  EXPECT_FALSE(pool->Contains({11.0f, 1.0f, 1.0f}));  // beside it
  EXPECT_FLOAT_EQ(WaterVolume::SpeedFactorAt(world_, {0.0f, 1.0f, 0.0f}), 0.4f);
  EXPECT_FLOAT_EQ(WaterVolume::SpeedFactorAt(world_, {0.0f, 3.0f, 0.0f}), 1.0f);
}

// Two volumes meet at x = 0 as the maps' quarters do, one a little higher, plus a pool low in
// a cave and a drained one (disabled).
TEST_F(WaterVolumeTest, SurfaceHeightAtTakesTheHighestVolumeOverThePoint) {
  auto volume = [](glm::vec3 centre, glm::vec3 size) {
    GameObject* go = GameObject::Create("Water");
    go->transform().Position(centre);
    auto* water = go->AddComponent<WaterVolume>();
    water->size = size;
    return water;
  };
  volume({-10.0f, 1.0f, 0.0f}, {20.0f, 3.0f, 20.0f});  // x -20..0, bottom -2
  volume({10.0f, 1.5f, 0.0f}, {20.0f, 3.0f, 20.0f});   // x 0..20, bottom -1.5
  volume({40.0f, -5.0f, 0.0f}, {10.0f, 2.0f, 10.0f});  // a cave pool: bottom -7
  volume({-40.0f, 9.0f, 0.0f}, {10.0f, 9.0f, 10.0f})->Enabled(false);
  struct Case {
    glm::vec3 point;
    std::optional<float> surface;
  };
  const Case cases[] = {
      {{-5.0f, 0.0f, 0.0f}, 1.0f},    // in the left volume
      {{-5.0f, 30.0f, 0.0f}, 1.0f},   // high above it: still the surface below
      {{5.0f, 0.0f, 0.0f}, 1.5f},     // the right one
      {{0.0f, 0.0f, 0.0f}, 1.5f},     // on the seam both cover: the higher one
      {{-5.0f, -2.5f, 0.0f}, {}},     // under the left one's bottom
      {{5.0f, -1.8f, 0.0f}, {}},      // under the right one's bottom only
      {{5.0f, 0.0f, 10.5f}, {}},      // beside both
      {{40.0f, -6.0f, 0.0f}, -5.0f},  // the cave pool
      {{-40.0f, 1.0f, 0.0f}, {}},     // the disabled one counts for nothing
  };
  for (const Case& c : cases) {
    const std::optional<float> got = WaterVolume::SurfaceHeightAt(world_, c.point);
    ASSERT_EQ(got.has_value(), c.surface.has_value()) << c.point.x << ", " << c.point.y;
    if (got) {
      EXPECT_FLOAT_EQ(*got, *c.surface) << c.point.x << ", " << c.point.y;
    }
  }
}

}  // namespace
}  // namespace platform
