/*
 * Puts the car at a target's position and rotation in two ways and then asks for an interstitial.
 * ResetCar refuses unless the car is below kResetSpeed and not kinematic; ResetMoveCarCar moves it
 * without those checks and keeps the body kinematic for a second.
 */
#include "gameplay/CarPlacement.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "services/ads/AdsManager.h"

namespace TeamplateGame {

bool CarPlacement::ResetCar(const platform::Transform& target) {
  const auto* controller = gameObject().GetComponent<platform::VehicleController>();
  platform::Rigidbody* body = gameObject().GetComponent<platform::Rigidbody>();
  if (!controller || !body || controller->Speed() >= kResetSpeed || body->IsKinematic()) return false;
  PlaceAt(target);
  ShowInterstitial();
  return true;
}

void CarPlacement::ResetMoveCarCar(const platform::Transform& target) {
  if (platform::Rigidbody* body = gameObject().GetComponent<platform::Rigidbody>()) body->IsKinematic(true);
  PlaceAt(target);
  // Until this ends the body is kinematic, so ResetCar returns false for that second.
  StartCoroutine(DeActiveRigid(1.0f));
  ShowInterstitial();
}

void CarPlacement::ShowInterstitial() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

platform::Routine CarPlacement::DeActiveRigid(float seconds) {
  co_await platform::WaitSeconds{seconds};
  // Looked up again, since the body may be gone after the wait.
  if (platform::Rigidbody* body = gameObject().GetComponent<platform::Rigidbody>()) body->IsKinematic(false);
}

void CarPlacement::PlaceAt(const platform::Transform& target) {
  gameObject().transform().Rotation(target.Rotation());
  gameObject().transform().Position(target.Position());
}

}  // namespace TeamplateGame
