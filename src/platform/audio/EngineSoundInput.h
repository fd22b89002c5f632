#pragma once
// What the engine and tyre sounds follow: the vehicle controller keeps one up to date
// (VehicleController::SoundState) and an EngineSound following it reads it each frame.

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
