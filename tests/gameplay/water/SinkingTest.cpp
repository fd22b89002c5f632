// The sinking probes: counting in game time at any frame rate, holding while paused, the
// hysteresis under a bridge, the upside-down car, the character's air and the panels.
#include <glm/gtc/quaternion.hpp>

#include "WaterFixture.h"
#include "gameplay/PlayerOwnership.h"
#include "gameplay/water/Sinking.h"
#include "gameplay/water/SinkingCar.h"
#include "gameplay/water/SinkingCharacter.h"
#include "gameplay/water/SinkingCharacterPanel.h"
#include "gameplay/water/SinkingCharacterSlider.h"
#include "gameplay/water/SinkingPanel.h"
#include "gameplay/water/SinkingSlider.h"
#include "platform/core/Time.h"
#include "platform/ui/Slider.h"

namespace TeamplateGame::test {
namespace {

using platform::GameObject;

// Puts a probe under, beside or above a thin trigger surface, steps the world a known number of
// frames, then reads the count, the panel, the gauge and the analytics events. The fixtures build
// the panel and the gauge first, before a probe exists. With the default step one frame is worth
// one count, and 60 counts make a second of game time, so the frame numbers in the tests read as
// counts. A car counts up to 800 and then sinks; a character starts at 800 and loses air down to
// 0.
class SinkingTest : public WaterFixture {
 protected:
  SinkingTest() {
    panel = MakePanel<SinkingPanel>("SinkingPanel");
    GameObject* gauge = GameObject::Create("SinkingSlider");
    gauge->AddComponent<platform::ui::Slider>();
    slider = gauge->AddComponent<SinkingSlider>();
  }

  // A car body (no gravity) with its probe on a child 1.5 m up, at x.
  SinkingCar* Car(float x, float height = 0.0f) {
    GameObject* car = GameObject::Create("Car");
    car->transform().Position({x, height, 0.0f});
    car->AddComponent<platform::BoxCollider>()->Size({1.8f, 1.2f, 4.0f});
    // Kept in the fixture so a test can set and read the velocity; a second call to Car() would
    // replace it.
    body = car->AddComponent<platform::Rigidbody>();
    body->Mass(1200.0f);
    GameObject* probe = GameObject::Create("SinkProbe");
    // Parented without keeping the world pose, so the probe turns with the car: upright it sits
    // 1.5 m above the car's origin, upside down 1.5 m below it.
    probe->transform().SetParent(&car->transform(), false);
    probe->transform().LocalPosition({0.0f, 1.5f, 0.0f});
    return probe->AddComponent<SinkingCar>();
  }

