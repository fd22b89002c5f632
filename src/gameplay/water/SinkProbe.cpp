#include "gameplay/water/SinkProbe.h"

#include "gameplay/water/WaterNames.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WaterVolume.h"

namespace TeamplateGame::SinkProbe {

Sight LookUp(const platform::Transform& probe, int waterLayer) {
  auto& world = platform::Service<platform::PhysicsWorld>();
  const glm::vec3 at = probe.Position();
  // A ray that starts inside the thin surface collider does not see it: a probe just under the
  // surface would count as dry. Under a water volume's surface is under water.
  if (const std::optional<float> surface = platform::WaterVolume::SurfaceHeightAt(world, at);
      surface && *surface > at.y)
    return Sight::Water;
  platform::RaycastHit hit;
  if (!world.Raycast(at, probe.Up(), hit, kReach) || !hit.collider) return Sight::Nothing;
  return hit.collider->gameObject().Layer() == waterLayer ? Sight::Water : Sight::Other;
}

float Step(float referenceRate) { return platform::Time::DeltaTime() * referenceRate; }

int WaterPlaneLayer() { return platform::Layers::NameToLayer(WaterNames::kWaterPlaneLayer); }

}  // namespace TeamplateGame::SinkProbe
