#pragma once
// The garage's owner, on the persistent root: the car catalogue, one saved record per car
// ("CarData"), the current car's index, and the one live car with handles to its components.
// Property setters write the current record in memory and apply the value to the live car
// through its CustomizeCar; none of them saves: SaveData() writes the file (the garage pages
// call it when they close).
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cars/CustomizeCar.h"
#include "cars/DefaultCarsElements.h"
#include "cars/DefaultSliderCarData.h"
#include "foundation/GameData.h"
#include "foundation/SingleInstance.h"
#include "gameplay/CarPointsReference.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {
class Transform;
}

namespace TeamplateGame {

class CarDataManager : public SingleInstance<CarDataManager> {
 public:
  TIDECROSS_CLONEABLE(CarDataManager)
  using CarData = GameData::CarData;

  // The content catalogue, or another one (tests) given before the component wakes.
  CarDataManager() = default;
  explicit CarDataManager(const DefaultCarsElements& catalogue) : DefaultCarsElementList(&catalogue) {}

  std::vector<std::string> CarsName;                              // from the catalogue when empty at creation
  std::vector<const platform::Resources::Builder*> CarsTemplate;  // the templates found so far
  float stearingHelper = 0.0f;
  platform::Ref<CustomizeCar> currentCustomizeCar;
  platform::Ref<platform::VehicleController> CurrentVehicleCar;
  platform::Ref<DefaultSliderCarData> defaultCarData;
  platform::Ref<CarPointsReference> currentCarReferencePoints;
  platform::Ref<platform::GameObject> currentCar;
  int32_t currrentCarIndex = 0;
  const DefaultCarsElements* DefaultCarsElementList = &DefaultCarsElements::Content();
  platform::Ref<platform::Component> currentDrawRope;  // set by the rope module when it dresses the car
  std::vector<CarData> carData;

  static constexpr int32_t kFixedRotationAndPosition = 122;  // freeze X and Z, every rotation

  // ---- creation, persistence ----
  void Awake() override;
  void LoadData();
  bool SaveData() const;
  void CreateDefaultData(int index);
  void CreateAllDefaultData();
  int32_t CarsLength() const { return carsLength; }

  // ---- the current record ----
  CarData CurrentCarData() const;
  bool CarValuesIsInitilized() const { return carValuesIsInitilized; }
  void CarValuesIsInitilized(bool value) { carValuesIsInitilized = value; }
  CustomizeCar* CurrentCustomizeCar() const { return currentCustomizeCar.Get(); }
  void CurrentCustomizeCar(CustomizeCar* car) { currentCustomizeCar = car; }
  // The catalogue entry of the current car (its defaults and slider limits), or null.
  const DefaultCarElemnet* CurrentDefaults() const;

  // ---- spawning ----
  // Replaces the live car with car `index` (wrapped into the catalogue) at `value`'s pose.
  platform::GameObject* CreateCar(int index, const platform::Transform& value);
  int validateIndex(int index) const;
  // Spawns car `index` at `value`'s pose (for the whole room when in one), keeping any other
  // car and the current index. A car whose template is missing (logged) gives car 0, which
  // becomes current. Returns the new car, or null when not even car 0 can be made.
  platform::GameObject* InstantiateCar(int index, const platform::Transform& value);
  // What a car made for a room carries: the current record as one JSON object, keys in the
  // record's field order (every copy applies it, CustomizeCar::SetFullCarCustomization).
  std::string InstantiationValue() const;
  void InitCarValues();
  // True when car `index` has a template (remembered in CarsTemplate).
  bool LoadCar(int index);
  // Shows or hides the live car when it is car `index`.
  void SetActiveCar(int index, bool value);
  void FixedRotationCarAndPostion();

