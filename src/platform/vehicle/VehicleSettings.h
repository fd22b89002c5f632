#pragma once
// Settings shared by every vehicle controller (a per-engine service): the driving
// behaviour presets (preset 0 first) and the names of the input axes the driving
// controls read.
#include <string>
#include <vector>

namespace platform {

struct VehicleBehavior {
  std::string behaviorName;
  bool ABS = true;
  bool TCS = true;
  bool ESP = true;
  bool steeringHelper = true;
  bool tractionHelper = true;
  bool counterSteering = false;
  float steerHelperLinearVelStrength = 0.1f;
  float steerHelperAngularVelStrength = 0.1f;
  float tractionHelperStrength = 0.1f;
  float counterSteeringFactor = 0.5f;
  float highSpeedSteerAngle = 12.0f;
  float highSpeedSteerAngleAtSpeed = 120.0f;
  float antiRollFrontHorizontal = 3000.0f;
  float antiRollRearHorizontal = 3000.0f;
  float forwardStiffness = 1.0f;   // multiplies the tyres' forward friction curve
  float sidewaysStiffness = 1.0f;  // multiplies the sideways one
  float angularDrag = 0.1f;
};

class VehicleSettings {
 public:
  VehicleSettings();

  std::vector<VehicleBehavior> behaviorTypes;  // preset 0 first
  int behaviorSelectedIndex = 0;
  bool overrideBehavior = false;  // true: controllers keep their own tuning
  std::string verticalInput = "Vertical";
  std::string horizontalInput = "Horizontal";

  // Selects preset `index`; controllers pick it up at their next step (or at once through
  // VehicleController::AdoptBehavior). An index outside the list is refused: false, logged,
  // the selection kept.
  bool SelectBehavior(int index);
  const VehicleBehavior* SelectedBehavior() const;
  int Revision() const { return revision_; }

 private:
  int revision_ = 0;
};

}  // namespace platform
