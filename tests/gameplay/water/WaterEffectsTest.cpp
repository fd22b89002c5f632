// Rising water, the car's weight in water, the wake, currents, push zones, the overlays and
// the splash.
#include <cmath>
#include <utility>
#include <vector>

#include "WaterFixture.h"
#include "gameplay/PlayerOwnership.h"
#include "gameplay/water/ActiveWaterTrailParticle.h"
#include "gameplay/water/ApplyForce.h"
#include "gameplay/water/EffectCarInWater.h"
#include "gameplay/water/EffectWaterOnCar.h"
#include "gameplay/water/IncreaseWater.h"
#include "gameplay/water/SinkingCar.h"
#include "gameplay/water/WaterPanel.h"
#include "gameplay/water/WaterScreen.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace TeamplateGame::test {
namespace {

using platform::GameObject;

// Drives the water features with fixed frame lengths and compares heights, masses, velocities,
// particle emission and overlay states with values worked out by hand. The rising water runs on
// game time alone. The car tests move a car in and out of a trigger volume, so the path goes from
// the overlap through the car's sensor to the part that reacts. Physics frames are 0.02 s, the
// same as the fixture's fixed step, so one frame is one physics step. Gravity is off in the
// fixture, which leaves the pushes as the force under test.
class RisingWaterTest : public WaterFixture {
 protected:
  // Ten different rises, so a wrong entry shows.
  IncreaseWater* Water(int levelIndex) {
    GameObject* gauge = GameObject::Create("WaterSlider");
    slider = gauge->AddComponent<platform::ui::Slider>();
    // Deliberately not 1, so the later check proves that the rising water sets the gauge's range
    // itself.
    slider->MaxValue(100.0f);
    water = GameObject::Create("Water");
    auto* rise = water->AddComponent<IncreaseWater>();
    // Entry i is (i + 1) / 1000, so the height after one rise tells which entry was used.
    rise->valueIncrease = {0.001f, 0.002f, 0.003f, 0.004f, 0.005f, 0.006f, 0.007f, 0.008f, 0.009f, 0.010f};
    rise->WaterSlider = slider;
    rise->LevelIndex(levelIndex);
    return rise;
  }
  float Height() const { return water->transform().Position().y; }