  SinkingPanel* panel = nullptr;
  SinkingSlider* slider = nullptr;
  platform::Rigidbody* body = nullptr;
};

class SinkingRateTest : public SinkingTest, public ::testing::WithParamInterface<float> {};

TEST_P(SinkingRateTest, TheCarSinksAfterTheSameGameTimeAtEveryFrameRate) {
  const float hz = GetParam();
  Surface(0.0f, 10.0f);
  SinkingCar* probe = Car(0.0f);
  body->Velocity({0.0f, 0.0f, -0.5f});  // drifting: 7 m in the time, still under the surface
  const double start = platform::Time::Now();
  // Negative means not shown yet. It ends the loop at the first frame with the panel up, and it
  // fails the checks below if the panel stays hidden for the whole 20 s.
  double shownAt = -1.0;
  for (int frame = 0; frame < int(20.0f * hz) && shownAt < 0.0; ++frame) {
    world_.Step(1, 1.0f / hz);
    if (panel->Shown()) shownAt = platform::Time::Now() - start;
  }
  // 800 counts at 60 a second are 13.33 s. The panel can only appear on a frame boundary, so it
  // may be late by one frame (0.033 s at 30 Hz) but not early.
  const double expected = 800.0 / 60.0;
  EXPECT_NEAR(shownAt, expected, 1.0 / hz + 1e-4);
  EXPECT_GE(shownAt, expected - 1e-4) << "shown before 800 counts";
  EXPECT_FLOAT_EQ(probe->timeCout, 0.0f) << "the count starts again";
  // The loop stops stepping on the frame that shows the panel, so the current frame is still the
  // one on which the car sank.
  EXPECT_EQ(probe->SunkFrame(), platform::Time::FrameCount());
  EXPECT_LT(glm::length(body->Velocity()), 1e-3f) << "sinking stops the car";
  EXPECT_EQ(Sent("Sinking"), 1);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SinkingRateTest, ::testing::Values(30.0f, 60.0f, 120.0f));

TEST_F(SinkingTest, EightHundredFramesDoNotSinkTheCarAndTheNextOneDoes) {
  Surface(0.0f, 10.0f);
  SinkingCar* probe = Car(0.0f);
  // Exactly 800 counts must not be enough: the panel needs the count to pass 800, which happens on
  // frame 801.
  world_.Step(800);
  EXPECT_FALSE(panel->Shown());
  EXPECT_NEAR(probe->timeCout, 800.0f, 0.01f);
  EXPECT_NEAR(slider->slider->Value(), probe->timeCout, 0.01f);
  world_.Step(1);
  EXPECT_TRUE(panel->Shown());
}

TEST_F(SinkingTest, APausedGameCountsNothingUnderWater) {
  Surface(0.0f, 10.0f);
  SinkingCar* probe = Car(0.0f);
  world_.Step(300);
  const float before = probe->timeCout;
  platform::Time::TimeScale(0.0f);
  // Far more than 800 frames, so a count driven by frames instead of game time would show the
  // panel here.
  world_.Step(2000);
  EXPECT_FLOAT_EQ(probe->timeCout, before);
  EXPECT_FALSE(panel->Shown());
  platform::Time::TimeScale(1.0f);
  world_.Step(10);
  EXPECT_NEAR(probe->timeCout, before + 10.0f, 0.01f);
}

TEST_F(SinkingTest, ABridgeKeepsCountingOnceTheSurfaceWasSeenAndOpenSkyCountsDown) {
  Surface(0.0f, 10.0f);        // the river
  Solid({30.0f, 6.0f, 0.0f});  // a bridge past its bank
  // The surface covers x from -20 to 20 and the deck x from 25 to 35, so at x = 30 the probe has
  // only the bridge overhead.
  SinkingCar* probe = Car(30.0f);
  GameObject& car = probe->transform().Parent()->gameObject();
  world_.Step(100);
  EXPECT_FLOAT_EQ(probe->timeCout, 0.0f) << "a bridge alone is not water";
  car.transform().Position({0.0f, 0.0f, 0.0f});
  world_.Step(100);
  EXPECT_TRUE(probe->IsSinkingInWater);
  // Back under the bridge, but now the surface has been seen, so the same deck keeps the count
  // going: 100 + 50 = 150.
  car.transform().Position({30.0f, 0.0f, 0.0f});
  world_.Step(50);
  EXPECT_TRUE(probe->IsSinkingInWater);
  EXPECT_NEAR(probe->timeCout, 150.0f, 0.01f);
  // Nothing is overhead at x = 60, which ends the sinking state and takes one count off per frame:
  // 150 - 30 = 120. The 200 frames after that would reach -80 without the floor at 0.
  car.transform().Position({60.0f, 0.0f, 0.0f});
  world_.Step(30);
  EXPECT_FALSE(probe->IsSinkingInWater);
  EXPECT_NEAR(probe->timeCout, 120.0f, 0.01f);
  world_.Step(200);
  EXPECT_FLOAT_EQ(probe->timeCout, 0.0f) << "never below 0";
}

TEST_F(SinkingTest, AnUpsideDownCarOnTheWaterLooksDownAtTheSurfaceAndSinks) {
  Surface(0.0f, 0.0f);
  SinkingCar* probe = Car(0.0f, 3.0f);  // floating above the surface, probe at 4.5
  GameObject& car = probe->transform().Parent()->gameObject();
  world_.Step(60);
  EXPECT_FLOAT_EQ(probe->timeCout, 0.0f);
  // Half a turn about z swings the probe from y = 4.5 to y = 1.5 and points its up axis at the
  // surface below, so looking along its own up now finds water.
  car.transform().Rotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f)));
  world_.Step(60);
  EXPECT_TRUE(probe->IsSinkingInWater);
  EXPECT_NEAR(probe->timeCout, 60.0f, 0.01f);
}

// Owned by nobody: another player's car in a room.
class NobodysOwnership : public PlayerOwnership {
 public:
  bool IsMine(const platform::GameObject&) const override { return false; }
};

TEST_F(SinkingTest, AnotherPlayersCarNeverCountsOrShowsThePanel) {
  // Provided before the car is built, so the probe runs under this ownership from its first frame.
  // The 900 frames would be enough to sink a car of one's own.
  world_.engine().Provide<PlayerOwnership>(std::make_unique<NobodysOwnership>());
  Surface(0.0f, 10.0f);
  SinkingCar* probe = Car(0.0f);
  world_.Step(900);
  EXPECT_FLOAT_EQ(probe->timeCout, 0.0f);
  EXPECT_FALSE(panel->Shown());
  EXPECT_EQ(Sent("Sinking"), 0);
}

