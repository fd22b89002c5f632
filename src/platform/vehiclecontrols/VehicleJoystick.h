#pragma once
// An on-screen joystick: the finger's offset from where it pressed, over the stick's
// radius, clamped to the unit circle. The driving controls steer with the horizontal part;
// the on-foot controls walk with both.
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/input/StickSource.h"
#include "platform/ui/PointerEvent.h"

namespace platform {

class VehicleJoystick : public Component, public ui::PointerHandler, public StickSource {
 public:
  TIDECROSS_CLONEABLE(VehicleJoystick)

  float radius = 80.0f;  // screen pixels of travel for a full deflection

  float inputHorizontal() const { return value_.x; }  // -1 left .. 1 right
  float inputVertical() const { return value_.y; }    // -1 down .. 1 up
  glm::vec2 StickValue() const override { return value_; }

  bool WantsDrag() const override { return true; }
  bool DragsImmediately() const override { return true; }
  void OnPointerDown(const ui::PointerEvent& e) override;
  void OnDrag(const ui::PointerEvent& e) override;
  void OnPointerUp(const ui::PointerEvent& e) override;
  void OnDisable() override;

 private:
  glm::vec2 origin_{0.0f};
  glm::vec2 value_{0.0f};
  bool held_ = false;
};

}  // namespace platform
