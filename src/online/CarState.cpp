/*
 * Turns a car's live controller, pose and body into a flat list of values for the network, and
 * turns a received list back into a state a copy can drive from. On the sending side Capture fills
 * the struct and Serialize writes it; on the receiving side Read checks the length, runs the same
 * Serialize, then applies Problem before handing the state out. ApplyTo writes the driving values
 * into the copy's controller, while CarFollow::Next works out the pose separately. Nothing is
 * shared between calls: each function works only on its arguments and the state itself.
 */
#include "online/CarState.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/norm.hpp>

#include "cars/CarValueLimits.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleWheel.h"

namespace TeamplateGame {

namespace {

// Both ends are included. A NaN fails both comparisons, so the float form reports it as out of
// range.
bool InRange(float value, float lo, float hi) { return value >= lo && value <= hi; }
bool InRange(std::int32_t value, std::int32_t lo, std::int32_t hi) { return value >= lo && value <= hi; }

}  // namespace

// Cambers are stored in the order AllWheels returns them, and ApplyTo pairs them by index, so both
// cars need the same wheel order. Without a body the velocity keeps its default of zero, and a
// follower then gets no extrapolation.
CarState CarState::Capture(const platform::VehicleController& car, const platform::Transform& pose,
                           const platform::Rigidbody* body) {
  CarState s;
  s.gas = car.gasInput;
  s.brake = car.brakeInput;
  s.steer = car.steerInput;
  s.handbrake = car.handbrakeInput;
  s.boost = car.boostInput;
  s.clutch = car.clutchInput;
  s.idle = car.idleInput;
  s.gear = car.CurrentGear();
  s.direction = car.Direction();
  s.changingGear = car.ChangingGear();
  s.semiAutomaticGear = car.semiAutomaticGear;
  s.fuel = car.fuelInput;
  s.engineRunning = car.engineRunning;
  s.lowBeam = car.lowBeamHeadLightsOn;
  s.highBeam = car.highBeamHeadLightsOn;
  s.indicators = static_cast<std::int32_t>(car.indicatorsOn);
  for (const platform::VehicleWheel* wheel : car.AllWheels()) s.cambers.push_back(wheel->camber);
  s.torqueToExtraRearWheels = car.applyEngineTorqueToExtraRearWheelColliders;
  s.wheelType = static_cast<std::int32_t>(car.wheelTypeChoise);
  s.biasedWheelTorque = car.biasedWheelTorque;
  s.canGoReverseNow = car.canGoReverseNow;
  s.engineTorque = car.maxEngineTorque;
  s.brakeTorque = car.brakeTorque;
  s.minEngineRPM = car.minEngineRPM;
  s.maxEngineRPM = car.maxEngineRPM;
  s.engineInertia = car.engineInertia;
  s.revLimiter = car.useRevLimiter;
  s.exhaustFlame = car.useExhaustFlame;
  s.clutchMarginAtFirstGear = car.useClutchMarginAtFirstGear;
  s.highSpeedSteerAngle = car.highspeedsteerAngle;
  s.highSpeedSteerAngleAtSpeed = car.highspeedsteerAngleAtspeed;
  s.antiRollFront = car.antiRollFrontHorizontal;
  s.antiRollRear = car.antiRollRearHorizontal;
  s.antiRollVertical = car.antiRollVertical;
  s.maxSpeed = car.maxspeed;
  s.engineHeat = car.EngineHeat();
  s.engineHeatRate = car.engineHeatRate;
  s.totalGears = car.totalGears;
  s.gearShiftingDelay = car.gearShiftingDelay;
  s.gearShiftingThreshold = car.gearShiftingThreshold;
  s.clutchInertia = car.clutchInertia;
  s.neutralGear = car.NGear();
  s.launched = car.launched;
  s.abs = car.ABS;
  s.tcs = car.TCS;
  s.esp = car.ESP;
  s.steeringHelper = car.steeringHelper;
  s.tractionHelper = car.tractionHelper;
  s.counterSteering = car.counterSteering;
  s.nitrous = car.useNOS;
  s.turbo = car.useTurbo;
  s.position = pose.Position();
  s.rotation = pose.Rotation();
  if (body != nullptr) s.velocity = body->Velocity();
  return s;
}

// Position, rotation and velocity are left out on purpose, because CarFollow moves the copy toward
// them gradually. The casts to enum types below rely on Problem having already limited indicators
// and wheelType to their choices, so a state from the network must come through Read first.
void CarState::ApplyTo(platform::VehicleController& car) const {
  // A copy drives from these inputs; each stays within the range the controller works in.
  car.gasInput = std::clamp(gas, 0.0f, 1.0f);
  car.brakeInput = std::clamp(brake, 0.0f, 1.0f);
  car.steerInput = std::clamp(steer, -1.0f, 1.0f);
  car.handbrakeInput = std::clamp(handbrake, 0.0f, 1.0f);
  car.boostInput = std::clamp(boost, 0.0f, 1.0f);
  car.clutchInput = std::clamp(clutch, 0.0f, 1.0f);
  car.idleInput = std::clamp(idle, 0.0f, 1.0f);
  car.totalGears = totalGears;
  // The gear count is written just before this, so the controller already holds the count that
  // Problem checked the gear against. SetGear is called only on a difference, since the same state
  // may be applied on many steps between two updates.
  if (car.CurrentGear() != gear || car.Direction() != direction) car.SetGear(gear, direction);
  // Starts a shift only when the copy is not already in one, so applying the same state again does
  // not start it twice.
  if (changingGear && !car.ChangingGear()) car.ChangingGear(true);
  car.semiAutomaticGear = semiAutomaticGear;
  car.fuelInput = std::clamp(fuel, 0.0f, 1.0f);
  car.engineRunning = engineRunning;
  car.lowBeamHeadLightsOn = lowBeam;
  car.highBeamHeadLightsOn = highBeam;
  car.indicatorsOn = static_cast<platform::IndicatorsOn>(indicators);
  const std::vector<platform::VehicleWheel*> wheels = car.AllWheels();
  // Stops at the shorter of the two lists, so a state with fewer cambers than the car has wheels
  // leaves the remaining wheels as they were.
  for (std::size_t i = 0; i < wheels.size() && i < cambers.size(); ++i) wheels[i]->camber = cambers[i];
  car.applyEngineTorqueToExtraRearWheelColliders = torqueToExtraRearWheels;
  car.wheelTypeChoise = static_cast<platform::WheelType>(wheelType);
  car.biasedWheelTorque = biasedWheelTorque;
  car.canGoReverseNow = canGoReverseNow;
  car.maxEngineTorque = engineTorque;
  car.brakeTorque = brakeTorque;
  car.minEngineRPM = minEngineRPM;
  car.maxEngineRPM = maxEngineRPM;
  car.engineInertia = engineInertia;
  car.useRevLimiter = revLimiter;
  car.useExhaustFlame = exhaustFlame;
  car.useClutchMarginAtFirstGear = clutchMarginAtFirstGear;
  car.highspeedsteerAngle = highSpeedSteerAngle;
  car.highspeedsteerAngleAtspeed = highSpeedSteerAngleAtSpeed;
  car.antiRollFrontHorizontal = antiRollFront;
  car.antiRollRearHorizontal = antiRollRear;
  car.antiRollVertical = antiRollVertical;
  car.maxspeed = maxSpeed;
  car.EngineHeat(engineHeat);
  car.engineHeatRate = engineHeatRate;
  car.gearShiftingDelay = gearShiftingDelay;
  car.gearShiftingThreshold = gearShiftingThreshold;
  car.clutchInertia = clutchInertia;
  if (car.NGear() != neutralGear) car.NGear(neutralGear);
  car.launched = launched;
  car.ABS = abs;
  car.TCS = tcs;
  car.ESP = esp;
  car.steeringHelper = steeringHelper;
  car.tractionHelper = tractionHelper;
  car.counterSteering = counterSteering;
  car.useNOS = nitrous;
  car.useTurbo = turbo;
}

// One function serves both directions, so the order written and the order read cannot drift apart.
// A new field has to be added here and counted in kFixedValues, or Read refuses every state.
// Failure is looked at once, at the end, so after a false result the fields may be partly filled
// and must not be used.
bool CarState::Serialize(platform::netview::ViewStream& s) {
  for (float* f : {&gas, &brake, &steer, &handbrake, &boost, &clutch, &idle}) s.Serialize(*f);
  s.Serialize(gear);
  s.Serialize(direction);
  s.Serialize(changingGear);
  s.Serialize(semiAutomaticGear);
  s.Serialize(fuel);
  s.Serialize(engineRunning);
  s.Serialize(lowBeam);
  s.Serialize(highBeam);
  s.Serialize(indicators);
  // The number of cambers is not sent. When reading, the vector must already have one entry per
  // wheel, otherwise every later value is taken from the wrong place.
  for (float& camber : cambers) s.Serialize(camber);
  s.Serialize(torqueToExtraRearWheels);
  s.Serialize(wheelType);
  s.Serialize(biasedWheelTorque);
  s.Serialize(canGoReverseNow);
  for (float* f : {&engineTorque, &brakeTorque, &minEngineRPM, &maxEngineRPM, &engineInertia})
    s.Serialize(*f);
  for (bool* b : {&revLimiter, &exhaustFlame, &clutchMarginAtFirstGear}) s.Serialize(*b);
  for (float* f : {&highSpeedSteerAngle, &highSpeedSteerAngleAtSpeed, &antiRollFront, &antiRollRear,
                   &antiRollVertical, &maxSpeed, &engineHeat, &engineHeatRate})
    s.Serialize(*f);
  s.Serialize(totalGears);
  for (float* f : {&gearShiftingDelay, &gearShiftingThreshold, &clutchInertia}) s.Serialize(*f);
  s.Serialize(neutralGear);
  s.Serialize(launched);
  for (bool* b : {&abs, &tcs, &esp, &steeringHelper, &tractionHelper, &counterSteering, &nitrous, &turbo})
    s.Serialize(*b);
  s.Serialize(position);
  s.Serialize(rotation);
  s.Serialize(velocity);
  return !s.Failed();
}

// The wheel count comes from the caller's own car, never from the stream, so the sender cannot
// choose how much is allocated here.
std::optional<CarState> CarState::Read(platform::netview::ViewStream& stream, std::size_t wheels,
                                       std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<CarState> {
    if (why != nullptr) *why = std::move(reason);
    return std::nullopt;
  };
  // The length must match exactly, so extra values are refused as well as missing ones. A car with
  // four wheels needs 53 + 4 = 57 values.
  if (stream.Remaining() != StreamLength(wheels))
    return fail("expected " + std::to_string(StreamLength(wheels)) + " values for " + std::to_string(wheels) +
                " wheels, got " + std::to_string(stream.Remaining()));
  CarState state;
  state.cambers.assign(wheels, 0.0f);
  if (!state.Serialize(stream)) return fail("a value is missing, of another type or not a finite number");
  if (std::optional<std::string> problem = state.Problem()) return fail(*problem);
  return state;
}

// Returns the first problem found, so the order of the tests decides which reason is reported. The
// driver inputs are not tested here because ApplyTo clamps them instead of dropping the whole
// state.
std::optional<std::string> CarState::Problem() const {
  namespace limits = CarValueLimits;
  // Each axis is measured separately, so the allowed space is a cube reaching kMapExtent from the
  // origin both ways, not a sphere.
  const glm::vec3 far = glm::abs(position);
  if (std::max({far.x, far.y, far.z}) > kMapExtent) return "position off the map";
  // The small tolerance allows for float rounding in a normalized quaternion; a length of 1.0005
  // passes and 1.01 does not.
  if (std::abs(glm::length(rotation) - 1.0f) > 1e-3f) return "rotation is not a unit quaternion";
  // The count is tested before the gear because the gear's upper bound depends on it. With 6 gears
  // the valid indices are 0 to 5, and gear 6 is refused.
  if (!InRange(totalGears, 1, kMaxGears)) return "number of gears outside 1-" + std::to_string(kMaxGears);
  if (!InRange(gear, 0, totalGears - 1) || (direction != 1 && direction != -1))
    return "gear outside the gearbox";
  if (!InRange(indicators, 0, 3) ||
      !InRange(wheelType, limits::kDrivetrainMode.min, limits::kDrivetrainMode.max))
    return "indicators or drive-train outside their choices";
  // The upper bounds come from the shared limits, but the lower bound is zero instead of the
  // limits' own minimum.
  if (!InRange(engineTorque, 0.0f, float(limits::kMaxTorque.max)) ||
      !InRange(brakeTorque, 0.0f, float(limits::kMaxBrake.max)))
    return "torque outside the garage's range";
  if (!InRange(maxSpeed, 0.0f, float(limits::kMaxSpeed.max)) || minEngineRPM < 0.0f ||
      maxEngineRPM < minEngineRPM)
    return "speed outside the garage's range";
  return std::nullopt;
}

CarPose CarFollow::Next(const CarPose& current, const CarState& received, double sinceUpdate, float step) {
  return Next(current, {received.position, received.rotation}, received.velocity, sinceUpdate, step);
}

// A blend factor of step × kBlend closes part of the gap on each step. For example, with the copy
// at x = 8, the received x = 10, a velocity of 20 and 0.1 s since the update, the projected x is
// 12; a step of 0.02 s gives t = 0.1, so the copy moves to 8.4.
CarPose CarFollow::Next(const CarPose& current, const CarPose& received, glm::vec3 velocity,
                        double sinceUpdate, float step, float jumpDistance) {
  // The jump goes to the received pose itself, without extrapolation or blending, and is measured
  // from the received position, not the projected one.
  if (glm::distance(current.position, received.position) >= jumpDistance) return received;
  // The cap stops a copy from running on when updates cease: at a velocity of 20 the target stays
  // at most 5 units past the last received position. A negative time counts as zero.
  const float carried = static_cast<float>(std::clamp(sinceUpdate, 0.0, kExtrapolation));
  const glm::vec3 projected = received.position + velocity * carried;
  // Steps of 0.2 s or longer reach t = 1 and land on the target, so a long step cannot overshoot
  // it.
  const float t = std::clamp(step * kBlend, 0.0f, 1.0f);
  // Normalized blend along the shorter arc.
  const glm::quat target =
      glm::dot(current.rotation, received.rotation) < 0.0f ? -received.rotation : received.rotation;
  // A linear blend of two unit quaternions is shorter than one unit, so it is normalized before it
  // is used as a rotation.
  return {glm::mix(current.position, projected, t), glm::normalize(glm::lerp(current.rotation, target, t))};
}

}  // namespace TeamplateGame
