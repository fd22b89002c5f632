#include "platform/vehiclecontrols/VehicleSteeringWheel.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Degrees of a screen point around a centre; y is down, so it grows clockwise.
float AngleAround(glm::vec2 centre, glm::vec2 p) {
  return glm::degrees(std::atan2(p.y - centre.y, p.x - centre.x));
}

}  // namespace

glm::vec2 VehicleSteeringWheel::Center() const {
  if (const auto* rect = gameObject().GetComponent<ui::RectTransform>();
      rect && rect->ScreenRect().size.x > 0.0f)
    return rect->ScreenRect().Center();
  return center;
}

void VehicleSteeringWheel::OnPointerDown(const ui::PointerEvent& e) {
  held_ = true;
  lastPointerAngle_ = AngleAround(Center(), e.position);
}

void VehicleSteeringWheel::OnDrag(const ui::PointerEvent& e) {
  if (!held_) return;
  const float now = AngleAround(Center(), e.position);
  // The shortest way round, so crossing the +-180 line does not spin the wheel.
  const float delta = std::remainder(now - lastPointerAngle_, 360.0f);
  lastPointerAngle_ = now;
  angle_ = std::clamp(angle_ + delta, -maximumSteeringAngle, maximumSteeringAngle);
}

void VehicleSteeringWheel::OnPointerUp(const ui::PointerEvent&) { held_ = false; }

void VehicleSteeringWheel::OnDisable() {
  held_ = false;
  angle_ = 0.0f;
}

void VehicleSteeringWheel::Update() {
  if (!held_) {
    const float back = wheelReleasedSpeed * Time::UnscaledDeltaTime();
    angle_ = angle_ > 0.0f ? std::max(0.0f, angle_ - back) : std::min(0.0f, angle_ + back);
  }
  // The picture turns with the wheel (clockwise on screen is a negative turn about +z).
  transform().LocalRotation(glm::angleAxis(glm::radians(-angle_), glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace platform
