/*
 * Dresses a spawned car in a fixed order: water parts, then the rope anchor, then the record of
 * the local player's rope.
 */
#include "gameplay/water/WaterCarHook.h"

#include "cars/CarDataManager.h"
#include "cars/CarSpawnHooks.h"
#include "gameplay/PlayerOwnership.h"
#include "gameplay/rope/DrawRope.h"
#include "gameplay/rope/RopeDressing.h"
#include "gameplay/water/WaterDressing.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace TeamplateGame {

void RegisterWaterCarHook() {
  platform::Service<CarSpawnHooks>().Register("water", [](platform::GameObject& car, int) {
    WaterDressing::DressCar(car);
    // When this returns false the hook stops and currentDrawRope keeps its earlier value.
    if (!RopeDressing::DressAnchor(car)) return;
    CarDataManager* cars = CarDataManager::Instance();
    if (cars && IsMine(car)) cars->currentDrawRope = car.GetComponentInChildren<DrawRope>(true);
  });
}

}  // namespace TeamplateGame
