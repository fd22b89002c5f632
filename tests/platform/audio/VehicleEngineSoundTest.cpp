// A real car from the vehicle module heard through EngineSound: the sound follows its engine.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/EngineSound.h"
#include "platform/core/Object.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleController.h"
#include "support/AudioTestUtil.h"
#include "support/PhysicsFixture.h"

namespace platform {
namespace {

using namespace audiotest;

// Drives a simulated car and compares the sound component's input with the vehicle controller's
// state, then measures the loudness of the recorded mix. The constructor starts recording on the
// null device, so the audio can be read back after physics steps.
class VehicleEngineSoundTest : public PhysicsFixture {
 protected:
  VehicleEngineSoundTest() : audio(Service<AudioSystem>()) { audio.NullDevice()->StartRecording(); }
  std::vector<float> LastSecond() const {
    const auto left = Channel(audio.NullDevice()->Recording(), 0);
    // The min keeps the start of the range inside the vector when the recording is still shorter
    // than the window.
    return std::vector<float>(left.end() - std::min<size_t>(left.size(), kRate / 2), left.end());
  }
  AudioSystem& audio;
};

TEST_F(VehicleEngineSoundTest, EngineSoundFollowsTheCarsRevsAndThrottle) {
  Ground();
  GameObject* car = VehicleBuilder::Create(VehicleTuning{}, {0.0f, 1.0f, 1900.0f});
  auto* controller = car->GetComponent<VehicleController>();
  auto* sound = car->AddComponent<EngineSound>();
  sound->FollowVehicle<VehicleController>();
  Steps(100);  // settle on the springs, idling
  EXPECT_NEAR(sound->Input().rpm, controller->SoundState().rpm, 1.0f);
  // Taken before the throttle opens, as the baseline for the loudness check further down.
  const double idle = Rms(LastSecond());
  controller->gasInput = 1.0f;
  Steps(150);
  EXPECT_GT(sound->Input().rpm, 2000.0f) << "revs climb under throttle";
  EXPECT_NEAR(sound->Input().rpm, controller->SoundState().rpm, 1.0f);
  EXPECT_NEAR(sound->Input().load, controller->SoundState().load, 1e-6f);
  EXPECT_GT(Rms(LastSecond()), idle * 1.3) << "a car pulling hard is louder than one idling";

  // Cloned after the original was linked to its controller. The copy must read its own controller,
  // not keep following the car it came from.
  GameObject* copy = Instantiate(car);
  copy->transform().Position({10.0f, 1.0f, 1900.0f});
  Steps(5);
  EXPECT_NEAR(copy->GetComponent<EngineSound>()->Input().rpm,
              copy->GetComponent<VehicleController>()->SoundState().rpm, 1.0f)
      << "a cloned car follows its own engine";
}

}  // namespace
}  // namespace platform
