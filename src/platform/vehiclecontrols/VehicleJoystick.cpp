/*
 * Turns a finger's drag into a stick value, which returns to zero on release or disable.
 */
#include "platform/vehiclecontrols/VehicleJoystick.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace platform {

void VehicleJoystick::OnPointerDown(const ui::PointerEvent& e) {
  held_ = true;
  origin_ = e.position;
  value_ = glm::vec2(0.0f);
}

void VehicleJoystick::OnDrag(const ui::PointerEvent& e) {
  if (!held_) return;
  glm::vec2 v = (e.position - origin_) / std::max(radius, 1.0f);
  v.y = -v.y;  // screen y is down; the stick's up is positive
  const float len = glm::length(v);
  // Only longer drags are scaled back, keeping their direction: (0.75, 1.0) has length 1.25 and
  // becomes (0.6, 0.8).
  value_ = len > 1.0f ? v / len : v;
}

void VehicleJoystick::OnPointerUp(const ui::PointerEvent&) {
  held_ = false;
  value_ = glm::vec2(0.0f);
}

void VehicleJoystick::OnDisable() {
  held_ = false;
  value_ = glm::vec2(0.0f);
}

}  // namespace platform
