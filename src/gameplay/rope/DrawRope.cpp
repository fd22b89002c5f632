/*
 * Finds a tie point by raycast, ties its parent object to the car and undoes this again. Update
 * looks ahead and reads the keys; LateUpdate redraws the rope and adds up the distance while
 * isDrawLine is set. Look leaves its latest find in currentHit for DrawRopeLine, which in turn
 * stores the tie point and gearbox mode that RemoveRope needs. FollowOtherTarget on the towed side
 * keeps the offset.
 */
#include "gameplay/rope/DrawRope.h"

#include <glm/geometric.hpp>

#include "gameplay/PlayerOwnership.h"
#include "gameplay/rope/FollowOtherTarget.h"
#include "gameplay/rope/RopeNames.h"
#include "gameplay/rope/RopePanel.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"
#include "platform/vehicle/VehicleController.h"

namespace TeamplateGame {

using platform::Input;
using platform::Key;

void DrawRope::Awake() {
  ropeLine = gameObject().GetComponent<platform::LineRenderer>();
  ropeLayer_ = platform::Layers::NameToLayer(RopeNames::kRopePlaceLayer);
  isDrawLine = false;
}

// Hiding the anchor (the car put away) unties first, so nothing stays parented to a car
// that no longer tows it.
void DrawRope::OnDisable() {
  // Guarded, because RemoveRope also writes automaticAtTie_ to the gearbox, and without a rope
  // that value would be stale.
  if (isDrawLine) RemoveRope();
  isDrawLine = false;
}

platform::VehicleController* DrawRope::Car() const {
  return gameObject().GetComponentInParent<platform::VehicleController>();
}

void DrawRope::Update() {
  if (!IsMine(gameObject())) return;
  Look();
  if (isDrawLine && Input::GetKeyDown(Key::R)) RemoveRope();
}

void DrawRope::LateUpdate() {
  if (!isDrawLine) return;
  // Drawn first, because DrawLine also moves the towed object to this frame's place, which
  // MeasureTow then reads.
  DrawLine();
  MeasureTow();
}

void DrawRope::MeasureTow() {
  const platform::GameObject* tie = othertransform.Get();
  if (!tie) return;
  const glm::vec3 at = tie->transform().Position();
  const glm::vec3 moved = at - lastTiePosition_;
  // Height is left out: a move of (3, 1, 4) adds 5. This sums the path, so driving back adds to it
  // too.
  towedDistance_ += glm::length(glm::vec3(moved.x, 0.0f, moved.z));
  lastTiePosition_ = at;
}

void DrawRope::Look() {
  platform::RaycastHit hit;
  RopePanel* panel = RopePanel::Instance();
  const platform::Transform& t = transform();
  if (!platform::Service<platform::PhysicsWorld>().Raycast(t.Position(), t.Forward(), hit, kReach) ||
      !hit.collider) {
    // A miss hides the button but leaves currentHit alone; DrawRopeLine checks it again before
    // use.
    if (panel && !isDrawLine && panel->Shown()) panel->Show(false);
    return;
  }
  // A hit on another layer changes neither the button nor currentHit, so Space can still tie to
  // the point remembered.
  if (hit.collider->gameObject().Layer() == ropeLayer_) {
    if (panel && !isDrawLine && !panel->Shown()) {
      panel->currentDrawRope = this;
      panel->Show(true);
    }
    currentHit = {hit.collider, hit.point};
  }
  if (Input::GetKeyDown(Key::Space) && !isDrawLine) DrawRopeLine();
}

bool DrawRope::DrawRopeLine() {
  platform::Collider* tie = currentHit.collider.Get();
  if (isDrawLine || !tie || !tie->IsActiveAndEnabled()) return false;
  // Seen once is not enough: the tie point must still be within reach of the anchor now.
  if (glm::distance(tie->transform().Position(), transform().Position()) > kReach) return false;
  // The rope joins the parents of the anchor and the tie point. Both are checked before anything
  // changes, so a refusal leaves nothing half tied.
  platform::Transform* car = transform().Parent();
  platform::Transform* towed = tie->transform().Parent();
  if (!car || !towed) return false;
  isDrawLine = true;
  othertransform = &tie->gameObject();
  if (auto* follow = tie->gameObject().GetComponentInParent<FollowOtherTarget>()) {
    // The offset is taken from where the two stand now, so it must be set before DrawLine below
    // calls Follow.
    follow->SetTarget(car->gameObject());
    follow->Enabled(true);
  }
  towed->SetParent(car);
  towedDistance_ = 0.0f;
  // Without this the first measurement would add the gap from an earlier tie's last position, or
  // from the origin.
  lastTiePosition_ = tie->transform().Position();
  if (platform::LineRenderer* line = ropeLine.Get()) {
    line->Enabled(true);
    DrawLine();
  }
  platform::VehicleController* controller = Car();
  // Read before the next call overwrites it; with no controller it falls back to true.
  automaticAtTie_ = controller ? controller->automaticGear : true;
  EnableReverseCar(false);
  // One gear lower, but never from first into reverse: the car must still pull forward.
  if (controller && controller->CurrentGear() > 0 && controller->Gearbox().Direction() > 0)
    controller->GearShiftDown();
  // Raised last, so listeners find the rope, parent and gearbox already set.
  Tied.Invoke();
  return true;
}

void DrawRope::RemoveRope() {
  isDrawLine = false;
  if (platform::LineRenderer* line = ropeLine.Get()) line->Enabled(false);
  // Null if the tie point is gone; then just the line and the gearbox are put back.
  if (platform::GameObject* tie = othertransform.Get()) {
    if (platform::Transform* towed = tie->transform().Parent()) towed->SetParent(nullptr);
    if (auto* follow = tie->GetComponentInParent<FollowOtherTarget>()) follow->Enabled(false);
  }
  EnableReverseCar(automaticAtTie_);
}

void DrawRope::EnableReverseCar(bool value) {
  if (platform::VehicleController* controller = Car()) controller->automaticGear = value;
}

// The rope runs in world space from the anchor to the tie point.
void DrawRope::DrawLine() {
  platform::LineRenderer* line = ropeLine.Get();
  const platform::GameObject* tie = othertransform.Get();
  if (!line || !tie) return;
  // Moves the towed object first, so the rope's end is read at its new place.
  if (auto* follow = tie->GetComponentInParent<FollowOtherTarget>()) follow->Follow();
  line->useWorldSpace = true;
  if (line->PositionCount() < 2) line->PositionCount(2);
  line->SetPosition(0, transform().Position());
  line->SetPosition(1, tie->transform().Position());
}

}  // namespace TeamplateGame
