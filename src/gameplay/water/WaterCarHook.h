#pragma once
// Puts the water and rope parts on every car the "Cars/" templates build (the car spawn hook
// "water"): WaterDressing::DressCar and RopeDressing::DressAnchor, and the local player's
// anchor becomes CarDataManager's currentDrawRope.
namespace TeamplateGame {

void RegisterWaterCarHook();

}  // namespace TeamplateGame