  // ---- garage lights and previews ----
  void FlishertOn() { Indicators(platform::IndicatorsOn::All); }
  void FlishertOff() { Indicators(platform::IndicatorsOn::Off); }
  void IndicatorRight() { Indicators(platform::IndicatorsOn::Right); }
  void IndicatorLeft() { Indicators(platform::IndicatorsOn::Left); }
  void PreviewSmokeParticle(bool value);
  void PreviewFlame(bool value);
  // Each preview has its own flag; a newly spawned car starts with both off.
  bool SmokePreviewOn() const { return smokePreview_; }
  bool FlamePreviewOn() const { return flamePreview_; }

  // Selects driving preset `index` for every car: false (logged, nothing changed) when there is
  // none. The preset's four aid switches go into the current record and the live car takes
  // the preset at once.
  bool SelectBehavior(int index);

  // ---- properties of the current record ----
  Color FullCarColor() const { return Current().fullCarColor; }
  void FullCarColor(Color v) { Set(&CarData::fullCarColor, v, &CustomizeCar::SetFullBodyColor); }
  Color BodyCarColor() const { return Current().bodyCarColor; }
  void BodyCarColor(Color v) { Store(&CarData::bodyCarColor, v); }
  Color TrunkarColor() const { return Current().trunkarColor; }
  void TrunkarColor(Color v) { Store(&CarData::trunkarColor, v); }
  Color RoofCarColor() const { return Current().roofCarColor; }
  void RoofCarColor(Color v) { Store(&CarData::roofCarColor, v); }
  Color HoodCarColor() const { return Current().hoodCarColor; }
  void HoodCarColor(Color v) { Store(&CarData::hoodCarColor, v); }
  Color FrontBumberCarColor() const { return Current().frontBumberCarColor; }
  void FrontBumberCarColor(Color v) { Store(&CarData::frontBumberCarColor, v); }
  Color BackBumberCarColor() const { return Current().backBumberCarColor; }
  void BackBumberCarColor(Color v) { Store(&CarData::backBumberCarColor, v); }
  Color DoorsColor() const { return Current().doorsColor; }
  void DoorsColor(Color v) { Store(&CarData::doorsColor, v); }
  float ReflectionBody() const { return Current().reflectionBody; }
  void ReflectionBody(float v) { Set(&CarData::reflectionBody, v, &CustomizeCar::SetReflection); }
  Color GlassColor() const { return Current().glassColor; }
  void GlassColor(Color v) { Set(&CarData::glassColor, v, &CustomizeCar::SetGlassColor); }
  Color HeadLightColor() const { return Current().headLightColor; }
  void HeadLightColor(Color v) { Set(&CarData::headLightColor, v, &CustomizeCar::SetLightsColor); }
  Color ColorSmoke() const { return Current().colorSmoke; }
  void ColorSmoke(Color v) { Set(&CarData::colorSmoke, v, &CustomizeCar::SetColorSmoke); }
  int32_t TextuerIndex() const { return Current().textuerIndex; }
  void TextuerIndex(int32_t v) { Set(&CarData::textuerIndex, v, &CustomizeCar::SetTexture); }

  const std::string& FrontGlassText() const { return Current().frontGlassText; }
  void FrontGlassText(std::string v) { Text(&CarData::frontGlassText, std::move(v), 0); }
  const std::string& BackGlassText() const { return Current().backGlassText; }
  void BackGlassText(std::string v) { Text(&CarData::backGlassText, std::move(v), 1); }
  const std::string& HoodText() const { return Current().hoodText; }
  void HoodText(std::string v) { Text(&CarData::hoodText, std::move(v), 2); }
  const std::string& RoofText() const { return Current().roofText; }
  void RoofText(std::string v) { Text(&CarData::roofText, std::move(v), 3); }
  const std::string& TrunkText() const { return Current().trunkText; }
  void TrunkText(std::string v) { Text(&CarData::trunkText, std::move(v), 4); }
  const std::string& RightDoorText() const { return Current().rightDoorText; }
  void RightDoorText(std::string v) { Text(&CarData::rightDoorText, std::move(v), 5); }
  const std::string& LeftDoorText() const { return Current().leftDoorText; }
  void LeftDoorText(std::string v) { Text(&CarData::leftDoorText, std::move(v), 6); }