TEST_F(SinkingTest, LoadingTheLevelSendsNoSinkingEventAndEachShowSendsOne) {
  // Both panels send the same "Sinking" event, so both are present when the count after loading is
  // checked.
  MakePanel<SinkingCharacterPanel>("SinkingCharacterPanel");
  world_.Step(5);
  EXPECT_EQ(Sent("Sinking"), 0);
  panel->ActivePanel(true);
  panel->ActivePanel(true);  // already shown
  EXPECT_EQ(Sent("Sinking"), 1);
  // Restarting hides the panel and sends its own event, so the next show counts as a new one.
  panel->RestartButtonClick();
  EXPECT_FALSE(panel->Shown());
  EXPECT_EQ(Sent("Reset_After_Sink"), 1);
  panel->ActivePanel(true);
  EXPECT_EQ(Sent("Sinking"), 2);
}

TEST_F(SinkingTest, ThePlainProbeMovesTheGaugeOnlyWhileCountingUp) {
  Surface(0.0f, 10.0f);
  GameObject* log = GameObject::Create("Log");
  auto* probe = log->AddComponent<Sinking>();
  // The plain probe is told its water layer here, and the test changes it later.
  probe->WaterLayer(kWaterPlane);
  world_.Step(100);
  EXPECT_NEAR(probe->timeCout, 100.0f, 0.01f);
  EXPECT_NEAR(slider->slider->Value(), 100.0f, 0.01f);
  log->transform().Position({60.0f, 0.0f, 0.0f});
  world_.Step(40);
  EXPECT_NEAR(probe->timeCout, 60.0f, 0.01f);
  EXPECT_NEAR(slider->slider->Value(), 100.0f, 0.01f) << "counting down leaves the gauge";
  probe->WaterLayer(3);  // a layer nothing is on: the surface is just something overhead
  log->transform().Position({0.0f, 0.0f, 0.0f});
  // 60 counts are left and the surface is no longer water to the probe, so 70 frames are enough to
  // reach 0.
  world_.Step(70);
  EXPECT_FLOAT_EQ(probe->timeCout, 0.0f);
}

class CharacterAirTest : public WaterFixture {
 protected:
  CharacterAirTest() {
    panel = MakePanel<SinkingCharacterPanel>("SinkingCharacterPanel");
    GameObject* gauge = GameObject::Create("SinkingCharacterSlider");
    gauge->AddComponent<platform::ui::Slider>();
    slider = gauge->AddComponent<SinkingCharacterSlider>();
    GameObject* head = GameObject::Create("SinkProbe");
    air = head->AddComponent<SinkingCharacter>();
  }
  SinkingCharacterPanel* panel = nullptr;
  SinkingCharacterSlider* slider = nullptr;
  SinkingCharacter* air = nullptr;
};

TEST_F(CharacterAirTest, AirRunsDownUnderWaterComesBackInTheOpenAndRunsOutAtZero) {
  // No frame has run yet, so the gauge must already be filled while the parts are being added.
  EXPECT_FLOAT_EQ(slider->slider->Value(), 800.0f) << "a full gauge at the start";
  GameObject* surface = Surface(0.0f, 5.0f);
  world_.Step(300);
  EXPECT_NEAR(air->timeCount, 500.0f, 0.01f);
  EXPECT_NEAR(slider->slider->Value(), 500.0f, 0.01f);
  surface->SetActive(false);
  world_.Step(100);
  EXPECT_NEAR(air->timeCount, 600.0f, 0.01f);
  // From 600, another 400 frames would give 1000; the air stops at 800.
  world_.Step(400);
  EXPECT_FLOAT_EQ(air->timeCount, 800.0f) << "never above a full breath";
  surface->SetActive(true);
  // 799 frames leave one count of air. The next frame reaches 0, shows the panel and refills the
  // air to 800, one frame sooner than the car's 801.
  world_.Step(799);
  EXPECT_FALSE(panel->Shown());
  world_.Step(1);
  EXPECT_TRUE(panel->Shown());
  EXPECT_FLOAT_EQ(air->timeCount, 800.0f);
  EXPECT_EQ(Sent("Sinking"), 1);
}

}  // namespace
}  // namespace TeamplateGame::test
