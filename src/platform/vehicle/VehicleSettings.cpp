/*
 * Builds the three stock driving presets and guards which one is selected, counting each accepted
 * selection in a revision number.
 */
#include "platform/vehicle/VehicleSettings.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace platform {

VehicleSettings::VehicleSettings() {
  VehicleBehavior grip;
  grip.behaviorName = "Grip";
  VehicleBehavior drift;
  drift.behaviorName = "Drift";
  drift.ESP = false;
  drift.TCS = false;
  drift.steeringHelper = false;
  drift.counterSteering = true;
  drift.sidewaysStiffness = 0.7f;
  drift.highSpeedSteerAngle = 25.0f;
  VehicleBehavior sim;
  sim.behaviorName = "Simulator";
  sim.steeringHelper = false;
  sim.tractionHelper = false;
  behaviorTypes = {grip, drift, sim};
}

// Selecting the current preset again still raises the revision; a refused index leaves it alone.
bool VehicleSettings::SelectBehavior(int index) {
  if (index < 0 || index >= static_cast<int>(behaviorTypes.size())) {
    Log::Warning("VehicleSettings: no behaviour preset {} (there are {}); kept {}", index,
                 behaviorTypes.size(), behaviorSelectedIndex);
    return false;
  }
  behaviorSelectedIndex = index;
  ++revision_;
  return true;
}

const VehicleBehavior* VehicleSettings::SelectedBehavior() const {
  if (behaviorTypes.empty()) return nullptr;
  // The index is a public field, so it is clamped here as well. The pointer refers into
  // behaviorTypes and dangles once that vector reallocates.
  return &behaviorTypes[std::clamp(behaviorSelectedIndex, 0, int(behaviorTypes.size()) - 1)];
}

}  // namespace platform
