// The meter against an oracle: a template car standing in still water of a known depth reads
// depth / tolerance, and the countdown reaches 0 on the frame the sinking panel shows.
#include <cmath>

#include "cars/CarWorld.h"
#include "gameplay/water/SinkingCar.h"
#include "gameplay/water/SinkingPanel.h"
#include "gameplay/water/WaterCarHook.h"
#include "gameplay/water/WaterTolerance.h"
#include "gameplay/water/WaterToleranceMeter.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/WaterVolume.h"

namespace TeamplateGame::test {
namespace {

using platform::GameObject;

// CarWorld already brings the gtest Test base, so the parameter comes through WithParamInterface;
// TestWithParam would add a second one. The int is handed to InstantiateCar.
class WaterToleranceMeterTest : public CarWorld, public ::testing::WithParamInterface<int> {
 protected:
  WaterToleranceMeterTest() {
    RegisterWaterCarHook();
    CarDataManager& garage = Garage();
    car = garage.InstantiateCar(GetParam(), spawn_->transform());
    GameObject* holder = GameObject::Create("SinkingPanel");
    GameObject* shown = GameObject::Create("Panel");
    shown->transform().SetParent(&holder->transform());
    // Just the child is switched off. The holder that carries SinkingPanel stays active, so the
    // component can run while its panel is hidden.
    shown->SetActive(false);
    panel = holder->AddComponent<SinkingPanel>();
    meter = GameObject::Create("WaterMeter")->AddComponent<WaterToleranceMeter>();
    meter->car = car;
    Steps(150);  // settles on its wheels
  }

  struct Water {
    GameObject* surface;
    GameObject* pool;
  };
  // Still water: a surface the probe sees and a volume that lifts nothing.
  Water Flood(float depth) {
    GameObject* surface = GameObject::Create("WaterSurfaceCollider");
    surface->Layer(platform::Layers::NameToLayer("WaterPlane"));
    // The box is 0.2 high and centred 0.1 below the depth, so its top face lies exactly at the
    // depth: for 1.0 it spans 0.8 to 1.0.
    surface->transform().Position({0.0f, depth - 0.1f, 0.0f});
    auto* box = surface->AddComponent<platform::BoxCollider>();
    box->Size({60.0f, 0.2f, 60.0f});
    box->IsTrigger(true);
    GameObject* pool = GameObject::Create("Water");
    pool->transform().Position({0.0f, depth, 0.0f});
    auto* volume = pool->AddComponent<platform::WaterVolume>();
    volume->size = {60.0f, depth + 1.0f, 60.0f};
    // With lift the car would float up, and the depth at the probe would no longer be the one
    // asked for.
    volume->density = 0.0f;
    return {surface, pool};
  }

  GameObject* car = nullptr;
  SinkingPanel* panel = nullptr;
  WaterToleranceMeter* meter = nullptr;
};

TEST_P(WaterToleranceMeterTest, ReadsDepthOverToleranceAndCountsDownToTheSinkingFrame) {
  SCOPED_TRACE(car->Name());
  ASSERT_TRUE(meter->Tolerance().has_value());
  const float tolerance = *meter->Tolerance();
  EXPECT_GT(tolerance, 1.2f);
  EXPECT_LT(tolerance, 2.4f);
  // The probe's height over the floor (y = 0) is the oracle.
  const float probeHeight = car->GetComponentInChildren<SinkingCar>()->transform().Position().y;
  EXPECT_NEAR(tolerance, probeHeight, 0.02f);

  // With a tolerance between 1.2 and 2.4 these cover the three levels: 0.5 gives at most 0.42 and
  // is Safe, tolerance - 0.05 gives at least 0.95 and is Amber, tolerance + 0.1 is Red. A depth of
  // 1.0 is Safe or Amber depending on the car.
  const float depths[] = {0.5f, 1.0f, tolerance - 0.05f, tolerance + 0.1f};
  for (float depth : depths) {
    SCOPED_TRACE(depth);
    const Water water = Flood(depth);
    Steps(2);
    EXPECT_NEAR(meter->Reading(), depth / tolerance, 0.02f);
    const auto expected = depth / tolerance >= 1.0f   ? WaterToleranceMeter::Alert::Red
                          : depth / tolerance >= 0.6f ? WaterToleranceMeter::Alert::Amber
                                                      : WaterToleranceMeter::Alert::Safe;
    EXPECT_EQ(meter->Level(), expected);
    if (depth < tolerance) {
      EXPECT_FALSE(meter->SecondsLeft().has_value()) << "the probe is dry";
    }
    // Removed at once, so the next depth is not measured with the previous water still in place.
    platform::DestroyImmediate(water.surface);
    platform::DestroyImmediate(water.pool);
  }
  // The last depth above put the probe under water, which starts the count; the countdown below
  // has to begin from a full one.
  Steps(200);  // the count drains back to 0
  Flood(tolerance + 0.1f);
  float previous = 1e9f;
  int frames = 0;
  // The frame limit turns a panel that stays hidden into a failed assertion instead of an endless
  // loop. At 60 frames a second the 13.3 seconds tested below take about 800 frames.
  while (!panel->Shown() && frames < 1000) {
    Steps(1);
    ++frames;
    // Skipped on the frame the panel shows, so previous keeps the last value before it.
    if (!panel->Shown()) {
      ASSERT_TRUE(meter->SecondsLeft().has_value());
      EXPECT_LE(*meter->SecondsLeft(), previous);
      EXPECT_TRUE(meter->Pulsing());
      previous = *meter->SecondsLeft();
    }
  }
  ASSERT_TRUE(panel->Shown());
  EXPECT_EQ(*meter->SecondsLeft(), 0.0f) << "0 on the frame the panel shows";
  // At most two frames' worth of time was left just before the panel, so the count did not jump to
  // 0 from a higher value.
  EXPECT_LT(previous, 2.0f / 60.0f) << "counted down to it";
}

INSTANTIATE_TEST_SUITE_P(Cars, WaterToleranceMeterTest, ::testing::Values(0, 5));

TEST(FormatSecondsTest, OneDecimalNeverNegative) {
  EXPECT_EQ(FormatSeconds(800.0f / 60.0f), "13.3");
  // Values that round down to zero and values below zero both print as 0.0, without a minus sign.
  EXPECT_EQ(FormatSeconds(0.04f), "0.0");
  EXPECT_EQ(FormatSeconds(-0.2f), "0.0");
  EXPECT_EQ(FormatSeconds(WaterTolerance::SecondsUnderWater()), "13.3");
}

}  // namespace
}  // namespace TeamplateGame::test
