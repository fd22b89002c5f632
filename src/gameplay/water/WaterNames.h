#pragma once
// The tags, layers and node names the water features look for (content/layers.json and
// content/naming.json; a test holds them together).
namespace TeamplateGame::WaterNames {

// Carried by the trigger colliders of the water volumes a car drives into.
inline constexpr const char* kWaterTag = "Water";
// The layer of the water surfaces the sinking probes look up at.
inline constexpr const char* kWaterPlaneLayer = "WaterPlane";
// Carried by the body colliders of every car.
inline constexpr const char* kColliderCarTag = "ColliderCar";

// Car nodes.
inline constexpr const char* kWaterSensor = "WaterSensor";
inline constexpr const char* kSinkProbe = "SinkProbe";
inline constexpr const char* kWaterWake = "WaterWake";

// Map nodes: "Current_{i}" and "PushZone_{i}", each with the level's suffix.
inline constexpr const char* kCurrentPrefix = "Current_";
inline constexpr const char* kPushZonePrefix = "PushZone_";
// The map's water: the surface and the volumes under it, raised together.
inline constexpr const char* kWater = "Water";
// The parent of the out-of-bounds triggers.
inline constexpr const char* kOutOfBounds = "OutOfBounds";

}  // namespace TeamplateGame::WaterNames
