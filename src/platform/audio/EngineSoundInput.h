#pragma once
// What the engine and tyre sounds follow, published by a vehicle each frame.
// Field for field the vehicle controller's sound state, so wiring the two is a plain copy.

namespace platform {

struct EngineSoundInput {
  float rpm = 0.0f;        // engine revolutions per minute
  float maxRpm = 7000.0f;  // the rev limit
  float load = 0.0f;       // 0..1 of the torque the engine is asked for
  int gear = 0;            // 0 first gear; -1 reverse
  float slip = 0.0f;       // 0..1 strongest tyre slip (squeal above about 0.2)
  bool shifting = false;   // clutch open during a gear change
};

}  // namespace platform
