/*
 * Swaps the car body's mass on the shared water events and restores it afterwards. The heavy_ flag
 * pairs the two halves: it is set once massAtEntry_ has been saved, so a repeated enter event
 * cannot save the water mass as the original.
 */
#include "gameplay/controls/ControlSpeedCar.h"

#include "gameplay/PlayerOwnership.h"
#include "gameplay/water/CheckEnterWater.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace TeamplateGame {

void ControlSpeedCar::Awake() {
  controller_ = gameObject().GetComponent<platform::VehicleController>();
  sensor_ = gameObject().GetComponentInChildren<CheckEnterWater>(true);
}

void ControlSpeedCar::OnEnable() {
  enterId_ = CheckEnterWater::EnterWater.Add(*this, [this] { ChangrSpeed(); });
  exitId_ = CheckEnterWater::ExitWater.Add(*this, [this] { Exit(); });
}

void ControlSpeedCar::OnDisable() {
  // The ids kept from OnEnable end both subscriptions, so enabling again does not leave two
  // handlers for one event.
  CheckEnterWater::EnterWater.Remove(enterId_);
  CheckEnterWater::ExitWater.Remove(exitId_);
}

bool ControlSpeedCar::Mine() const { return controller_ && sensor_ && IsMine(gameObject()); }

void ControlSpeedCar::ChangrSpeed() {
  // The events are shared by every car: only this car's own sensor says whether it is in.
  if (!Mine() || !sensor_->isEnteredWater || heavy_) return;
  platform::Rigidbody* body = controller_->Rigid();
  if (!body) return;
  // Must be read before the write below: a 1400 kg car saves 1400, weighs 2000 in the water and
  // gets 1400 back in Exit().
  massAtEntry_ = body->Mass();
  body->Mass(kMassInWater);
  heavy_ = true;
}

void ControlSpeedCar::Exit() {
  if (!Mine() || sensor_->isEnteredWater || !heavy_) return;
  if (platform::Rigidbody* body = controller_->Rigid()) body->Mass(massAtEntry_);
  heavy_ = false;
}

}  // namespace TeamplateGame
