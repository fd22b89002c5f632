#pragma once
// How much water a car takes: its tolerance is the height of its sinking probe above the
// ground it stands on at rest (about 1.4 m for the coupe, 2.1 m for the van; wheel size and
// travel change it). Deeper than that, the probe is under the surface and the car starts to
// sink, which takes SinkingValue counts (800/60 s of game time).
#include <optional>

namespace platform {
class GameObject;
}

namespace TeamplateGame::WaterTolerance {

// Seconds of game time a car lasts with its probe under water.
float SecondsUnderWater();
// The car's tolerance now: its probe's height above the ground under it. None without a probe
// or while no wheel touches the ground. Read from a car at rest (the garage preview, a car
// settled at its spawn) it is the car's tolerance.
std::optional<float> Measure(const platform::GameObject& car);
// The depth of water at the car: the surface over it minus the ground under it (0 when dry).
float DepthAt(const platform::GameObject& car);

}  // namespace TeamplateGame::WaterTolerance
