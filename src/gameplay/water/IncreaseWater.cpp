/*
 * Start works out the level's place in the list and launches Rise, a coroutine that lifts the
 * water node and the gauge together until isIncreaseWater is cleared.
 */
#include "gameplay/water/IncreaseWater.h"

#include "gameplay/levels/LevelDataManager.h"
#include "platform/base/Log.h"
#include "platform/core/Transform.h"

namespace TeamplateGame {

void IncreaseWater::Start() {
  if (WaterSlider) {
    WaterSlider->MinValue(0.0f);
    WaterSlider->MaxValue(1.0f);
  }
  startTime = 0.0f;
  isIncreaseWater = true;
  waitTime = 0.5f;
  StartCoroutine(Rise());
  if (const LevelDataManager* levels = LevelDataManager::Instance()) levelIndex_ = levels->CurrentLevelIndex;
  // Level index 23 reads entry 3. Rise reads this only after its first wait.
  index = levelIndex_ % 10;
}

platform::Routine IncreaseWater::Rise() {
  co_await platform::WaitSeconds{startTime};
  // A map with no entry for this level keeps its water where it is rather than reading past the list.
  if (index < 0 || index >= int(valueIncrease.size())) {
    platform::Log::Error("IncreaseWater: no rise for level place {} ({} entries); the water stays still",
                         index, valueIncrease.size());
    co_return;
  }
  // Once the flag is seen cleared the coroutine ends; setting the flag again does not bring it
  // back.
  while (isIncreaseWater) {
    const float rise = valueIncrease[index];
    transform().Position(transform().Position() + glm::vec3(0.0f, rise, 0.0f));
    if (platform::ui::Slider* gauge = WaterSlider.Get()) {
      // Compared before and after the step, so Full goes out on the crossing, as from 0.95 by 0.1,
      // and not on later steps.
      const bool wasFull = gauge->Value() >= gauge->MaxValue();
      gauge->Value(gauge->Value() + rise);
      if (!wasFull && gauge->Value() >= gauge->MaxValue()) Full.Invoke();
    }
    co_await platform::WaitSeconds{waitTime};
  }
}

}  // namespace TeamplateGame
