#pragma once
// An on-screen steering wheel: a finger turns it round its centre, up to
// maximumSteeringAngle either way, and once let go it springs back to straight ahead.
// Reports -1 (full left) .. 1 (full right). Clockwise on screen steers right.
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/PointerEvent.h"

namespace platform {

class VehicleSteeringWheel : public Component, public ui::PointerHandler {
 public:
  TIDECROSS_CLONEABLE(VehicleSteeringWheel)

  float maximumSteeringAngle = 270.0f;  // degrees of wheel turn for full lock
  float wheelReleasedSpeed = 350.0f;    // degrees per second back to centre
  glm::vec2 center{0.0f};               // screen pixels; used when the widget has no laid-out rect

  float input() const { return angle_ / maximumSteeringAngle; }
  float Angle() const { return angle_; }

  bool WantsDrag() const override { return true; }
  bool DragsImmediately() const override { return true; }
  void OnPointerDown(const ui::PointerEvent& e) override;
  void OnDrag(const ui::PointerEvent& e) override;
  void OnPointerUp(const ui::PointerEvent& e) override;
  void OnDisable() override;
  void Update() override;

 private:
  glm::vec2 Center() const;
  bool held_ = false;
  float angle_ = 0.0f;
  float lastPointerAngle_ = 0.0f;
};

}  // namespace platform
