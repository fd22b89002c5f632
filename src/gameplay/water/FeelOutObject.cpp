/*
 * Answers a car entering the trigger by filtering for the local player's car, then a hold against
 * repeats, then the move to the reset point, the PutBack event and an analytics event carrying the
 * scene's name.
 */
#include "gameplay/water/FeelOutObject.h"

#include <string>

#include "foundation/GameConstant.h"
#include "gameplay/CarPlacement.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/PlayerOwnership.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "services/analytics/AnalyticsManager.h"

namespace TeamplateGame {

void FeelOutObject::OnTriggerEnter(platform::Collider& other) {
  platform::GameObject* car = GamePlayManager::PlayerCar();
  const platform::GameObject* target = transform.Get();
  const platform::Rigidbody* body = other.AttachedRigidbody();
  if (!car || !target || !body || &body->gameObject() != car || !IsMine(*car)) return;
  const double now = platform::Time::Now();
  // After a reset at 10.0 s, an entry at 10.4 is dropped and one at 11.0 passes.
  if (now - lastReset_ < kHold) return;  // the same entry seen by another of its colliders
  auto* placement = car->GetComponent<CarPlacement>();
  if (!placement) return;
  // Stamped only once a placement is found, so a car without one does not start the hold.
  lastReset_ = now;
  placement->ResetMoveCarCar(target->transform());
  PutBack.Invoke();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
    const platform::Scene* scene = platform::SceneManager::GetActiveScene();
    analytics->SendEvent(std::string(GameConstant::FeelOut_analaytics) + (scene ? scene->Name() : ""));
  }
}

}  // namespace TeamplateGame
