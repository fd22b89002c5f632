#pragma once
// An exhaust pipe: smoke with the throttle, and a flame when the controller pops one (nitrous,
// the rev limiter) or while the flame preview is on. Drives its particle systems when it has
// them: the smoke's rate follows the smoke amount, the flame emits while the flame is on.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class ParticleSystem;

class VehicleExhaust : public Component {
 public:
  TIDECROSS_CLONEABLE(VehicleExhaust)

  static constexpr float kSmokeRate = 25.0f;  // particles per second at full load
  static constexpr float kFlameRate = 250.0f;

  bool previewFlames = false;  // the garage's flame preview: flames without driving
  Ref<ParticleSystem> smokeParticles;
  Ref<ParticleSystem> flameParticles;

  bool FlameOn() const { return flame_; }
  float SmokeAmount() const { return smoke_; }  // 0..1

  void Update() override;

 private:
  bool flame_ = false;
  float smoke_ = 0.0f;
};

}  // namespace platform
