/*
 * Gives a car passed to the "levels" hook the reset and smoke-tint components it lacks; the checks
 * before adding mean that a car that already carries them, or is hooked twice, gets no duplicates.
 */
#include "gameplay/LevelsCarHook.h"

#include "cars/CarSpawnHooks.h"
#include "gameplay/CarPlacement.h"
#include "gameplay/controls/WheelAsphaltSmokeInit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/WheelSmoke.h"

namespace TeamplateGame {

void RegisterLevelsCarHook() {
  platform::Service<CarSpawnHooks>().Register("levels", [](platform::GameObject& car, int) {
    if (!car.GetComponent<CarPlacement>()) car.AddComponent<CarPlacement>();
    for (platform::WheelSmoke* smoke : car.GetComponentsInChildren<platform::WheelSmoke>(true))
      if (!smoke->gameObject().GetComponent<WheelAsphaltSmokeInit>())
        smoke->gameObject().AddComponent<WheelAsphaltSmokeInit>();
  });
}

}  // namespace TeamplateGame