  float SizeWheelF() const { return Current().sizeWheelF; }
  void SizeWheelF(float v) { Set(&CarData::sizeWheelF, v, &CustomizeCar::SetSizeWheelFront); }
  float SizeWheelB() const { return Current().sizeWheelB; }
  void SizeWheelB(float v) { Set(&CarData::sizeWheelB, v, &CustomizeCar::SetSizeWheelBack); }
  float WheelWidthF() const { return Current().wheelWidthF; }
  void WheelWidthF(float v) { Set(&CarData::wheelWidthF, v, &CustomizeCar::SetWidthWheelFront); }
  float WheelWidthB() const { return Current().wheelWidthB; }
  void WheelWidthB(float v) { Set(&CarData::wheelWidthB, v, &CustomizeCar::SetWidthWheelBack); }
  float TrackWidthF() const { return Current().trackWidthF; }
  void TrackWidthF(float v) { Set(&CarData::trackWidthF, v, &CustomizeCar::SetWidthTrackWheelFront); }
  float TrackWidthB() const { return Current().trackWidthB; }
  void TrackWidthB(float v) { Set(&CarData::trackWidthB, v, &CustomizeCar::SetWidthTrackWheelBack); }
  float WheelCamperF() const { return Current().wheelCamperF; }
  void WheelCamperF(float v) { Set(&CarData::wheelCamperF, v, &CustomizeCar::SetCamberFront); }
  float WheelCamperB() const { return Current().wheelCamperB; }
  void WheelCamperB(float v) { Set(&CarData::wheelCamperB, v, &CustomizeCar::SetCamberBack); }
  int32_t SizeTireF() const { return Current().sizeTireF; }
  void SizeTireF(int32_t v) { Set(&CarData::sizeTireF, v, &CustomizeCar::SetSizeTireFront); }
  int32_t SizeTireB() const { return Current().sizeTireB; }
  void SizeTireB(int32_t v) { Set(&CarData::sizeTireB, v, &CustomizeCar::SetSizeTireBack); }
  float FrontsuSpentionDistance() const { return Current().frontSuSpentionDistance; }
  void FrontsuSpentionDistance(float v) {
    Set(&CarData::frontSuSpentionDistance, v, &CustomizeCar::SeteFrontSuspentionDistanc);
  }
  float BackSuspentionDistance() const { return Current().backSuspentionDistance; }
  void BackSuspentionDistance(float v) {
    Set(&CarData::backSuspentionDistance, v, &CustomizeCar::SeteBackSuspentionDistanc);
  }
  float FrontSuspentionSpringForce() const { return Current().frontSuspentionSpringForce; }
  void FrontSuspentionSpringForce(float v) {
    Set(&CarData::frontSuspentionSpringForce, v, &CustomizeCar::SetFrontSuspensionsSpringForce);
  }
  float BackSuspentionSpringForce() const { return Current().backSuspentionSpringForce; }
  void BackSuspentionSpringForce(float v) {
    Set(&CarData::backSuspentionSpringForce, v, &CustomizeCar::SetBackSuspensionsSpringForce);
  }
  float FrontSuspentionSpringDamp() const { return Current().frontSuspentionSpringDamp; }
  void FrontSuspentionSpringDamp(float v) {
    Set(&CarData::frontSuspentionSpringDamp, v, &CustomizeCar::SetFrontSuspensionsSpringDamper);
  }
  float BackSuspentionSpringDamp() const { return Current().backSuspentionSpringDamp; }
  void BackSuspentionSpringDamp(float v) {
    Set(&CarData::backSuspentionSpringDamp, v, &CustomizeCar::SetBackSuspensionsSpringDamper);
  }
  // The wheel finish: rim colour and gloss, rim style, brake and tire textures.
  Color RimsColor() const { return Current().rimsColor; }
  void RimsColor(Color v) { Set(&CarData::rimsColor, v, &CustomizeCar::SetRimColor); }
  float RimsReflection() const { return Current().rimsReflection; }
  void RimsReflection(float v) { Set(&CarData::rimsReflection, v, &CustomizeCar::SetRimReflection); }
  int32_t RimType() const { return Current().rimType; }
  void RimType(int32_t v) { Set(&CarData::rimType, v, &CustomizeCar::SetRimType); }
  int32_t BrakeType() const { return Current().brakeType; }
  void BrakeType(int32_t v) { Set(&CarData::brakeType, v, &CustomizeCar::SetBrakeType); }
  int32_t TireTextuerType() const { return Current().tireTextuerType; }
  void TireTextuerType(int32_t v) { Set(&CarData::tireTextuerType, v, &CustomizeCar::SetTireType); }

