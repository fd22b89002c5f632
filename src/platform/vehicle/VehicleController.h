#pragma once
// The vehicle controller on a car's root (beside its Rigidbody): turns driver inputs into
// wheel torques, brake torques and steer angles through an engine, a gearbox, a
// drivetrain and driving aids, every physics step. It also keeps the car's lights,
// indicators and readings; the renderer and the sound read them as plain state.
#include <vector>

#include "platform/audio/EngineSoundInput.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/LookupCache.h"
#include "platform/vehicle/VehicleEngine.h"
#include "platform/vehicle/VehicleGearbox.h"

namespace platform {

class Rigidbody;
class VehicleWheel;
class WheelCollider;
struct VehicleBehavior;

enum class WheelType { FWD = 0, RWD = 1, AWD = 2, BIASED = 3 };
enum class IndicatorsOn { Off = 0, Right = 1, Left = 2, All = 3 };

class VehicleController : public Component {
 public:
  TIDECROSS_CLONEABLE(VehicleController)
  VehicleController() = default;
  VehicleController(const VehicleController& other) = default;
  VehicleController& operator=(const VehicleController&) = delete;

  // --- wheels (set by the car's builder) ---
  Ref<VehicleWheel> FrontLeftWheelCollider, FrontRightWheelCollider, RearLeftWheelCollider,
      RearRightWheelCollider;
  std::vector<Ref<VehicleWheel>> ExtraRearWheelsCollider;
  bool applyEngineTorqueToExtraRearWheelColliders = true;

  // --- driver inputs: fed every frame by the controls, or by the network when externally driven ---
  float gasInput = 0.0f;            // 0..1
  float brakeInput = 0.0f;          // 0..1
  float steerInput = 0.0f;          // -1 left .. 1 right
  float handbrakeInput = 0.0f;      // 0..1
  float boostInput = 0.0f;          // 0..1 nitrous
  float clutchInput = 0.0f;         // 0..1, 1 holds the clutch open
  float idleInput = 0.0f;           // 0..1 extra throttle at standstill (the engine's idle)
  float fuelInput = 1.0f;           // 0..1; 0 starves the engine
  bool canControl = true;           // false: inputs are ignored and the car coasts to a stop
  bool externalController = false;  // true: the car copies a remote owner's state (inputs included)
  bool engineRunning = true;

  // --- engine, drivetrain, brakes, speed ---
  float maxEngineTorque = 320.0f;  // N m
  float minEngineRPM = 900.0f;
  float maxEngineRPM = 7000.0f;
  float engineInertia = 0.15f;
  bool useRevLimiter = true;
  bool useExhaustFlame = true;
  float engineHeatRate = 1.0f;
  WheelType wheelTypeChoise = WheelType::RWD;
  float biasedWheelTorque = 60.0f;  // % of torque to the rear axle in BIASED mode
  float brakeTorque = 2400.0f;      // N m per wheel at full brake
  float handbrakeTorque = 5000.0f;  // N m on each rear wheel
  float maxspeed = 200.0f;          // km/h
  bool useNOS = false;
  bool useTurbo = false;

  // --- gearbox ---
  int totalGears = 6;
  float gearShiftingDelay = 0.25f;
  float gearShiftingThreshold = 0.85f;
  float clutchInertia = 0.25f;
  bool automaticGear = true;
  bool semiAutomaticGear = false;
  bool canGoReverseNow = true;
  bool useClutchMarginAtFirstGear = true;
  float launched = 0.0f;  // 0..1 launch-control revs held at a standstill

  // --- steering ---
  float steerAngle = 38.0f;                   // degrees at the front wheels, at low speed
  float highspeedsteerAngle = 12.0f;          // degrees at highspeedsteerAngleAtspeed and above
  float highspeedsteerAngleAtspeed = 120.0f;  // km/h

  // --- driving aids ---
  bool ABS = true;
  bool TCS = true;
  bool ESP = true;
  bool steeringHelper = true;
  bool tractionHelper = true;
  bool counterSteering = false;
  float ABSThreshold = 0.3f;   // slip ratio past the tyre's peak at which a braked wheel counts as locking
  float TCSThreshold = 0.35f;  // slip ratio at which a driven wheel counts as spinning
  float TCSStrength = 1.0f;
  float ESPThreshold = 0.08f;  // rad/s of yaw-rate error before ESP steps in
  float ESPStrength = 1.0f;
  float steerHelperLinearVelStrength = 0.1f;
  float steerHelperAngularVelStrength = 0.1f;
  float tractionHelperStrength = 0.1f;
  float counterSteeringFactor = 0.5f;

  // --- stability ---
  float antiRollFrontHorizontal = 3000.0f;  // N per unit of travel difference
  float antiRollRearHorizontal = 3000.0f;
  float antiRollVertical = 0.0f;  // N m per radian of tilt, keeps the car upright

