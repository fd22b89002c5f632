#pragma once
// The one place that turns a car record into what the car looks like and how it drives. The
// car's template fills the content members (parts, lights, wheels, textures); creation takes
// the live components and a copy of the current record; start applies the whole record. Each
// operation changes one quantity on this car at once; the car manager's property setters call
// them. Body: paint by material slot on each renderer's own materials (so two cars of one model
// never share paint), glass, headlights, gloss, body texture, texts, smoke colour, flames.
// Wheels: size, width, track, camber, suspension, tire profile, rims, tire and brake finish.
// Driving: aids, helper strength, top speed, torque, brake, mass, drivetrain, gearbox.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cars/DefaultCarsElements.h"
#include "foundation/Color.h"
#include "foundation/GameData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Material;
class Projector;
class SkinnedMeshRenderer;
class Texture;
class VehicleController;
class VehicleExhaust;
class VehicleWheel;
class WheelCollider;
class WheelSmoke;
}  // namespace platform

namespace TeamplateGame {

class Rims;
class TextCar;

// A paintable (or glass, tire, brake) material: position `Index` in the material list of the
// renderer on `partObjct`.
struct IndexedMaterial {
  int32_t Index = 0;
  platform::Ref<platform::GameObject> partObjct;
};

// One body texture the garage offers: its button picture and the texture.
struct TextureDat {
  int32_t index = 0;
  std::string sprite;  // content path of the button picture
  std::shared_ptr<platform::Texture> texture;
};
struct TexureData {
  std::vector<TextureDat> Element;
};

class CustomizeCar : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(CustomizeCar)

  // Wheel order: front left, front right, rear left, rear right.
  static constexpr int kFL = 0, kFR = 1, kRL = 2, kRR = 3;
  // The travel a suspension distance of 0 or less is applied as.
  static constexpr float kMinSuspensionDistance = 0.05f;
  // Collider radius growth per unit of tire profile (profile 100 adds 8 cm).
  static constexpr float kTireProfileGrowth = 0.0008f;
  // Calipers sit this far inside the track line.
  static constexpr float kCaliperInset = 0.08f;

  // ---- content, set by the car's template ----
  // Without shared material, positions 0..6: body, doors, hood, roof, trunk, front bumper,
  // back bumper; later entries (lower levels of detail) take the same paint.
  std::vector<IndexedMaterial> bodyParts;
  std::vector<IndexedMaterial> glassParts;
  bool isSharedMaterialBody = false;
  platform::Ref<platform::Projector> HeadLightsProjector;
  TexureData texureData;
  // The tire meshes with the profile shape key: 4 by wheel, then their lower levels of detail.
  std::vector<platform::Ref<platform::SkinnedMeshRenderer>> tierMeshRender;
  int tireProfileShape = 0;  // the shape key's index in the tire meshes
  std::array<platform::Ref<Rims>, 4> rims;
  std::vector<IndexedMaterial> tireParts, brakeParts;  // by wheel order, levels of detail after
  std::vector<std::shared_ptr<platform::Texture>> tireTextures, brakeTextures;
  std::array<platform::Ref<platform::GameObject>, 4> breaksObj;  // calipers: rear pair 0, 1; front pair 2, 3
  std::vector<platform::Ref<platform::WheelSmoke>> wheelSmokeScriptArr;

  // ---- taken at creation ----
  std::array<platform::Ref<platform::GameObject>, 4> wheels;
  std::array<platform::Ref<platform::WheelCollider>, 4> wheelsCollider;
  std::vector<platform::Ref<platform::VehicleWheel>> wc;
  std::shared_ptr<platform::Material> fullBodyPaintMaterial;
  // Separate mode: body, doors, hood, roof, trunk, front bumper, back bumper.
  std::array<std::shared_ptr<platform::Material>, 7> partPaintMaterials;
  platform::Ref<TextCar> textCar;
  platform::Ref<platform::VehicleController> vehicleController;
  std::vector<platform::Ref<platform::VehicleExhaust>> exhausts;
  float frontWheelColliderRadius = 0.0f;
  float rearWheelColliderRadius = 0.0f;
  GameData::CarData carData;
  // The car's catalogue entry: the ranges and fallbacks a record is brought into before it applies.
  DefaultCarElemnet defaults;
  bool hasCarData = false;  // a car manager gave the record (a bare template has none)

