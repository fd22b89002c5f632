// The tyre smoke and exhaust state, and the sound feed.
#include <cmath>

#include "platform/audio/EngineSound.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleExhaust.h"
#include "platform/vehicle/VehicleWheel.h"
#include "platform/vehicle/WheelSmoke.h"
#include "samples/VehicleTestbed.h"
#include "support/PhysicsFixture.h"

namespace platform {
namespace {

using VehicleControlsTest = PhysicsFixture;
using samples::VehicleTestbed;

TEST_F(VehicleControlsTest, SmokeExhaustAndSoundFollowTheCar) {
  VehicleTestbed::BuildGround();
  GameObject* car = VehicleBuilder::Create(VehicleTuning{}, {0.0f, 1.0f, 1000.0f});
  auto* c = car->GetComponent<VehicleController>();
  // The smoke sits on a rear wheel because the preview further down spins the rear pair.
  auto* smoke = c->RearLeftWheelCollider->gameObject().AddComponent<WheelSmoke>();
  smoke->SetColor({1.0f, 0.2f, 0.2f, 0.7f});
  auto* exhaust = car->AddComponent<VehicleExhaust>();
  auto* sound = car->AddComponent<EngineSound>();
  sound->FollowVehicle<VehicleController>();
  // One second at rest gives the idle baseline; the preview switches are set only after it has
  // been checked.
  Steps(50);
  EXPECT_EQ(smoke->Emission(), 0.0f);
  EXPECT_FALSE(exhaust->FlameOn());
  exhaust->previewFlames = true;
  c->PreviewSmokeParticle(true);  // spins the rear wheels on the spot
  Steps(50);
  EXPECT_GT(smoke->Emission(), 0.9f);
  // All four channels, alpha included, must come back as they were set before the wheel began to
  // smoke.
  EXPECT_EQ(smoke->Color(), glm::vec4(1.0f, 0.2f, 0.2f, 0.7f));
  EXPECT_TRUE(exhaust->FlameOn());
  EXPECT_GT(exhaust->SmokeAmount(), 0.5f);
  EXPECT_FLOAT_EQ(sound->Input().rpm, c->SoundState().rpm);
  // At least 1000 rpm over the minimum shows the engine really revs although the car stands still,
  // so the equality above is not just two idle readings.
  EXPECT_GT(sound->Input().rpm, c->minEngineRPM + 1000.0f);
  EXPECT_GT(sound->Input().slip, 0.9f);
  EXPECT_EQ(sound->Input().gear, c->CurrentGear());
}

}  // namespace
}  // namespace platform
