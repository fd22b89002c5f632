// Frame time of the current engine.
#pragma once

#include <cstdint>

namespace platform {

class Time {
 public:
  // Scaled seconds of this frame; inside FixedUpdate, the fixed step.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static void FixedDeltaTime(float seconds);
  static float TimeScale();
  // 0 pauses scaled time (fixed steps and scaled waits hold); negative values become 0.
  static void TimeScale(float scale);
  // Frames begun so far (1 during the first frame).
  static int64_t FrameCount();
  // Scaled seconds since the engine started.
  static double Now();
  // Unscaled seconds since the engine started, summed from frame deltas.
  static double UnscaledNow();
  // Real seconds since the engine started, read from the engine's clock.
  static double RealtimeSinceStartup();
};

}  // namespace platform
