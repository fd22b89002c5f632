#pragma once
// The node names of a car model that the car builders look up: the car part of
// content/naming.json, written once here (a test holds the two together).
#include <array>

namespace TeamplateGame::CarNodes {

// Wheel order everywhere: front left, front right, rear left, rear right.
inline constexpr std::array<const char*, 4> kWheelSuffixes = {"FL", "FR", "RL", "RR"};
// The visible wheels, which the wheel poses take over so they spin and steer.
inline constexpr std::array<const char*, 4> kWheels = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
// Modelled with a negative x scale; it keeps it when posed.
inline constexpr const char* kMirroredWheel = "Wheel_RR";
// Where the model puts each wheel collider (extras: radius, suspension).
inline constexpr std::array<const char*, 4> kWheelColliders = {"WheelCollider_FL", "WheelCollider_FR",
                                                               "WheelCollider_RL", "WheelCollider_RR"};
// The parent of the body's colliders.
inline constexpr const char* kColliderRoot = "Colliders";
inline constexpr const char* kWaterSensor = "WaterSensor";

}  // namespace TeamplateGame::CarNodes
