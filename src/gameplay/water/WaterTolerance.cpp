/*
 * Measures with rays how deep a water a car can take and how deep it stands now. Measure gives the
 * height of the car's probe over the ground, and DepthAt the height of the water over the ground
 * found from the same probe, so the two can be compared directly. Nothing is kept between calls.
 */
#include "gameplay/water/WaterTolerance.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "foundation/GameConstant.h"
#include "gameplay/water/SinkProbe.h"
#include "gameplay/water/SinkingCar.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WaterVolume.h"
#include "platform/physics/WheelCollider.h"

namespace TeamplateGame::WaterTolerance {

float SecondsUnderWater() { return float(GameConstant::SinkingValue) / SinkProbe::kSinkingReferenceRate; }

namespace {

// The ground straight below `from`, past the car's own body (water triggers do not count).
std::optional<float> GroundBelow(platform::PhysicsWorld& world, const platform::GameObject& car,
                                 glm::vec3 from) {
  platform::RaycastHit hit;
  const auto* body = car.GetComponent<platform::Rigidbody>();
  // The ray must skip the car's own body, or it would stop at the car's floor instead of the
  // ground. Ground more than 200 m down counts as none.
  if (!world.RaycastIgnoring(from, {0.0f, -1.0f, 0.0f}, 200.0f,
                             platform::PhysicsWorld::DefaultRaycastLayers(), body, hit))
    return std::nullopt;
  return hit.point.y;
}

// Where the car is read from: its probe, or a metre over its root without one.
glm::vec3 ProbePoint(const platform::GameObject& car) {
  const SinkingCar* probe = car.GetComponentInChildren<SinkingCar>(true);
  return probe ? probe->transform().Position() : car.transform().Position() + car.transform().Up();
}

}  // namespace

std::optional<float> Measure(const platform::GameObject& car) {
  const SinkingCar* probe = car.GetComponentInChildren<SinkingCar>(true);
  auto* world = platform::FindService<platform::PhysicsWorld>();
  if (!probe || !world) return std::nullopt;
  // Standing on its wheels: at least one touches the ground.
  const auto wheels = car.GetComponentsInChildren<platform::WheelCollider>();
  // none_of is true for an empty list, so a car without wheels gives no reading either.
  if (std::none_of(wheels.begin(), wheels.end(),
                   [](const platform::WheelCollider* w) { return w->IsGrounded(); }))
    return std::nullopt;
  const glm::vec3 at = probe->transform().Position();
  const std::optional<float> ground = GroundBelow(*world, car, at);
  if (!ground) return std::nullopt;
  return at.y - *ground;
}

float DepthAt(const platform::GameObject& car) {
  auto* world = platform::FindService<platform::PhysicsWorld>();
  if (!world) return 0.0f;
  const glm::vec3 at = ProbePoint(car);
  const std::optional<float> surface = platform::WaterVolume::SurfaceHeightAt(*world, at);
  if (!surface) return 0.0f;
  const std::optional<float> ground = GroundBelow(*world, car, at);
  // With the surface at 3.0 and the ground at 1.6 the depth is 1.4. Ground higher than the surface
  // gives 0 instead of a negative depth.
  return ground ? std::max(0.0f, *surface - *ground) : 0.0f;
}

}  // namespace TeamplateGame::WaterTolerance