  // Both pointers are null until Water() has run, so Height() must not be called before it.
  GameObject* water = nullptr;
  platform::ui::Slider* slider = nullptr;
};

// (level index, the entry of valueIncrease it must use)
class RisingWaterLevelTest : public RisingWaterTest,
                             public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(RisingWaterLevelTest, EachLevelOfAMapRisesByItsOwnEntryEveryHalfSecond) {
  const auto [levelIndex, entry] = GetParam();
  Water(levelIndex);
  world_.Step(1, 0.1f);  // Start; the first rise comes on the next frame
  EXPECT_FLOAT_EQ(Height(), 0.0f);
  world_.Step(1, 0.1f);
  const float step = 0.001f * float(entry + 1);
  EXPECT_NEAR(Height(), step, 1e-6f);
  // 20 frames of 0.1 s hold four half-second steps, which with the first rise makes five. For
  // entry 2 that is 5 * 0.003 = 0.015.
  world_.Step(20, 0.1f);  // two seconds: four more rises
  EXPECT_NEAR(Height(), 5.0f * step, 1e-6f);
  EXPECT_NEAR(slider->Value(), 5.0f * step, 1e-6f);
  EXPECT_FLOAT_EQ(slider->MaxValue(), 1.0f) << "the gauge runs 0..1";
}

// Indices past 9 wrap in tens: 10 uses entry 0, 12 entry 2 and 29 entry 9.
INSTANTIATE_TEST_SUITE_P(Levels, RisingWaterLevelTest,
                         ::testing::Values(std::pair{0, 0}, std::pair{3, 3}, std::pair{9, 9},
                                           std::pair{10, 0}, std::pair{12, 2}, std::pair{29, 9}));

TEST_F(RisingWaterTest, APausedGameHoldsTheWaterAndResumingContinuesTheSteps) {
  // Index 4 rises 0.005 at a time, so two rises give 0.010.
  Water(4);
  world_.Step(2, 0.1f);
  world_.Step(5, 0.1f);  // rises at 0.1 s and 0.6 s
  const float before = Height();
  EXPECT_NEAR(before, 0.010f, 1e-6f);
  platform::Time::TimeScale(0.0f);
  // 60 s of frames but no game time. If the pause piled up steps, the five frames after it would
  // add more than one rise.
  world_.Step(600, 0.1f);
  EXPECT_FLOAT_EQ(Height(), before);
  platform::Time::TimeScale(1.0f);
  world_.Step(5, 0.1f);  // the step due at 1.1 s of game time
  EXPECT_NEAR(Height(), 0.015f, 1e-6f);
}

TEST_F(RisingWaterTest, TheGaugeStopsAtFullWhileTheWaterKeepsRising) {
  IncreaseWater* rise = Water(9);
  rise->valueIncrease[9] = 0.3f;
  // The first rise comes on frame 2 and then one every five frames (7, 12, 17, 22, 27): six rises
  // of 0.3 make 1.8, while the gauge stops at 1.
  world_.Step(30, 0.1f);  // six rises
  EXPECT_NEAR(Height(), 1.8f, 1e-5f);
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  rise->IsIncreaseWater(false);
  world_.Step(30, 0.1f);
  EXPECT_NEAR(Height(), 1.8f, 1e-5f) << "cleared, the next step ends the rise";
}

TEST_F(RisingWaterTest, AMapWithoutAnEntryForTheLevelKeepsItsWaterStill) {
  IncreaseWater* rise = Water(7);
  // Five entries are left, so index 7 points past the end; the water must stay still and not read
  // beyond the list.
  rise->valueIncrease.resize(5);
  world_.Step(30, 0.1f);
  EXPECT_FLOAT_EQ(Height(), 0.0f);
}

class CarInWaterTest : public WaterFixture {
 protected:
  CarInWaterTest() {
    Volume("WaterVolume_0", 0.0f);
    // The volume reaches from x = -6 to 6, so both cars start dry at x = 30. They stand 20 m apart
    // in z to keep them from touching.
    car = Car({30.0f, 0.0f, 0.0f});
    other = Car({30.0f, 0.0f, 20.0f}, "OtherCar");
    for (GameObject* c : {car, other}) c->AddComponent<EffectCarInWater>();
    // Lets the parts start while both cars are dry, before a test moves one.
    world_.Step(1, 0.02f);
  }
  float Mass(GameObject* c) const { return c->GetComponent<platform::Rigidbody>()->Mass(); }
  void Dip(GameObject* c, bool in) {
    const glm::vec3 p = c->transform().Position();
    // Only x and z change. After a dip the car comes out at z = 0, since its old z is not
    // remembered.
    c->transform().Position({in ? 0.0f : 30.0f, p.y, in ? 0.0f : p.z});
    // Two physics steps give the trigger time to report the change and the handler time to act on
    // it.
    world_.Step(2, 0.02f);
  }
  GameObject *car = nullptr, *other = nullptr;
};

TEST_F(CarInWaterTest, ThreeDipsLeaveTheCarWithTheMassItHadAndTheOtherCarUntouched) {
  const float dry = Mass(car);
  // Repeated so that any weight not taken off on the way out would add up and show.
  for (int dip = 0; dip < 3; ++dip) {
    Dip(car, true);
    EXPECT_FLOAT_EQ(Mass(car), dry + 1000.0f);
    EXPECT_FLOAT_EQ(Mass(other), dry) << "the event came from the other car";
    Dip(car, false);
    EXPECT_FLOAT_EQ(Mass(car), dry);
  }
  Dip(car, true);
  // Disabled while still in the water, so the exit goes unheard and the extra 1000 stays on.
  car->GetComponent<EffectCarInWater>()->Enabled(false);
  Dip(car, false);
  EXPECT_FLOAT_EQ(Mass(car), dry + 1000.0f) << "a disabled handler hears nothing";
}

class NobodysOwnership : public PlayerOwnership {
 public:
  // Answers false for every object, so no car counts as the local player's.
  bool IsMine(const platform::GameObject&) const override { return false; }
};

TEST_F(CarInWaterTest, AnotherPlayersCarKeepsItsMass) {
  // Replaced after the handlers were added and have run a frame, so ownership has to be asked when
  // the car enters, not remembered from the start.
  world_.engine().Provide<PlayerOwnership>(std::make_unique<NobodysOwnership>());
  const float dry = Mass(car);
  Dip(car, true);
  EXPECT_FLOAT_EQ(Mass(car), dry);
}

TEST_F(CarInWaterTest, TheWakeSpraysFromTheEntryUntilTheCarSlowsNotWhenItLeaves) {
  GameObject* wake = GameObject::Create("WaterWake");
  wake->transform().SetParent(&car->transform(), false);
  auto* particles = wake->AddComponent<platform::ParticleSystem>();
  auto* trail = wake->AddComponent<ActiveWaterTrailParticle>();
  // Wired before the next frame runs, so the trail has its sensor by the time the car enters.
  trail->checkEnterWater = SensorOf(car);
  EXPECT_FALSE(particles->emissionEnabled);
  auto* body = car->GetComponent<platform::Rigidbody>();
  body->Velocity({0.0f, 0.0f, -5.0f});
  Dip(car, true);
  EXPECT_TRUE(particles->emissionEnabled);
  // The speed is set again before each stretch of frames, so the car is surely moving and only
  // leaving the water is being tested.
  body->Velocity({0.0f, 0.0f, -5.0f});
  Dip(car, false);
  body->Velocity({0.0f, 0.0f, -5.0f});
  world_.Step(20, 0.02f);
  EXPECT_TRUE(particles->emissionEnabled) << "still moving out of the water";
  body->Velocity(glm::vec3(0.0f));
  // The trail may take a moment to notice that the car has stopped; 11 frames allow it 0.22 s.
  world_.Step(11, 0.02f);
  EXPECT_FALSE(particles->emissionEnabled);
}

class PushTest : public WaterFixture {
 protected:
  template <class Push>
  Push* Zone(glm::vec3 centre) {
    GameObject* go = GameObject::Create("Zone");
    go->transform().Position(centre);
    auto* box = go->AddComponent<platform::BoxCollider>();
    box->Size({10.0f, 6.0f, 10.0f});
    box->IsTrigger(true);
    return go->AddComponent<Push>();
  }
  // Velocity gained over `steps` steps of 0.02 s from rest.
  glm::vec3 Gain(GameObject* c, int steps) {
    auto* body = c->GetComponent<platform::Rigidbody>();
    // The overlap has to be under way before measuring, so these two frames are left out of the
    // gain.
    world_.Step(2, 0.02f);
    const glm::vec3 before = body->Velocity();
    world_.Step(steps, 0.02f);
    return body->Velocity() - before;
  }
};

TEST_F(PushTest, ACurrentPushesEachCarOncePerStepHoweverManyOfItsCollidersOverlap) {
  Zone<EffectWaterOnCar>({0.0f, 0.0f, 0.0f})->forceValue = {700.0f, 0.0f, 0.0f};
  GameObject* car = Car({0.0f, 0.0f, 0.0f});
  const float mass = car->GetComponent<platform::Rigidbody>()->Mass();
  const glm::vec3 gain = Gain(car, 10);
  // Ten steps of 0.02 s are 0.2 s of force, so the gain is 700 / mass * 0.2. The car has two body
  // colliders in the zone, and a push for each would double it.
  EXPECT_NEAR(gain.x, 700.0f / mass * 0.2f, 0.002f);
}

TEST_F(PushTest, ACurrentLeavesWhatIsNotACar) {
  Zone<EffectWaterOnCar>({0.0f, 0.0f, 0.0f})->forceValue = {700.0f, 0.0f, 0.0f};
  GameObject* crate = GameObject::Create("Crate");
  crate->AddComponent<platform::BoxCollider>()->Size(glm::vec3(1.0f));
  crate->AddComponent<platform::Rigidbody>()->Mass(100.0f);
  // The crate has a body that could be pushed but nothing that marks it as a car, so its velocity
  // must not change.
  EXPECT_NEAR(glm::length(Gain(crate, 10)), 0.0f, 1e-5f);
}

TEST_F(PushTest, APushZoneDrivesEveryBodyAlongTheWorldForwardOncePerStep) {
  Zone<ApplyForce>({0.0f, 0.0f, 0.0f})->kick_power = 500.0f;
  GameObject* car = Car({0.0f, 0.0f, 0.0f});
  GameObject* crate = GameObject::Create("Crate");
  crate->transform().Position({3.0f, 0.0f, 3.0f});
  crate->AddComponent<platform::BoxCollider>()->Size(glm::vec3(1.0f));
  crate->AddComponent<platform::Rigidbody>()->Mass(100.0f);
  const float carMass = car->GetComponent<platform::Rigidbody>()->Mass();
  auto* crateBody = crate->GetComponent<platform::Rigidbody>();
  world_.Step(2, 0.02f);
  const glm::vec3 crateBefore = crateBody->Velocity();
  // Gain() runs two frames before it measures, and the crate is measured from outside it. The
  // crate therefore gets 12 steps, or 0.24 s, against the car's 0.2 s: 500 / 100 * 0.24 = 1.2 m/s
  // along -z.
  const glm::vec3 carGain = Gain(car, 10);
  const glm::vec3 crateGain = crateBody->Velocity() - crateBefore;
  EXPECT_NEAR(carGain.z, -500.0f / carMass * 0.2f, 0.002f);
  EXPECT_NEAR(carGain.x, 0.0f, 1e-4f);
  EXPECT_NEAR(crateGain.z, -500.0f / 100.0f * 0.24f, 0.01f);
}

TEST_F(WaterFixture, TheOverlayShowsOnlyWhileTheCarIsInTheWaterAndNotSinking) {
  GameObject* car = Car({30.0f, 0.0f, 0.0f});
  Volume("WaterVolume_0", 0.0f);
  GameObject* probe = GameObject::Create("SinkProbe");
  probe->transform().SetParent(&car->transform(), false);
  auto* sinking = probe->AddComponent<SinkingCar>();
  auto* panel = GameObject::Create("WaterPanel")->AddComponent<WaterPanel>();
  panel->checkEnterWater = SensorOf(car);
  panel->sinkingCar = sinking;
  for (int i = 0; i < 3; ++i) {
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->SetActive(false);
    panel->WaterPanelObj.push_back(overlay);
  }
  auto shown = [&] {
    int n = 0;
    for (const auto& o : panel->WaterPanelObj) n += o->ActiveSelf();
    return n;
  };
  world_.Step(2, 0.02f);
  panel->ActivePanel();
  EXPECT_EQ(shown(), 0) << "dry";
  car->transform().Position({0.0f, 0.0f, 0.0f});
  world_.Step(2, 0.02f);
  panel->ActivePanel();
  // One overlay of the three is lit. The test does not assume which, only that it is the one the
  // panel holds as current.
  EXPECT_EQ(shown(), 1);
  EXPECT_TRUE(panel->WaterPanelObj[panel->currentPanel]->ActiveSelf());
  // Set by hand with no frame in between, so the probe cannot overwrite it before the panel looks.
  sinking->IsSinkingInWater = true;
  panel->ActivePanel();
  EXPECT_EQ(shown(), 0) << "sinking";
}

TEST_F(WaterFixture, TheSplashFadesByTenStepsOf255EveryTenthFrameAndStopsAtClear) {
  GameObject* splash = GameObject::Create("WaterScreen");
  auto* image = splash->AddComponent<platform::ui::Image>();
  image->color = {0.2f, 0.4f, 0.9f, 0.1f};
  splash->AddComponent<WaterScreen>();
  // Fades fall on frame numbers divisible by ten. At frame 3 this steps 10 - 3 - 1 = 6 frames, to
  // frame 9; at a frame ending in 9 it steps none.
  world_.Step(int(10 - platform::Time::FrameCount() % 10) - 1);  // up to the frame before a tenth
  EXPECT_FLOAT_EQ(image->color.a, 0.1f);
  world_.Step(1);
  EXPECT_FLOAT_EQ(image->color.a, 0.1f - 10.0f / 255.0f);
  // Red started at 0.2, so the fade step also rewrites the colour and not just the alpha.
  EXPECT_EQ(image->color.r, 1.0f);
  // Two more fades: 0.0608 drops to 0.0216, and the next would go to about -0.018, so the alpha
  // stops at 0.
  world_.Step(20);
  EXPECT_FLOAT_EQ(image->color.a, 0.0f) << "clamped, never negative";
}

}  // namespace
}  // namespace TeamplateGame::test
