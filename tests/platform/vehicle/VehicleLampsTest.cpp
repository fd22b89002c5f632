// The lamps follow the controller: which roles are lit for each light state, and a car's lamp
// meshes glowing and its beam objects shown as the states change.
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleLamps.h"
#include "support/PhysicsFixture.h"

namespace platform {
namespace {

using VehicleLampsTest = PhysicsFixture;

// Lit is a static query on the controller's flags, so no step runs between setting them and
// checking. Each row sets all three inputs, which keeps one case from leaking into the next.
TEST_F(VehicleLampsTest, EachRoleIsLitByItsOwnState) {
  GameObject* car = VehicleBuilder::Create(VehicleTuning{}, {0.0f, 1.0f, 0.0f});
  auto& c = *car->GetComponent<VehicleController>();
  const struct {
    const char* what;
    bool low, high;
    IndicatorsOn indicators;
    // The order must match the numeric values of LampRole, because the loop below casts its index
    // to a role. High beam lights the head lamps as well, so that row has two entries set.
    std::array<bool, 6> lit;  // head, high, left, right, brake, reverse
  } cases[] = {
      {"all off", false, false, IndicatorsOn::Off, {false, false, false, false, false, false}},
      {"low beam", true, false, IndicatorsOn::Off, {true, false, false, false, false, false}},
      {"high beam", false, true, IndicatorsOn::Off, {true, true, false, false, false, false}},
      {"left", false, false, IndicatorsOn::Left, {false, false, true, false, false, false}},
      {"right", false, false, IndicatorsOn::Right, {false, false, false, true, false, false}},
      {"hazard", false, false, IndicatorsOn::All, {false, false, true, true, false, false}},
  };
  for (const auto& k : cases) {
    c.lowBeamHeadLightsOn = k.low;
    c.highBeamHeadLightsOn = k.high;
    c.indicatorsOn = k.indicators;
    for (int role = 0; role < 6; ++role)
      EXPECT_EQ(VehicleLamps::Lit(c, static_cast<LampRole>(role)), k.lit[role]) << k.what << " role " << role;
  }
}

TEST_F(VehicleLampsTest, LampsGlowAndBeamsShowWithTheirStatesAndTheHazardBlinks) {
  GameObject* car = VehicleBuilder::Create(VehicleTuning{}, {0.0f, 1.0f, 0.0f});
  auto& c = *car->GetComponent<VehicleController>();
  // This material is kept by the test to compare against at the end: the glow has to appear on the
  // renderer's material without changing this one.
  auto lampMaterial = std::make_shared<Material>("Indicator");
  lampMaterial->color({1.0f, 0.5f, 0.0f, 1.0f});
  MeshRenderer* indicator = MeshRenderer::CreateObject("Indicator_FL", Primitives::Cube(), lampMaterial,
                                                       {0, 0, 0}, glm::vec3(0.1f), &car->transform());
  GameObject* beam = GameObject::Create("HighBeam_L");
  beam->transform().SetParent(&car->transform(), false);
  // It starts hidden, so finding it active later proves that the lamps showed it.
  beam->SetActive(false);
  auto* lamps = car->AddComponent<VehicleLamps>();
  lamps->lamps.push_back({indicator, LampRole::IndicatorLeft});
  lamps->highBeams.emplace_back(beam);
  lamps->Awake();  // the lamp list was filled after the component woke
  // The material is looked up anew on each call, since the renderer may by then hold a different
  // one from the one it was created with.
  auto glow = [&] { return indicator->Materials()[0]->GetColor(Material::EmissionColorId()).r; };
  Steps(1);
  EXPECT_EQ(glow(), 0.0f);
  c.highBeamHeadLightsOn = true;
  c.indicatorsOn = IndicatorsOn::All;
  Steps(1);
  EXPECT_TRUE(beam->ActiveSelf());
  EXPECT_FLOAT_EQ(glow(), VehicleLamps::kGlow);
  // 26 steps, or 0.52 s, have passed since the hazards came on. With a 0.8 s period lit for its
  // first half, that is in the dark part; 20 more steps reach 0.92 s, which is 0.12 s into the
  // next period.
  Steps(25);  // 0.5 s: the dark half of the blink
  EXPECT_EQ(glow(), 0.0f);
  Steps(20);  // 0.9 s: lit again
  EXPECT_FLOAT_EQ(glow(), VehicleLamps::kGlow);
  c.highBeamHeadLightsOn = false;
  c.indicatorsOn = IndicatorsOn::Off;
  // One step is enough to hide the beam and darken the lamp, even though the blink was in its lit
  // half.
  Steps(1);
  EXPECT_FALSE(beam->ActiveSelf());
  EXPECT_EQ(glow(), 0.0f);
  EXPECT_EQ(lampMaterial->GetColor(Material::EmissionColorId()).r, 0.0f)
      << "the shared material is untouched";
}

}  // namespace
}  // namespace platform
