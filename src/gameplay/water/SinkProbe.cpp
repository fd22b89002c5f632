#include "gameplay/water/SinkProbe.h"

#include "gameplay/water/WaterNames.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace TeamplateGame::SinkProbe {

Sight LookUp(const platform::Transform& probe, int waterLayer) {
  platform::RaycastHit hit;
  auto& world = platform::Service<platform::PhysicsWorld>();
  if (!world.Raycast(probe.Position(), probe.Up(), hit, kReach) || !hit.collider) return Sight::Nothing;
  return hit.collider->gameObject().Layer() == waterLayer ? Sight::Water : Sight::Other;
}

float Step(float referenceRate) { return platform::Time::DeltaTime() * referenceRate; }

int WaterPlaneLayer() { return platform::Layers::NameToLayer(WaterNames::kWaterPlaneLayer); }

}  // namespace TeamplateGame::SinkProbe
