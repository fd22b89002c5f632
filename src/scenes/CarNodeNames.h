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

// Painted at material slot kPaintSlot, in the order the paint operations use: body, doors, hood,
// roof, trunk, front bumper, back bumper.
inline constexpr std::array<const char*, 7> kPaintParts = {"Body",  "Doors",       "Hood",      "Roof",
                                                           "Trunk", "BumperFront", "BumperBack"};
inline constexpr int kPaintSlot = 0;
inline constexpr std::array<const char*, 1> kGlass = {"Glass"};
inline constexpr const char* kLodSuffix = "_LOD1";
inline constexpr const char* kProjector = "HeadLightsProjector";
inline constexpr std::array<const char*, 2> kLowBeams = {"LowBeam_L", "LowBeam_R"};
inline constexpr std::array<const char*, 2> kHighBeams = {"HighBeam_L", "HighBeam_R"};
// Lamp meshes carry a `lamp` extra with one of these roles.
inline constexpr std::array<const char*, 6> kLampRoles = {"head",           "high",  "indicatorLeft",
                                                          "indicatorRight", "brake", "reverse"};
inline constexpr std::array<const char*, 4> kTires = {"Tire_FL", "Tire_FR", "Tire_RL", "Tire_RR"};
inline constexpr const char* kTireShapeKey = "Profile";
inline constexpr std::array<const char*, 4> kRimHolders = {"Rims_FL", "Rims_FR", "Rims_RL", "Rims_RR"};
inline constexpr std::array<const char*, 4> kBrakeDiscs = {"BrakeDisc_FL", "BrakeDisc_FR", "BrakeDisc_RL",
                                                           "BrakeDisc_RR"};
// Rear pair first, then the front pair.
inline constexpr std::array<const char*, 4> kCalipers = {"Caliper_RL", "Caliper_RR", "Caliper_FL",
                                                         "Caliper_FR"};
inline constexpr const char* kTextRoot = "TextPlaces";
// By text place: 0 front glass, 1 back glass, 2 hood, 3 roof, 4 trunk, 5 right door, 6 left door.
inline constexpr std::array<const char*, 7> kTextPlaces = {
    "Text_FrontGlass", "Text_BackGlass", "Text_Hood",    "Text_Roof",
    "Text_Trunk",      "Text_RightDoor", "Text_LeftDoor"};
inline constexpr std::array<const char*, 4> kSmoke = {"Smoke_FL", "Smoke_FR", "Smoke_RL", "Smoke_RR"};
inline constexpr std::array<const char*, 2> kExhausts = {"Exhaust_L", "Exhaust_R"};
inline constexpr const char* kGetOut = "GetOut";

}  // namespace TeamplateGame::CarNodes
