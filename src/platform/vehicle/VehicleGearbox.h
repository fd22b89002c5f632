#pragma once
// The gearbox: forward gears spread so the top one reaches the vehicle's maximum speed
// at the engine's maximum rpm, reverse, neutral, automatic or manual shifting, a
// shifting delay (torque is cut while a shift is in progress) and a shifting threshold.

#include <vector>

namespace platform {

class VehicleGearbox {
 public:
  int totalGears = 6;
  float gearShiftingDelay = 0.25f;      // s the clutch stays open during a shift
  float gearShiftingThreshold = 0.85f;  // upshift at this fraction of the maximum rpm
  bool automaticGear = true;
  bool canGoReverse = true;     // reverse allowed when the car stops with the brake held
  float clutchInertia = 0.25f;  // s: how fast the clutch closes after a shift

  // Gear ratios (engine turns per wheel turn) for a car of this top speed, rpm limit and
  // wheel radius. Gear i tops out at maxSpeed * ((i+1)/n)^0.6, the top gear at 110 %.
  void Configure(float maxSpeedKmh, float maxEngineRPM, float wheelRadius);
  int Gears() const { return static_cast<int>(ratios_.size()); }
  float Ratio(int gear) const;        // gear 0..n-1; reverse uses the first gear's ratio
  float TopSpeedKmh(int gear) const;  // speed at max rpm in that gear

  // Current gear 0..n-1 (first gear is 0), or reverse when Direction() is -1.
  int CurrentGear() const { return gear_; }
  int Direction() const { return direction_; }
  bool ChangingGear() const { return changing_; }
  bool Neutral() const { return neutral_; }
  void Neutral(bool value) { neutral_ = value; }
  // Overall ratio of the gear engaged now (negative in reverse, 0 in neutral or mid-shift).
  float EngagedRatio() const;
  // 0..1: how closed the clutch is (opens during a shift, closes over clutchInertia).
  float Clutch() const { return clutch_; }

  void ShiftUp();
  void ShiftDown();
  void ShiftToReverse();
  void ShiftTo(int gear);
  // Puts the box in this gear and direction at once (a remote car copying its owner).
  void Force(int gear, int direction);

  // One step of the automatic logic. engineRPM: the engine's revs; forwardSpeedKmh: signed
  // speed along the car; throttle and brake 0..1; grounded: the driven wheels touch ground.
  void Update(float dt, float engineRPM, float forwardSpeedKmh, float throttle, float brake,
              float maxEngineRPM);

 private:
  void Begin(int gear, int direction);

  std::vector<float> ratios_;
  std::vector<float> topSpeeds_;
  int gear_ = 0;
  int direction_ = 1;
  int pendingGear_ = 0;
  int pendingDirection_ = 1;
  bool changing_ = false;
  bool neutral_ = false;
  float shiftTimer_ = 0.0f;
  float clutch_ = 1.0f;
  float reverseHold_ = 0.0f;
};

}  // namespace platform
