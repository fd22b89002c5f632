#pragma once
// An exhaust pipe as plain state for the renderer: smoke with the throttle, and a flame
// when the controller pops one (nitrous, the rev limiter) or while the flame preview is on.
#include "platform/core/Component.h"

namespace platform {

class VehicleExhaust : public Component {
 public:
  TIDECROSS_CLONEABLE(VehicleExhaust)

  bool previewFlames = false;  // the garage's flame preview: flames without driving

  bool FlameOn() const { return flame_; }
  float SmokeAmount() const { return smoke_; }  // 0..1

  void Update() override;

 private:
  bool flame_ = false;
  float smoke_ = 0.0f;
};

}  // namespace platform
