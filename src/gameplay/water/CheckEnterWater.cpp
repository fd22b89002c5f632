#include "gameplay/water/CheckEnterWater.h"

#include <algorithm>

#include "gameplay/PlayerOwnership.h"
#include "gameplay/water/WaterNames.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace TeamplateGame {

using platform::Collider;

bool CheckEnterWater::Counts(const Collider& other) const {
  return other.gameObject().CompareTag(WaterNames::kWaterTag) && IsMine(gameObject());
}

void CheckEnterWater::OnTriggerEnter(Collider& other) {
  if (!Counts(other)) return;
  const auto free =
      std::find_if(overlapping_.begin(), overlapping_.end(), [](const Contact& c) { return !c.used; });
  if (free != overlapping_.end()) *free = {&other, true};
  if (++count_ > 1 || isEnteredWater) return;
  isEnteredWater = true;
  EnterWater.Invoke();
}

void CheckEnterWater::OnTriggerStay(Collider& other) {
  if (!Counts(other)) return;
  // Once per step, however many volumes overlap.
  const int64_t step = platform::Service<platform::PhysicsWorld>().StepCount();
  if (step == lastStayStep_) return;
  lastStayStep_ = step;
  StayInWater.Invoke();
}

void CheckEnterWater::OnTriggerExit(Collider& other) {
  if (!Counts(other) || count_ == 0) return;
  const auto tracked = std::find_if(overlapping_.begin(), overlapping_.end(),
                                    [&other](const Contact& c) { return c.used && c.collider == &other; });
  if (tracked != overlapping_.end()) *tracked = {};
  if (--count_ == 0) Leave();
}

// The physics world forgets a collider that goes away mid-overlap without an exit: a volume
// that is destroyed or switched off must not leave the car wet for good.
void CheckEnterWater::FixedUpdate() {
  if (count_ > 0) DropVanished();
}

void CheckEnterWater::DropVanished() {
  int vanished = 0;
  for (Contact& c : overlapping_) {
    if (!c.used) continue;
    const Collider* collider = c.collider.Get();
    if (!collider || !collider->IsActiveAndEnabled()) {
      c = {};
      ++vanished;
    }
  }
  if (vanished == 0) return;
  count_ = std::max(0, count_ - vanished);
  if (count_ == 0) Leave();
}

// The sensor going away (the car hidden or destroyed) is leaving: the exit handlers undo
// what the entry did.
void CheckEnterWater::OnDisable() {
  overlapping_.fill({});
  count_ = 0;
  Leave();
}

void CheckEnterWater::Leave() {
  if (!isEnteredWater) return;
  isEnteredWater = false;
  ExitWater.Invoke();
}

}  // namespace TeamplateGame
