#pragma once
// The layer and node names of rope towing (content/layers.json and content/naming.json; a
// test holds them together).
namespace TeamplateGame::RopeNames {

// The layer of the tie points a rope can be tied to.
inline constexpr const char* kRopePlaceLayer = "RopePlace";
// The car's anchor, which looks straight ahead for a tie point.
inline constexpr const char* kRopeAnchor = "RopeAnchor";
// A towable's root is "Tow_{i}" (with the level's suffix); its tie point "TiePoint".
inline constexpr const char* kTowablePrefix = "Tow_";
inline constexpr const char* kTiePoint = "TiePoint";

}  // namespace TeamplateGame::RopeNames
