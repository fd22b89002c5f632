/*
 * Adds a fixed mass to the car's body at its water entry and takes it off at the exit, with added_
 * keeping the two paired: 1500 kg becomes 2500 kg, then 1500 kg again.
 */
#include "gameplay/water/EffectCarInWater.h"

#include "gameplay/PlayerOwnership.h"
#include "gameplay/water/CheckEnterWater.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace TeamplateGame {

void EffectCarInWater::Awake() {
  controller_ = gameObject().GetComponentInParent<platform::VehicleController>();
}

void EffectCarInWater::OnEnable() {
  enterId_ = CheckEnterWater::EnterWater.Add(*this, [this] { OnEnterWater(); });
  exitId_ = CheckEnterWater::ExitWater.Add(*this, [this] { OnExitWater(); });
}

void EffectCarInWater::OnDisable() {
  CheckEnterWater::EnterWater.Remove(enterId_);
  CheckEnterWater::ExitWater.Remove(exitId_);
}

CheckEnterWater* EffectCarInWater::OwnSensor() const {
  const platform::VehicleController* car = controller_.Get();
  return car ? car->gameObject().GetComponentInChildren<CheckEnterWater>(true) : nullptr;
}

void EffectCarInWater::OnEnterWater() {
  const CheckEnterWater* sensor = OwnSensor();
  // A sensor is found only through controller_, so controller_ is set once this test passes.
  if (added_ || !sensor || !sensor->isEnteredWater || !IsMine(gameObject())) return;
  if (platform::Rigidbody* body = controller_->Rigid()) {
    body->Mass(body->Mass() + kAddedMass);
    added_ = true;
  }
}

void EffectCarInWater::OnExitWater() {
  const CheckEnterWater* sensor = OwnSensor();
  // A sensor still in water means the exit was another car's. Ownership is not asked here, so a
  // car that changed hands meanwhile still loses the added mass.
  if (!added_ || (sensor && sensor->isEnteredWater)) return;
  added_ = false;
  if (platform::Rigidbody* body = controller_ ? controller_->Rigid() : nullptr)
    body->Mass(body->Mass() - kAddedMass);
}

}  // namespace TeamplateGame
