#pragma once
// A body of water: an axis-aligned box whose top face is the surface, at the object's
// height, so moving the object up raises the water. Bodies in it get buoyancy in
// proportion to how deep they sit and lose speed to drag; characters walk slower.
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;

class WaterVolume : public Component {
 public:
  TIDECROSS_CLONEABLE(WaterVolume)
  WaterVolume() = default;
  WaterVolume(const WaterVolume& other);
  WaterVolume& operator=(const WaterVolume&) = delete;
  ~WaterVolume() override;

  glm::vec3 size{20.0f, 4.0f, 20.0f};  // width (x), depth below the surface (y), length (z)
  float density = 1000.0f;             // kg/m^3
  float displacement = 0.08f;          // share of a body's bounding box that displaces water
  float linearDrag = 1.0f;             // per second, fully submerged
  float angularDrag = 2.0f;            // per second, fully submerged
  float characterSpeedFactor = 0.5f;   // walking speed multiplier under the surface

  float SurfaceHeight() const;
  // Whether the point lies in the water (under the surface, within the box).
  bool Contains(glm::vec3 point) const;
  // Share (0..1) of a box from minY to maxY under the surface at this place.
  float SubmergedFraction(glm::vec3 boxMin, glm::vec3 boxMax) const;
  // The speed multiplier for a character at this point (1 outside every water volume).
  static float SpeedFactorAt(const PhysicsWorld& world, glm::vec3 point);
  // The highest water surface over (x, z) among the live volumes whose box reaches down to the
  // point's height or below it (a point above the surface counts: it is where the surface
  // lies under a car or a driver); none when no volume covers the place.
  static std::optional<float> SurfaceHeightAt(const PhysicsWorld& world, glm::vec3 point);

  void OnEnable() override;
  void OnDisable() override;

  // Engine-internal: buoyancy and drag on every body, before the world integrates.
  void Apply(float dt, const std::vector<Rigidbody*>& bodies);
  void WorldDestroyed() { world_ = nullptr; }

 private:
  PhysicsWorld* world_ = nullptr;
};

}  // namespace platform
