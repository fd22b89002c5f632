/*
 * Runs the inherited counter for the car and acts on the one frame it reports a sinking.
 */
#include "gameplay/water/SinkingCar.h"

#include "gameplay/PlayerOwnership.h"
#include "gameplay/water/SinkingPanel.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace TeamplateGame {

void SinkingCar::Awake() {
  waterLayer = SinkProbe::WaterPlaneLayer();
  body_ = gameObject().GetComponentInParent<platform::Rigidbody>();
}

void SinkingCar::Update() {
  // Ownership is tested first, so another player's car neither counts nor moves the gauge. Passing
  // true keeps the gauge following the count back down.
  if (!IsMine(gameObject()) || !Count(true)) return;
  if (platform::Rigidbody* body = body_.Get()) {
    body->IsKinematic(true);  // stops it where it sank
    body->IsKinematic(false);
  }
  if (SinkingPanel* panel = SinkingPanel::Instance()) panel->ActivePanel(true);
}

}  // namespace TeamplateGame
