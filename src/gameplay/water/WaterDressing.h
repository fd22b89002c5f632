#pragma once
// What the level builders and the car templates call to give the map's and the car's water
// nodes their components. Node names come from WaterNames.h. Each
// returns how many nodes it dressed (or the component it added), so a builder can log a map
// that lacks them.
#include <string_view>

namespace platform {
class GameObject;
namespace ui {
class Slider;
}
}  // namespace platform

namespace TeamplateGame {

class IncreaseWater;

namespace WaterDressing {

// The map's Water node rises with IncreaseWater, its steps from the node's "valueIncrease"
// extra, for the level at `levelIndex`, shown on `gauge` (may be null).
IncreaseWater* DressWater(platform::GameObject& water, int levelIndex, platform::ui::Slider* gauge);
// Every "Current_*" node below `root` pushes cars with its "force" extra (world space).
int DressCurrents(platform::GameObject& root);
// Every "PushZone_*" node below `root` pushes bodies along the world's forward, as hard as its
// "force" extra is long.
int DressPushZones(platform::GameObject& root);
// The children of the map's "OutOfBounds" node put the player's car back on the node their
// "reset" extra names (the map's ResetPoint). Returns how many triggers were dressed.
int DressOutOfBounds(platform::GameObject& map);
// The car's water parts: CheckEnterWater on WaterSensor (a trigger box if the node has no
// collider), SinkingCar on SinkProbe, the wake on WaterWake, and EffectCarInWater on the car.
// Missing nodes are skipped; returns how many of the three nodes were there.
int DressCar(platform::GameObject& car);

}  // namespace WaterDressing
}  // namespace TeamplateGame
