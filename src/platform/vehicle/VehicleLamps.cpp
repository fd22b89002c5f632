/*
 * Turns the state of the controller on the same object into lamp glow and active beam objects.
 * Awake reads each lamp's lit colour from its material, before LateUpdate starts overwriting that
 * emission. LateUpdate then compares each lamp's wanted state with the one last written and
 * touches the material only when they differ.
 */
#include "platform/vehicle/VehicleLamps.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

bool VehicleLamps::Lit(const VehicleController& c, LampRole role) {
  const bool blink = c.IndicatorLightOn();
  switch (role) {
    case LampRole::Head:
      // The head lamp glows with either beam, whereas the lowBeams objects follow the low-beam
      // flag alone.
      return c.lowBeamHeadLightsOn || c.highBeamHeadLightsOn;
    case LampRole::High:
      return c.highBeamHeadLightsOn;
    case LampRole::IndicatorLeft:
      return blink && (c.indicatorsOn == IndicatorsOn::Left || c.indicatorsOn == IndicatorsOn::All);
    case LampRole::IndicatorRight:
      return blink && (c.indicatorsOn == IndicatorsOn::Right || c.indicatorsOn == IndicatorsOn::All);
    case LampRole::Brake:
      return c.BrakeLightsOn();
    case LampRole::Reverse:
      return c.ReverseLightsOn();
  }
  return false;
}

void VehicleLamps::Awake() {
  for (Lamp& lamp : lamps) {
    MeshRenderer* r = lamp.renderer.Get();
    if (r == nullptr || r->SharedMaterials().empty() || !r->SharedMaterials().front()) continue;
    const Material& m = *r->SharedMaterials().front();
    const glm::vec4 emission = m.GetColor(Material::EmissionColorId());
    // The lit colour: the file's glow when it has one, else the lamp's own colour.
    lamp.litColor = emission.r + emission.g + emission.b > 0.0f ? emission : m.color() * kGlow;
  }
  // -1 matches neither state, so the first LateUpdate writes every usable lamp, dark ones
  // included.
  shown_.assign(lamps.size(), -1);
}

void VehicleLamps::LateUpdate() {
  const VehicleController* c = gameObject().GetComponent<VehicleController>();
  if (c == nullptr) return;
  shown_.resize(lamps.size(), -1);
  for (size_t i = 0; i < lamps.size(); ++i) {
    const int lit = Lit(*c, lamps[i].role) ? 1 : 0;
    MeshRenderer* r = lamps[i].renderer.Get();
    // A lamp skipped for want of a renderer or material keeps its old shown_ entry, so it is tried
    // again next frame.
    if (lit == shown_[i] || r == nullptr || r->Materials().empty()) continue;
    const glm::vec4 glow = lit ? lamps[i].litColor : glm::vec4(0.0f);
    r->Materials().front()->SetColor(Material::EmissionColorId(), {glow.r, glow.g, glow.b, 1.0f});
    shown_[i] = lit;
  }
  for (const auto& beam : lowBeams)
    if (GameObject* o = beam.Get(); o && o->ActiveSelf() != c->lowBeamHeadLightsOn)
      o->SetActive(c->lowBeamHeadLightsOn);
  for (const auto& beam : highBeams)
    if (GameObject* o = beam.Get(); o && o->ActiveSelf() != c->highBeamHeadLightsOn)
      o->SetActive(c->highBeamHeadLightsOn);
}

}  // namespace platform
