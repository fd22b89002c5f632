#pragma once
// The tags and layers the water features look for (content/layers.json and the map part of
// content/naming.json; a test holds them together).
namespace TeamplateGame::WaterNames {

// Carried by the trigger colliders of the water volumes a car drives into.
inline constexpr const char* kWaterTag = "Water";
// The layer of the water surfaces the sinking probes look up at.
inline constexpr const char* kWaterPlaneLayer = "WaterPlane";
// Carried by the body colliders of every car.
inline constexpr const char* kColliderCarTag = "ColliderCar";

}  // namespace TeamplateGame::WaterNames
