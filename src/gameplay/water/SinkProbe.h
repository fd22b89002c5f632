#pragma once
// What the sinking probes share: one ray up from the probe, and the size of a counter step.
//
// The counters run over SinkingValue (800) frames of the reference rate, but advance by the
// scaled frame time: a car sinks after 800/60 s of game time whatever the frame rate, and a
// paused game counts nothing.
#include "platform/core/Transform.h"

namespace TeamplateGame::SinkProbe {

inline constexpr float kReach = 20.0f;                 // units, along the probe's up axis
inline constexpr float kSinkingReferenceRate = 60.0f;  // counter units per second of game time

enum class Sight { Water, Other, Nothing };

// Water when the probe is under a water volume's surface; otherwise the nearest hit of a ray
// from the probe along its own up axis, on the default ray layers: the water surface (an
// object on `waterLayer`), something else, or nothing within reach.
Sight LookUp(const platform::Transform& probe, int waterLayer);

// This frame's counter step at `referenceRate` units per second of game time.
float Step(float referenceRate);

// The layer number of "WaterPlane" (-1 until the game registered it).
int WaterPlaneLayer();

}  // namespace TeamplateGame::SinkProbe
