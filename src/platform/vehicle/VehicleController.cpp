/*
 * Runs the car one physics step at a time: FixedUpdate measures speed, reads the inputs, updates
 * gearbox and engine, then writes steer angles, brake torques and motor torques to the wheel
 * colliders and corrective forces to the body. The order of the Apply calls matters, because they
 * pass results through members: steering sets the angle that ESP reads, and ESP sets the brake
 * torques and the flag that the brake and torque steps use. The sleep flag is decided last, so its
 * parking brake acts from the following step. Configure copies the public tuning fields into the
 * engine and gearbox first.
 */
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/VehicleSettings.h"
#include "platform/vehicle/VehicleWheel.h"

namespace platform {
namespace {

constexpr float kTwoPi = 6.28318530718f;
// Wheel indices shared by espBrake_ and the wheel array in ApplyBrakes. The rear pair must come
// last, as ApplyBrakes treats every index from kRL up as rear.
constexpr int kFL = 0, kFR = 1, kRL = 2, kRR = 3;

// Gives null for an unset or vanished wheel as well as for one without a collider, so callers need
// a single check.
WheelCollider* ColliderOf(const Ref<VehicleWheel>& wheel) {
  VehicleWheel* w = wheel.Get();
  return w ? w->Collider() : nullptr;
}

}  // namespace

Rigidbody* VehicleController::Rigid() const {
  Rigidbody* rb = rigid_.ref.Get();
  // Looked up again whenever the remembered body is gone. The cached reference is mutable, which
  // lets this const method refill it.
  if (!rb) rigid_.ref = rb = gameObject().GetComponent<Rigidbody>();
  return rb;
}

// Missing wheels are left out rather than returned as null, so a position in the result does not
// identify a wheel once one is gone.
std::vector<VehicleWheel*> VehicleController::AllWheels() const {
  std::vector<VehicleWheel*> wheels;
  for (const Ref<VehicleWheel>* w :
       {&FrontLeftWheelCollider, &FrontRightWheelCollider, &RearLeftWheelCollider, &RearRightWheelCollider})
    if (VehicleWheel* wheel = w->Get()) wheels.push_back(wheel);
  for (const Ref<VehicleWheel>& w : ExtraRearWheelsCollider)
    if (VehicleWheel* wheel = w.Get()) wheels.push_back(wheel);
  return wheels;
}

void VehicleController::Awake() { Configure(); }

// Runs at Awake and again in every physics step, so a change to a public tuning field takes effect
// at the next step without a separate call.
void VehicleController::Configure() {
  engine_.minEngineRPM = minEngineRPM;
  // Keeps the rev range at least 100 wide even when the fields are set equal or the wrong way
  // round.
  engine_.maxEngineRPM = std::max(maxEngineRPM, minEngineRPM + 100.0f);
  engine_.engineTorque =
      std::max(maxEngineTorque, 0.0f);  // a negative figure from a garage field drives nothing
  engine_.engineInertia = engineInertia;
  engine_.revLimiter = useRevLimiter;
  engine_.engineHeatRate = engineHeatRate;
  engine_.useNOS = useNOS;
  engine_.useTurbo = useTurbo;
  gearbox_.totalGears = std::max(totalGears, 1);
  gearbox_.gearShiftingDelay = gearShiftingDelay;
  gearbox_.gearShiftingThreshold = std::clamp(gearShiftingThreshold, 0.3f, 1.0f);
  gearbox_.clutchInertia = clutchInertia;
  // Automatic shifting is off for an externally driven car, whose gear arrives through SetGear.
  gearbox_.automaticGear = (automaticGear || semiAutomaticGear) && !externalController;
  gearbox_.canGoReverse = canGoReverseNow;
  WheelCollider* rear = ColliderOf(RearLeftWheelCollider);
  const float radius = rear ? rear->ScaledRadius() : 0.34f;
  // The gearbox is set up again only when one of these four figures changes. The stored copy
  // starts as zeros and the gear count is at least 1, so the first call always does the setup.
  const float wanted[4] = {maxspeed, engine_.maxEngineRPM, radius, float(gearbox_.totalGears)};
  if (!std::equal(std::begin(wanted), std::end(wanted), std::begin(configuredFor_))) {
    gearbox_.Configure(maxspeed, engine_.maxEngineRPM, radius);
    std::copy(std::begin(wanted), std::end(wanted), std::begin(configuredFor_));
  }
}

void VehicleController::ApplyBehavior(const VehicleBehavior& b) {
  ABS = b.ABS;
  TCS = b.TCS;
  ESP = b.ESP;
  steeringHelper = b.steeringHelper;
  tractionHelper = b.tractionHelper;
  counterSteering = b.counterSteering;
  steerHelperLinearVelStrength = b.steerHelperLinearVelStrength;
  steerHelperAngularVelStrength = b.steerHelperAngularVelStrength;
  tractionHelperStrength = b.tractionHelperStrength;
  counterSteeringFactor = b.counterSteeringFactor;
  highspeedsteerAngle = b.highSpeedSteerAngle;
  highspeedsteerAngleAtspeed = b.highSpeedSteerAngleAtSpeed;
  antiRollFrontHorizontal = b.antiRollFrontHorizontal;
  antiRollRearHorizontal = b.antiRollRearHorizontal;
  // Grip is changed on every wheel that has a collider, extra rear wheels included, while the aids
  // above are fields that the next step reads.
  for (VehicleWheel* w : AllWheels())
    if (WheelCollider* wc = w->Collider()) {
      wc->forwardFriction.stiffness = b.forwardStiffness;
      wc->sidewaysFriction.stiffness = b.sidewaysStiffness;
    }
  if (Rigidbody* rb = Rigid()) rb->AngularDrag(b.angularDrag);
  sleeping_ = false;
}

void VehicleController::ChangingGear(bool value) {
  if (value) gearbox_.ShiftTo(gearbox_.CurrentGear());
}

void VehicleController::GearShiftUp() {
  sleeping_ = false;
  gearbox_.ShiftUp();
}

void VehicleController::GearShiftDown() {
  sleeping_ = false;
  // Refreshed here because the public field may have changed since the last Configure, and the
  // shift below comes before the next one.
  gearbox_.canGoReverse = canGoReverseNow;
  gearbox_.ShiftDown();
}

void VehicleController::GearShiftTo(int gear) {
  sleeping_ = false;
  if (gear < 0)
    gearbox_.ShiftToReverse();
  else
    gearbox_.ShiftTo(gear);
}

void VehicleController::AdoptBehavior() {
  const VehicleSettings* settings = FindService<VehicleSettings>();
  // While the override is on, the revision is not recorded, so FixedUpdate asks again each step
  // and the preset is taken up once the override ends.
  if (settings == nullptr || settings->overrideBehavior) return;
  behaviorRevision_ = settings->Revision();
  // Revision 0 means nothing has been selected yet; it is recorded above but no preset is applied.
  if (const VehicleBehavior* b = settings->SelectedBehavior(); b && settings->Revision() > 0)
    ApplyBehavior(*b);
}

void VehicleController::PreviewSmokeParticle(bool on) {
  previewSmoke_ = on;
  canControl = on;
  if (Rigidbody* rb = Rigid()) rb->IsKinematic(on);
  sleeping_ = false;
}

bool VehicleController::ExhaustFlameOn() const {
  return useExhaustFlame && (engine_.NOSActive() || (engine_.RevLimiterActive() && gasInput > 0.5f));
}

// Mean speed of the driven main wheels: the rear pair for RWD, the front pair for FWD, all four
// for AWD and BIASED. Extra rear wheels do not count even when they receive torque, and with no
// collider found the result is 0.
float VehicleController::DrivenWheelRPM() const {
  float sum = 0.0f;
  int count = 0;
  const auto add = [&](const Ref<VehicleWheel>& w) {
    if (WheelCollider* wc = ColliderOf(w)) sum += wc->Rpm(), ++count;
  };
  if (wheelTypeChoise != WheelType::RWD) add(FrontLeftWheelCollider), add(FrontRightWheelCollider);
  if (wheelTypeChoise != WheelType::FWD) add(RearLeftWheelCollider), add(RearRightWheelCollider);
  return count ? sum / count : 0.0f;
}

float VehicleController::Wheelbase() const {
  WheelCollider* fl = ColliderOf(FrontLeftWheelCollider);
  WheelCollider* rl = ColliderOf(RearLeftWheelCollider);
  if (!fl || !rl) return 2.6f;
  // Measured between the two left wheels. The floor of 0.5 m matters because callers divide by
  // this value.
  return std::max(glm::length(fl->transform().Position() - rl->transform().Position()), 0.5f);
}

void VehicleController::ReadInputs(float& gas, float& brake, float& steer, float& handbrake) const {
  // The preview comes first so that it replaces whatever the driver inputs hold.
  if (previewSmoke_) {
    gas = 1.0f, brake = 0.0f, steer = 0.0f, handbrake = 0.0f;
    return;
  }
  // A remote copy is not controllable by this player, but drives on the inputs its owner sends.
  if (!canControl && !externalController) {
    gas = brake = steer = handbrake = 0.0f;
    return;
  }
  gas = std::clamp(gasInput, 0.0f, 1.0f);
  brake = std::clamp(brakeInput, 0.0f, 1.0f);
  steer = std::clamp(steerInput, -1.0f, 1.0f);
  handbrake = std::clamp(handbrakeInput, 0.0f, 1.0f);
}

void VehicleController::FixedUpdate() {
  Rigidbody* rb = Rigid();
  if (!rb) return;
  const float dt = Time::DeltaTime();
  // Written as a negated test so that a NaN step is refused along with zero and negative ones.
  if (!(dt > 0.0f)) return;
  if (const VehicleSettings* settings = FindService<VehicleSettings>();
      settings && settings->Revision() != behaviorRevision_)
    AdoptBehavior();
  Configure();

  const glm::vec3 velocity = rb->Velocity();
  // The factor 3.6 turns m/s into km/h. The forward speed keeps its sign, while speed_ also counts
  // sideways and vertical motion.
  forwardSpeed_ = glm::dot(velocity, transform().Forward()) * 3.6f;
  speed_ = glm::length(velocity) * 3.6f;

  float gas = 0.0f, brake = 0.0f, steer = 0.0f, handbrake = 0.0f;
  ReadInputs(gas, brake, steer, handbrake);
  // The gearbox gets the pedals as the driver pressed them and the engine revs of the previous
  // step. Direction is read after this call, so a change of direction swaps the pedals within the
  // same step.
  gearbox_.Update(dt, engine_.RPM(), forwardSpeed_, gas, brake, engine_.maxEngineRPM);
  // In reverse the pedals swap: the brake pedal backs the car up and the gas pedal stops it.
  float throttle = gearbox_.Direction() < 0 ? brake : gas;
  float braking = gearbox_.Direction() < 0 ? gas : brake;
  if (!engineRunning || fuelInput <= 0.0f) throttle = 0.0f;
  throttle = std::max(throttle, 0.1f * std::clamp(idleInput, 0.0f, 1.0f));
  // The speed limiter fades the throttle out over the last 3 km/h.
  throttle *= std::clamp((maxspeed - speed_) / 3.0f, 0.0f, 1.0f);

  UpdateEngineAndGearbox(dt, throttle, braking);
  ApplySteering(steer);
  ApplyESP();
  ApplyBrakes(braking, handbrake);
  ApplyTorques();
  ApplyAntiRoll();
  ApplyHelpers();
  brakeLights_ = braking > 0.1f || handbrake > 0.1f;
  UpdateSleep(dt, gas, brake, steer);

  sound_.rpm = EngineRPM();
  sound_.maxRpm = engine_.maxEngineRPM;
  sound_.load = engine_.Load();
  sound_.gear = gearbox_.Direction() < 0 ? -1 : gearbox_.CurrentGear();
  sound_.shifting = gearbox_.ChangingGear();
  // The loudest wheel decides: the sound gets the largest slip of any wheel, not an average.
  float slip = 0.0f;
  for (VehicleWheel* w : AllWheels()) slip = std::max(slip, w->SlipAmount());
  sound_.slip = slip;
}

float VehicleController::EngineRPM() const { return std::clamp(engine_.RPM(), 0.0f, engine_.maxEngineRPM); }

void VehicleController::Update() {
  blinkTimer_ += Time::DeltaTime();
  // The remainder is kept so that the blink does not drift with the frame rate: 0.85 s becomes
  // 0.05 s.
  if (blinkTimer_ >= 0.8f) blinkTimer_ = std::fmod(blinkTimer_, 0.8f);
}

void VehicleController::UpdateEngineAndGearbox(float dt, float throttle, float brake) {
  const float ratio = gearbox_.EngagedRatio();
  const float clutchOpen = std::clamp(clutchInput, 0.0f, 1.0f);
  // Stays at -1 when the gearbox gives no ratio or the clutch pedal is at least half pressed.
  // Wheel-driven revs are absolute values, so they cannot be mistaken for it.
  float engaged = -1.0f;
  if (ratio != 0.0f && clutchOpen < 0.5f) {
    // Wheel speed times the ratio gives the revs the wheels impose. In first gear these are held
    // up by throttle: with limits 900 and 7000, full throttle gives at least 0.45 * 7000 = 3150.
    engaged = std::fabs(DrivenWheelRPM() * ratio);
    // Pulling away, the clutch slips and holds the revs up until the wheels catch up.
    if (useClutchMarginAtFirstGear && gearbox_.CurrentGear() == 0)
      engaged = std::max(engaged, minEngineRPM + throttle * (0.45f * engine_.maxEngineRPM - minEngineRPM));
    // Launch control needs the brake more than half down below 5 km/h. With launched at 1 and full
    // throttle the revs are held at maxEngineRPM.
    if (launched > 0.0f && speed_ < 5.0f && brake > 0.5f)
      engaged = std::max(engaged, minEngineRPM + launched * (engine_.maxEngineRPM - minEngineRPM) * throttle);
  }
  engine_.Update(dt, throttle, engaged, boostInput);
}

void VehicleController::ApplyTorques() {
  const float ratio = gearbox_.EngagedRatio();
  // The gearbox's clutch and the driver's pedal multiply, so either one fully open cuts the drive.
  const float clutch = gearbox_.Clutch() * (1.0f - std::clamp(clutchInput, 0.0f, 1.0f));
  float total = engine_.OutputTorque() * ratio * clutch;
  if (espAct_) total *= 0.5f;  // stability control also eases the throttle
  float front = 0.0f, rear = 0.0f;
  switch (wheelTypeChoise) {
    case WheelType::FWD:
      front = 1.0f;
      break;
    case WheelType::RWD:
      rear = 1.0f;
      break;
    case WheelType::AWD:
      front = rear = 0.5f;
      break;
    case WheelType::BIASED:
      // A setting of 60 sends 0.6 of the torque to the rear and 0.4 to the front, which makes 0.3
      // for each of two rear wheels and 0.2 for each front wheel.
      rear = std::clamp(biasedWheelTorque / 100.0f, 0.0f, 1.0f);
      front = 1.0f - rear;
      break;
  }
  // Undriven main wheels stay in this list with a share of 0, so torque left on them from an
  // earlier drive type is overwritten.
  std::vector<std::pair<WheelCollider*, float>> driven;
  std::vector<WheelCollider*> rearSet{ColliderOf(RearLeftWheelCollider), ColliderOf(RearRightWheelCollider)};
  if (applyEngineTorqueToExtraRearWheelColliders)
    for (const Ref<VehicleWheel>& w : ExtraRearWheelsCollider) rearSet.push_back(ColliderOf(w));
  for (WheelCollider* wc : {ColliderOf(FrontLeftWheelCollider), ColliderOf(FrontRightWheelCollider)})
    if (wc) driven.emplace_back(wc, front * 0.5f);
  // The rear share is split among the colliders that exist: with two extra driven wheels each of
  // the four gets a quarter.
  const float rearCount = float(std::count_if(rearSet.begin(), rearSet.end(), [](auto* w) { return w; }));
  for (WheelCollider* wc : rearSet)
    if (wc) driven.emplace_back(wc, rearCount > 0 ? rear / rearCount : 0.0f);
  // Extra wheels outside the drivetrain are not in the driven list, so their torque is cleared
  // here.
  for (const Ref<VehicleWheel>& w : ExtraRearWheelsCollider)
    if (WheelCollider* wc = ColliderOf(w); wc && !applyEngineTorqueToExtraRearWheelColliders)
      wc->motorTorque = 0.0f;

  tcsAct_ = false;
  // Existing factors carry over between steps and new entries start at full torque. They go by
  // position in the driven list.
  tcsFactor_.resize(driven.size(), 1.0f);
  const float dt = Time::DeltaTime();
  for (size_t i = 0; i < driven.size(); ++i) {
    auto [wc, share] = driven[i];
    float torque = total * share;
    WheelHit hit;
    // Traction control eases a spinning wheel's torque down and gives it back once it grips.
    float& factor = tcsFactor_[i];
    if (TCS && !previewSmoke_ && torque != 0.0f && wc->GetGroundHit(hit)) {
      // Slip is measured in the direction of the torque, so a wheel spinning in reverse is caught
      // as well. With the default threshold of 0.35, a slip of 0.55 and a step of 0.02 s lower the
      // factor by 0.2 * 10 * 0.02 = 0.04; a gripping wheel regains 0.04 in the same time.
      const float slip = hit.forwardSlip * (torque > 0.0f ? 1.0f : -1.0f);
      if (slip > TCSThreshold)
        factor -= (slip - TCSThreshold) * 10.0f * TCSStrength * dt;
      else
        factor += 2.0f * dt;
    } else {
      factor = 1.0f;
    }
    // The floor of 0.05 leaves a spinning wheel a little torque instead of cutting it off.
    factor = std::clamp(factor, 0.05f, 1.0f);
    if (factor < 0.99f) tcsAct_ = true;
    wc->motorTorque = torque * factor;
  }
}

void VehicleController::ApplyBrakes(float brake, float handbrake) {
  absAct_ = false;
  const Ref<VehicleWheel>* wheels[4] = {&FrontLeftWheelCollider, &FrontRightWheelCollider,
                                        &RearLeftWheelCollider, &RearRightWheelCollider};
  const float hold = sleeping_ ? 0.3f : 0.0f;  // a sleeping car stays parked
  for (int i = 0; i < 4; ++i) {
    WheelCollider* wc = ColliderOf(*wheels[i]);
    if (!wc) continue;
    const bool rear = i >= kRL;
    // The parking hold and the pedal do not add up; the larger wins. At 2400 N m a sleeping car
    // holds 720 on each front wheel and 504 on each rear one.
    float torque = std::max(brake, hold) * brakeTorque * (rear ? 0.7f : 1.0f);
    WheelHit hit;
    // The cap depends on wheel load: 3500 N with a friction peak of 1 and a radius of 0.34 m
    // passes 3500 * 0.34 * 0.95 = 1130.5 N m, less than a full 2400 N m demand.
    if (ABS && brake > 0.05f && speed_ > 5.0f && wc->GetGroundHit(hit)) {
      // The tyre can only pass this much torque; more would lock the wheel. A wheel that
      // locked anyway (a bump) is released for one step to spin back up.
      const float grip = hit.force * wc->forwardFriction.Peak() * wc->ScaledRadius() * 0.95f;
      const float locking = std::max(ABSThreshold, wc->forwardFriction.extremumSlip * 1.5f);
      // The sign follows the wheel's own rotation, so a wheel that turns too slowly for the ground
      // speed reads as negative slip both forwards and backwards.
      if (hit.forwardSlip * (wc->AngularVelocity() >= 0.0f ? 1.0f : -1.0f) < -locking) {
        torque = 0.0f;
        absAct_ = true;
      } else if (torque > grip) {
        torque = grip;
        absAct_ = true;
      }
    }
    // The handbrake and the ESP torque are added after the ABS limit and are not capped by it, so
    // the handbrake can still lock the rear wheels.
    if (rear) torque += handbrake * handbrakeTorque;
    wc->brakeTorque = torque + espBrake_[i];
  }
  // Extra rear wheels get the rear share of the pedal and the handbrake, without ABS, ESP or the
  // parking hold.
  for (const Ref<VehicleWheel>& w : ExtraRearWheelsCollider)
    if (WheelCollider* wc = ColliderOf(w))
      wc->brakeTorque = brake * brakeTorque * 0.7f + handbrake * handbrakeTorque;
}

void VehicleController::ApplySteering(float steer) {
  // Not checked for null here: FixedUpdate returns before this call when there is no body.
  Rigidbody* rb = Rigid();
  const float t = std::clamp(speed_ / std::max(highspeedsteerAngleAtspeed, 1.0f), 0.0f, 1.0f);
  // The limit falls in a straight line with speed: with 38 degrees at rest and 12 at 120 km/h, 60
  // km/h allows 25.
  const float limit = steerAngle + (highspeedsteerAngle - steerAngle) * t;
  float angle = steer * limit;
  counterAct_ = false;
  tractionAct_ = false;
  const glm::vec3 v = rb->Velocity();
  const float vLong = glm::dot(v, transform().Forward());
  const float vLat = glm::dot(v, transform().Right());
  if (counterSteering && speed_ > 10.0f && vLong > 0.0f) {
    // Positive drift means the car slides to its right, and positive steer is also right, so
    // adding drift turns the wheels into the slide. At a factor of 0.5, 10 degrees of drift adds
    // 5. The result is bounded by the full low-speed angle, not by the speed-dependent limit.
    const float drift = glm::degrees(std::atan2(vLat, vLong));
    if (std::fabs(drift) > 3.0f) {
      angle = std::clamp(angle + drift * counterSteeringFactor, -steerAngle, steerAngle);
      counterAct_ = true;
    }
  }
  if (tractionHelper && speed_ > 20.0f) {
    float frontSlip = 0.0f;
    for (const Ref<VehicleWheel>* w : {&FrontLeftWheelCollider, &FrontRightWheelCollider}) {
      WheelHit hit;
      if (WheelCollider* wc = ColliderOf(*w); wc && wc->GetGroundHit(hit))
        frontSlip = std::max(frontSlip, std::fabs(hit.sidewaysSlip));
    }
    // Sliding front tyres bite again when asked for less angle.
    if (frontSlip > 0.3f) {
      angle *= std::clamp(1.0f - tractionHelperStrength * (frontSlip - 0.3f) * 5.0f, 0.3f, 1.0f);
      tractionAct_ = true;
    }
  }
  for (const Ref<VehicleWheel>* w : {&FrontLeftWheelCollider, &FrontRightWheelCollider})
    if (WheelCollider* wc = ColliderOf(*w)) wc->steerAngle = angle;
}

void VehicleController::ApplyESP() {
  // Cleared before any early return, so brake torques and flags from the previous step never
  // linger.
  std::fill(std::begin(espBrake_), std::end(espBrake_), 0.0f);
  espAct_ = overSteering_ = underSteering_ = false;
  Rigidbody* rb = Rigid();
  WheelCollider* fl = ColliderOf(FrontLeftWheelCollider);
  if (!rb || !fl || forwardSpeed_ < 15.0f) return;
  const float v = forwardSpeed_ / 3.6f;
  const float delta = glm::radians(fl->steerAngle);
  // The yaw rate the steering asks for (bicycle model), no more than the grip allows.
  const float gripLimit = 9.81f / v;
  const float wanted = std::clamp(v * std::tan(delta) / Wheelbase(), -gripLimit, gripLimit);  // rightwards
  // A positive turn about the up axis goes left, so the sign is flipped to match wanted, which is
  // positive to the right.
  const float actual = -glm::dot(rb->AngularVelocity(), transform().Up());
  const float error = actual - wanted;
  if (std::fabs(error) < ESPThreshold) return;
  // Oversteer is turning faster than asked in the same direction, or turning when almost nothing
  // is asked. Any other error past the threshold counts as understeer.
  const bool over =
      std::fabs(actual) > std::fabs(wanted) && (actual * wanted >= 0.0f || std::fabs(wanted) < 0.02f);
  overSteering_ = over;
  underSteering_ = !over;
  // The two steering flags are readings and are set even with ESP switched off; only the braking
  // is skipped.
  if (!ESP) return;
  // The torque grows with the error and levels off at 1 rad/s: at strength 1, an error of 0.2
  // brakes with 800 N m.
  const float torque = std::min(std::fabs(error), 1.0f) * 4000.0f * ESPStrength;
  if (over)
    espBrake_[actual > 0.0f ? kFL : kFR] = torque;  // outer front pulls the nose back
  else
    espBrake_[wanted > 0.0f ? kRR : kRL] = torque;  // inner rear tucks it in
  espAct_ = true;
}

void VehicleController::ApplyAntiRoll() {
  Rigidbody* rb = Rigid();
  const glm::vec3 up = transform().Up();
  const auto axle = [&](const Ref<VehicleWheel>& left, const Ref<VehicleWheel>& right, float stiffness) {
    WheelCollider* l = ColliderOf(left);
    WheelCollider* r = ColliderOf(right);
    if (!l || !r || stiffness <= 0.0f) return;
    // Travel is a fraction of the suspension's length, and a wheel in the air counts as 0.
    // Fractions of 0.6 and 0.4 at stiffness 3000 give 600 N. An airborne wheel gets no force,
    // since it has no ground to push against.
    const float travelL =
        l->IsGrounded() ? l->Compression() / std::max(l->ScaledSuspensionDistance(), 1e-3f) : 0.0f;
    const float travelR =
        r->IsGrounded() ? r->Compression() / std::max(r->ScaledSuspensionDistance(), 1e-3f) : 0.0f;
    // The bar lifts the side that is pressed in and pulls down the other, against the roll.
    const float force = (travelL - travelR) * stiffness;
    if (l->IsGrounded()) rb->AddForceAtPosition(up * force, l->transform().Position());
    if (r->IsGrounded()) rb->AddForceAtPosition(-up * force, r->transform().Position());
  };
  axle(FrontLeftWheelCollider, FrontRightWheelCollider, antiRollFrontHorizontal);
  axle(RearLeftWheelCollider, RearRightWheelCollider, antiRollRearHorizontal);
  if (antiRollVertical > 0.0f) {
    // The cross product is the axis that turns the car's up towards the world's. Its length is the
    // sine of the tilt, so the torque vanishes when the car is level.
    const glm::vec3 tilt = glm::cross(up, glm::vec3(0.0f, 1.0f, 0.0f));
    rb->AddTorque(tilt * antiRollVertical);
  }
}

void VehicleController::ApplyHelpers() {
  helperAct_ = false;
  Rigidbody* rb = Rigid();
  if (!steeringHelper || speed_ < 5.0f) return;
  // A single wheel off the ground turns the helper off, so it does not bend the path of a car in
  // the air.
  for (VehicleWheel* w : AllWheels())
    if (WheelCollider* wc = w->Collider(); wc && !wc->IsGrounded()) return;
  const glm::vec3 up = transform().Up();
  const glm::vec3 v = rb->Velocity();
  const glm::vec3 flat = v - up * glm::dot(v, up);
  const float along = glm::dot(flat, transform().Forward());
  // Flipped when the car rolls backwards; otherwise reversing would look like a slide of half a
  // turn.
  const glm::vec3 heading = transform().Forward() * (along >= 0.0f ? 1.0f : -1.0f);
  const float len = glm::length(flat);
  // Guards the divisions by len below when hardly any motion lies in the car's own plane.
  if (len < 1e-3f) return;
  // The signed angle from the direction of travel to the heading. With the default strength of
  // 0.1, 5% of it is taken out in each step: a 10 degree slide turns the velocity by 0.5 degrees.
  const float slide =
      std::atan2(glm::dot(glm::cross(flat / len, heading), up), glm::dot(flat / len, heading));
  if (std::fabs(slide) > glm::radians(1.0f)) helperAct_ = true;
  // Turn the velocity a little towards the heading, keeping its size.
  const glm::vec3 turned = glm::angleAxis(slide * steerHelperLinearVelStrength * 0.5f, up) * flat;
  rb->Velocity(turned + up * glm::dot(v, up));
  // Damp the yaw rate beyond what the steering asks for.
  WheelCollider* fl = ColliderOf(FrontLeftWheelCollider);
  const float wanted = fl ? along * std::tan(glm::radians(fl->steerAngle)) / Wheelbase() : 0.0f;
  const glm::vec3 w = rb->AngularVelocity();
  const float yawRight = -glm::dot(w, up);
  // Yaw to the right is negative about up, so adding a positive excess along up slows a turn to
  // the right. A car turning less than asked is left alone.
  const float excess = yawRight - wanted;
  if (std::fabs(yawRight) > std::fabs(wanted))
    rb->AngularVelocity(w + up * (excess * std::clamp(steerHelperAngularVelStrength * 0.5f, 0.0f, 1.0f)));
}

// Sleep needs more than 2 s of unbroken rest below 1 km/h with pedals and steering released. A
// single step that fails the test restarts the count and wakes the car at once.
void VehicleController::UpdateSleep(float dt, float gas, float brake, float steer) {
  const bool idle =
      speed_ < 1.0f && gas < 0.01f && brake < 0.01f && std::fabs(steer) < 0.01f && !previewSmoke_;
  restTimer_ = idle ? restTimer_ + dt : 0.0f;
  if (!idle)
    sleeping_ = false;
  else if (restTimer_ > 2.0f)
    sleeping_ = true;
}

}  // namespace platform