  // --- lights ---
  bool lowBeamHeadLightsOn = false;
  bool highBeamHeadLightsOn = false;
  IndicatorsOn indicatorsOn = IndicatorsOn::Off;

  // --- readings ---
  float Speed() const { return speed_; }                // km/h, unsigned
  float ForwardSpeed() const { return forwardSpeed_; }  // km/h, negative backwards
  // The revs for gauges and sound: the wheels can drive the engine past its limit through a
  // closed clutch (first gear down a dip), but the reading stays within 0..maxEngineRPM.
  float EngineRPM() const;
  int CurrentGear() const { return gearbox_.CurrentGear(); }
  int Direction() const { return gearbox_.Direction(); }
  // Gear and direction as a remote owner streams them: set at once, no shift.
  void SetGear(int gear, int direction) { gearbox_.Force(gear, direction); }
  bool ChangingGear() const { return gearbox_.ChangingGear(); }
  // Starts a shift into the current gear (the torque cut of a gear change); false does nothing.
  void ChangingGear(bool value);
  bool NGear() const { return gearbox_.Neutral(); }
  void NGear(bool neutral) { gearbox_.Neutral(neutral); }
  float EngineHeat() const { return engine_.EngineHeat(); }
  void EngineHeat(float heat) { engine_.EngineHeat(heat); }
  bool ABSAct() const { return absAct_; }
  bool TCSAct() const { return tcsAct_; }
  bool ESPAct() const { return espAct_; }
  bool SteeringHelperAct() const { return helperAct_; }
  bool TractionHelperAct() const { return tractionAct_; }
  bool CounterSteeringAct() const { return counterAct_; }
  bool OverSteering() const { return overSteering_; }
  bool UnderSteering() const { return underSteering_; }
  bool BrakeLightsOn() const { return brakeLights_; }
  bool ReverseLightsOn() const { return gearbox_.Direction() < 0; }
  // True during the lit half of the indicators' blink.
  bool IndicatorLightOn() const { return indicatorsOn != IndicatorsOn::Off && blinkTimer_ < 0.4f; }
  bool ExhaustFlameOn() const;
  bool RevLimiterActive() const { return engine_.RevLimiterActive(); }
  bool NOSActive() const { return engine_.NOSActive(); }
  // Revs, load, gear and slip, updated every physics step; an EngineSound that follows this
  // car reads them each frame.
  const EngineSoundInput& SoundState() const { return sound_; }
  const VehicleEngine& Engine() const { return engine_; }
  const VehicleGearbox& Gearbox() const { return gearbox_; }
  Rigidbody* Rigid() const;

  // --- operations ---
  void GearShiftUp();
  void GearShiftDown();
  void GearShiftTo(int gear);  // 0 first gear; -1 reverse
  // The sleeping flag: set while the car rests untouched; any change should clear it.
  bool IsSleeping() const { return sleeping_; }
  void IsSleeping(bool sleeping) { sleeping_ = sleeping; }
  // Smoke preview: body held kinematic, control on, full throttle so the driven wheels spin.
  void PreviewSmokeParticle(bool on);
  bool PreviewSmoke() const { return previewSmoke_; }
  // Copies a behaviour preset's aids and handling into this controller.
  void ApplyBehavior(const VehicleBehavior& behavior);
  // Takes the shared settings' selected preset now (once one has been selected), so a later
  // step does not apply it over settings made after this call; steps adopt a newer selection.
  void AdoptBehavior();
  // The wheels in the controller's order: front left, front right, rear left, rear right, extras.
  std::vector<VehicleWheel*> AllWheels() const;

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  struct Wheels;
  void Configure();
  void ReadInputs(float& throttle, float& brake, float& steer, float& handbrake) const;
  void UpdateEngineAndGearbox(float dt, float throttle, float brake);
  void ApplyTorques();
  void ApplyBrakes(float brake, float handbrake);
  void ApplySteering(float steer);
  void ApplyAntiRoll();
  void ApplyHelpers();
  void ApplyESP();
  void UpdateSleep(float dt, float throttle, float brake, float steer);
  float DrivenWheelRPM() const;
  float Wheelbase() const;

  VehicleEngine engine_;
  VehicleGearbox gearbox_;
  EngineSoundInput sound_;
  float speed_ = 0.0f;
  float forwardSpeed_ = 0.0f;
  bool absAct_ = false, tcsAct_ = false, espAct_ = false, helperAct_ = false, tractionAct_ = false,
       counterAct_ = false, overSteering_ = false, underSteering_ = false, brakeLights_ = false;
  bool sleeping_ = false;
  float restTimer_ = 0.0f;
  float blinkTimer_ = 0.0f;
  bool previewSmoke_ = false;
  int behaviorRevision_ = -1;
  float configuredFor_[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // maxspeed, rpm, radius, gears of the last Configure
  float espBrake_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  std::vector<float> tcsFactor_;  // per driven wheel, eased down while it spins
  LookupCache<Rigidbody> rigid_;
};

}  // namespace platform
