#pragma once
// An on-screen pedal or button of the driving controls: reports how far it is pressed,
// 0..1. With gradualChange the amount ramps towards 1 while held and back to 0 once let
// go (a gas pedal that feeds in), otherwise it jumps. Fed by the UI toolkit's pointer events.
#include "platform/core/Component.h"
#include "platform/ui/PointerEvent.h"

namespace platform {

class VehiclePressable : public Component, public ui::PointerHandler {
 public:
  TIDECROSS_CLONEABLE(VehiclePressable)

  bool gradualChange = false;
  float sensitivity = 2.0f;  // amount per second when gradual

  float input() const { return amount_; }
  bool Pressed() const { return pressed_; }

  void OnPointerDown(const ui::PointerEvent&) override { pressed_ = true; }
  void OnPointerUp(const ui::PointerEvent&) override { pressed_ = false; }
  void OnDisable() override;
  void Update() override;

 private:
  bool pressed_ = false;
  float amount_ = 0.0f;
};

}  // namespace platform
