#pragma once
// The node names of a map model that the level builders look up: the map part of
// content/naming.json, written once here (a test holds the two together).
namespace TeamplateGame::MapNodes {

inline constexpr const char* kLayoutsRoot = "LevelsActive";  // extras: levelTimes
inline constexpr int kLayoutCount = 10;
inline constexpr const char* kLayoutStart = "Start";
inline constexpr const char* kLayoutFinish = "EndPoint";
inline constexpr const char* kSpawnRoot = "CarReference";
inline constexpr const char* kWater = "Water";
inline constexpr const char* kRoute = "Route";
inline constexpr const char* kDeepWaterRoute = "DeepWater";
// Not in the naming table's map part: the light the map's sky is lit by (glTF leaves it empty).
inline constexpr const char* kSun = "Sun";
// Extras keys.
inline constexpr const char* kLevelTimes = "levelTimes";

}  // namespace TeamplateGame::MapNodes
