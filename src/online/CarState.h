#pragma once
// A car's driving state as its owner streams it to the room 60 times a second: the driver
// inputs, gear, engine and lights, each wheel's camber, the tuning, and the pose. The order
// is the wire order and both sides keep it; position, rotation and velocity travel as one
// value each, so a car with n wheels sends 53 + n values. Everything read comes from another
// player: a state is used only after its length and every value have passed the checks here.
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/netview/ViewStream.h"

namespace platform {
class Rigidbody;
class Transform;
class VehicleController;
}  // namespace platform

namespace TeamplateGame {

struct CarPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct CarState {
  // Values other than the cambers: 16 before them, 37 after.
  static constexpr std::size_t kFixedValues = 53;
  // A received pose farther than this from the origin on any axis is off every map.
  static constexpr float kMapExtent = 10000.0f;
  // The most gears a gearbox may have.
  static constexpr std::int32_t kMaxGears = 10;

  float gas = 0, brake = 0, steer = 0, handbrake = 0, boost = 0, clutch = 0, idle = 0;
  std::int32_t gear = 0;
  std::int32_t direction = 1;
  bool changingGear = false;
  bool semiAutomaticGear = false;
  float fuel = 1;
  bool engineRunning = true;
  bool lowBeam = false;
  bool highBeam = false;
  std::int32_t indicators = 0;
  std::vector<float> cambers;
  bool torqueToExtraRearWheels = true;
  std::int32_t wheelType = 1;
  float biasedWheelTorque = 60;
  bool canGoReverseNow = true;
  float engineTorque = 0, brakeTorque = 0, minEngineRPM = 0, maxEngineRPM = 0, engineInertia = 0;
  bool revLimiter = true, exhaustFlame = true, clutchMarginAtFirstGear = true;
  float highSpeedSteerAngle = 0, highSpeedSteerAngleAtSpeed = 0, antiRollFront = 0, antiRollRear = 0,
        antiRollVertical = 0, maxSpeed = 0, engineHeat = 0, engineHeatRate = 0;
  std::int32_t totalGears = 6;
  float gearShiftingDelay = 0, gearShiftingThreshold = 0, clutchInertia = 0;
  bool neutralGear = false;
  float launched = 0;
  bool abs = true, tcs = true, esp = true, steeringHelper = true, tractionHelper = true,
       counterSteering = false, nitrous = false, turbo = false;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 velocity{0.0f};

  // The state of this car now: its controller's values, its transform's pose, its body's velocity.
  static CarState Capture(const platform::VehicleController& car, const platform::Transform& pose,
                          const platform::Rigidbody* body);
  // Writes every value but the pose into the controller (inputs within their ranges).
  void ApplyTo(platform::VehicleController& car) const;

  static std::size_t StreamLength(std::size_t wheels) { return kFixedValues + wheels; }
  // Writes this state in wire order, or reads it back; false when a read failed.
  bool Serialize(platform::netview::ViewStream& stream);
  // Reads a received state for a car with `wheels` wheels: the length first, then the values,
  // then the checks of Problem. Null (with the reason in `why`) when any fails.
  static std::optional<CarState> Read(platform::netview::ViewStream& stream, std::size_t wheels,
                                      std::string* why = nullptr);
  // Why a read state cannot be used (off the map, not a unit rotation, gears or tuning out of
  // range), or nullopt when it can.
  std::optional<std::string> Problem() const;
};

// Where a copy moves this physics step toward its owner's last state: the received position
// carried along the received velocity for the time since it arrived (at most kExtrapolation),
// blended by step × kBlend; a copy kJumpDistance or more away jumps to the received pose.
struct CarFollow {
  static constexpr float kBlend = 5.0f;
  static constexpr float kJumpDistance = 15.0f;
  static constexpr double kExtrapolation = 0.25;

  static CarPose Next(const CarPose& current, const CarState& received, double sinceUpdate, float step);
  // The same for any streamed pose with its velocity (the on-foot character's too).
  static CarPose Next(const CarPose& current, const CarPose& received, glm::vec3 velocity, double sinceUpdate,
                      float step, float jumpDistance = kJumpDistance);
};

}  // namespace TeamplateGame
