#pragma once
// What the engine-sound component needs from a vehicle each frame.

namespace platform {

struct VehicleSoundState {
  float rpm = 0.0f;     // engine revs
  float maxRpm = 7000.0f;
  float load = 0.0f;    // 0..1 throttle the engine is actually using
  int gear = 0;         // 0 first gear; -1 reverse
  float slip = 0.0f;    // 0..1 strongest tyre slip (squeal)
  bool shifting = false;
};

}  // namespace platform