  bool TCS() const { return Current().TCS; }
  void TCS(bool v) { Set(&CarData::TCS, v, &CustomizeCar::SetTCS); }
  bool ABS() const { return Current().ABS; }
  void ABS(bool v) { Set(&CarData::ABS, v, &CustomizeCar::SetABS); }
  bool ESP() const { return Current().ESP; }
  void ESP(bool v) { Set(&CarData::ESP, v, &CustomizeCar::SetESP); }
  bool SH() const { return Current().SH; }
  void SH(bool v) { Set(&CarData::SH, v, &CustomizeCar::SetSH); }
  // The steering-helper strength: kept here, in the record, and on the live car (which turns
  // its helper on, so the record's switch turns on too).
  float StearingHelper() const { return Current().stearingHelper; }
  void StearingHelper(float v);
  int32_t MaxSpeed() const { return Current().maxSpeed; }
  void MaxSpeed(int32_t v) { Set(&CarData::maxSpeed, v, &CustomizeCar::SetMaxSpeed); }
  int32_t MaxTorque() const { return Current().maxTorque; }
  void MaxTorque(int32_t v) { Set(&CarData::maxTorque, v, &CustomizeCar::SetMaxTorque); }
  int32_t MaxBreaK() const { return Current().maxBreaK; }
  void MaxBreaK(int32_t v) { Set(&CarData::maxBreaK, v, &CustomizeCar::SetMaxBreak); }
  int32_t Mass() const { return Current().mass; }
  void Mass(int32_t v) { Set(&CarData::mass, v, &CustomizeCar::SetMass); }
  int32_t DrivetrainMode() const { return Current().DrivetrainMode; }
  void DrivetrainMode(int32_t v) { Set(&CarData::DrivetrainMode, v, &CustomizeCar::SetDrivetrainMode); }
  bool AutoGear() const { return Current().autoGear; }
  void AutoGear(bool v) { Set(&CarData::autoGear, v, &CustomizeCar::SetGearManual); }
  float ShiftingThreshold() const { return Current().shiftingThreshold; }
  void ShiftingThreshold(float v) {
    Set(&CarData::shiftingThreshold, v, &CustomizeCar::SetGearShiftingThreshold);
  }
  float ClutchThreshold() const { return Current().clutchThreshold; }
  void ClutchThreshold(float v) { Set(&CarData::clutchThreshold, v, &CustomizeCar::SetClutchThreshold); }

 private:
  const CarData& Current() const;
  CarData* Writable();
  template <class T, class V>
  void Store(T CarData::*field, V value) {
    if (CarData* record = Writable()) record->*field = std::move(value);
  }
  template <class T, class Apply>
  void Set(T CarData::*field, T value, Apply apply) {
    CarData* record = Writable();
    if (record == nullptr) return;
    record->*field = value;
    if (CustomizeCar* car = currentCustomizeCar.Get()) (car->*apply)(record->*field);
  }
  void Text(std::string CarData::*field, std::string value, int place);
  void Indicators(platform::IndicatorsOn mode);
  CarData DefaultRecord(int index) const;

  int32_t carsLength = 0;
  bool carValuesIsInitilized = false;
  bool smokePreview_ = false;
  bool flamePreview_ = false;
};

}  // namespace TeamplateGame
