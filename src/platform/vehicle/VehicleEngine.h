#pragma once
// The engine of a vehicle: a torque curve between idle and maximum speed, engine
// inertia (how fast the revs follow), a rev limiter, heat, a turbo and nitrous.
// A plain model: the controller tells it what the clutch side asks and reads torque.

namespace platform {

class VehicleEngine {
 public:
  float minEngineRPM = 800.0f;
  float maxEngineRPM = 7000.0f;
  float engineTorque = 300.0f;  // N m at the curve's peak
  float engineInertia = 0.15f;  // s: time constant of the revs following their target
  bool revLimiter = true;
  float engineHeatRate = 1.0f;  // how fast the heat follows the load
  bool useTurbo = false;
  bool useNOS = false;
  float turboTorqueGain = 0.3f;  // extra torque at full turbo pressure
  float nosTorqueGain = 0.6f;    // extra torque while nitrous flows
  float nosCapacity = 5.0f;      // s of nitrous in a full bottle
  float nosRefillRate = 0.2f;    // s of nitrous regained per second unused

  // Normalized torque curve (0..1) at this rpm.
  float CurveAt(float rpm) const;
  // Torque available at this rpm and throttle, before rev limiter and boosts.
  float TorqueAt(float rpm, float throttle) const;

  // One step. engagedRPM: the rpm the wheels force through a closed clutch, or a
  // negative value when the clutch is open (neutral, shifting). boost: nitrous input 0..1.
  void Update(float dt, float throttle, float engagedRPM, float boost);

  float RPM() const { return rpm_; }
  void RPM(float rpm) { rpm_ = rpm; }
  // Torque the engine delivers after this step's update (rev limiter, turbo and nitrous applied).
  float OutputTorque() const { return outputTorque_; }
  bool RevLimiterActive() const { return limiting_; }
  float EngineHeat() const { return heat_; }  // 0..100
  void EngineHeat(float heat) { heat_ = heat; }
  float TurboPressure() const { return turbo_; }  // 0..1
  bool NOSActive() const { return nosActive_; }
  float NOSLeft() const { return nosLeft_; }  // s
  float Load() const { return load_; }        // 0..1, throttle actually used

 private:
  float rpm_ = 800.0f;
  float outputTorque_ = 0.0f;
  bool limiting_ = false;
  float heat_ = 15.0f;
  float turbo_ = 0.0f;
  bool nosActive_ = false;
  float nosLeft_ = 5.0f;
  float load_ = 0.0f;
};

}  // namespace platform