  void Awake() override;
  void Start() override;

  // ---- the whole record ----
  // Applies every applied field of a record, brought into the car's limits first (CarLimits.h).
  void SetFullCarCustomization(const GameData::CarData& record);
  // The same from a record's JSON text (a network copy's instantiation value); false (logged,
  // nothing changed) when the text is not such a record.
  bool SetFullCarCustomization(const std::string& recordJson);

  // ---- body ----
  void SetFullBodyColor(Color color);
  void SetBodyColor(Color color);
  void SetDoorColor(Color color);
  void SetHoodColor(Color color);
  void SetRoofColor(Color color);
  void SetTrunkColor(Color color);
  void SetFrontBumberColor(Color color);
  void SetBackBumberColor(Color color);
  void SetGlassColor(Color color);
  void SetLightsColor(Color color);
  void SetReflection(float val);
  // Body texture by position in texureData (0 is the model's own).
  void SetTexture(int index);
  // Place 0..6 shows `text` as stored (already shaped), in the current language's font.
  void SetTextOnCar(const std::string& text, int index);
  void SetColorSmoke(Color color);
  void ActiveFrontLight(bool value);
  void Flame(bool state);
  bool CheckVehicle(const platform::VehicleController* vehicle) const;
  void OverrideVehicle(platform::VehicleController* vehicle);

  // ---- wheels ----
  void SetWheels(const GameData::CarData& record);
  void SetSizeWheelFront(float val);
  void SetSizeWheelBack(float val);
  void SetWidthWheelFront(float val);
  void SetWidthWheelBack(float val);
  void SetWidthTrackWheelFront(float val);
  void SetWidthTrackWheelBack(float val);
  void ReSetWidthTrackWheelFront(float val) { SetWidthTrackWheelFront(val); }
  void ResetWidthTrack(float val) { SetWidthTrackWheelBack(val); }
  void SetCamberFront(float val);
  void SetCamberBack(float val);
  void SeteFrontSuspentionDistanc(float distance);
  void SeteBackSuspentionDistanc(float distance);
  void SetFrontSuspensionsSpringForce(float targetValue);
  void SetBackSuspensionsSpringForce(float targetValue);
  void SetFrontSuspensionsSpringDamper(float targetValue);
  void SetBackSuspensionsSpringDamper(float targetValue);
  void SetSizeTireFront(int val);
  void SetSizeTireBack(int val);
  void SetColorCustomizationWheels(const GameData::CarData& record);
  void SetRimType(int val);
  void InActiveAllRims();
  void SetBrakeType(int val);
  void SetTireType(int val);
  void SetRimColor(Color color);
  void SetRimReflection(float val);
  void SetBrakeFrontPosition(float val);
  void SetBrakeBackPosition(float val);

  // ---- driving ----
  void SetTCS(bool state);
  void SetABS(bool state);
  void SetESP(bool state);
  void SetSH(bool state);
  // Steering helper on, both helper strengths = value.
  void StearingHelper(float value);
  void SetCounterSteering(bool value);
  void SetMaxSpeed(int value);
  void SetMaxTorque(int value);
  void SetMaxBreak(int value);
  void SetMass(int value);
  void SetDrivetrainMode(int mode);
  // The automatic-gear choice: the controller's automatic gearbox on or off.
  void SetGearManual(bool value);
  void SetGearShiftingThreshold(float targetValue);
  void SetClutchThreshold(float targetValue);

 private:
  void InitMaterialBody();
  void IntWheelsValues();
  void PaintSlots(const std::vector<IndexedMaterial>& parts,
                  const std::function<void(platform::Material&)>& paint);
  void PartColor(int part, Color color);
  void SizeAxle(int first, float val);
  void WidthAxle(int first, float val);
  void TrackAxle(int first, float val);
  void CamberAxle(int first, float val);
  void DistanceAxle(int first, float distance);
  void SpringAxle(int first, float value, bool damper);
  void TireAxle(int first, int val);
  void CaliperPair(int first, float val);
  void Finish(const std::vector<IndexedMaterial>& parts,
              const std::vector<std::shared_ptr<platform::Texture>>& textures, int val);
};

}  // namespace TeamplateGame
