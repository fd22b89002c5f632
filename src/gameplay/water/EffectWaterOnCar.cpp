#include "gameplay/water/EffectWaterOnCar.h"

#include "gameplay/water/WaterNames.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace TeamplateGame {

void EffectWaterOnCar::OnTriggerStay(platform::Collider& other) {
  if (!other.gameObject().CompareTag(WaterNames::kColliderCarTag)) return;
  // The car's colliders sit under a collider root: the car is found from that parent up.
  const platform::Transform* parent = other.transform().Parent();
  const auto* car = (parent ? parent->gameObject() : other.gameObject())
                        .GetComponentInParent<platform::VehicleController>();
  platform::Rigidbody* body = car ? car->Rigid() : nullptr;
  if (body && pushed_.First(body)) body->AddForce(forceValue);
}

}  // namespace TeamplateGame
