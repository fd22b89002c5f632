/*
 * Applies a car record to a built car: paint, textures, texts, wheel geometry, suspension and
 * driving settings. Awake caches the materials, wheels, colliders and base tire radii that the
 * setters rely on, and Start then applies either the record in the car's network creation data or
 * the one taken from CarDataManager. A whole record is clamped first and then pushed through
 * single-value setters that also work on their own. Axle setters act on two neighbouring entries
 * of the wheel arrays, and suspension, camber and drivetrain changes also wake the vehicle.
 */
#include "cars/CustomizeCar.h"

#include <glm/vec4.hpp>

#include "cars/CarDataManager.h"
#include "cars/CarLimits.h"
#include "cars/Rims.h"
#include "cars/TextCar.h"
#include "foundation/JsonHelper.h"
#include "localization/LanguageManager.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/netview/NetworkView.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Projector.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleExhaust.h"
#include "platform/vehicle/VehicleWheel.h"
#include "platform/vehicle/WheelSmoke.h"

namespace TeamplateGame {

using namespace platform;

namespace {

glm::vec4 ToVec(Color c) { return {c.r, c.g, c.b, c.a}; }

// The renderer's own material at the part's slot, or null when the part has no renderer or no such slot.
Material* OwnSlot(const IndexedMaterial& part) {
  GameObject* object = part.partObjct.Get();
  MeshRenderer* renderer = object ? object->GetComponent<MeshRenderer>() : nullptr;
  if (renderer == nullptr) return nullptr;
  const auto& materials = renderer->Materials();
  // The index is stored with the part, not with the renderer, so it is checked against this
  // renderer's slot count before use.
  if (part.Index < 0 || part.Index >= static_cast<int>(materials.size())) return nullptr;
  return materials[part.Index].get();
}

void SetLocalX(GameObject* object, float x) {
  if (object == nullptr) return;
  glm::vec3 p = object->transform().LocalPosition();
  p.x = x;
  object->transform().LocalPosition(p);
}

}  // namespace

// ---------------------------------------------------------------- creation and start

void CustomizeCar::Awake() {
  // The order below matters: IntWheelsValues reads vehicleController, and the radii are read from
  // the colliders it stores.
  InitMaterialBody();
  textCar = gameObject().GetComponentInChildren<TextCar>(true);
  vehicleController = gameObject().GetComponent<VehicleController>();
  exhausts.clear();
  for (VehicleExhaust* exhaust : gameObject().GetComponentsInChildren<VehicleExhaust>(true))
    exhausts.emplace_back(exhaust);
  IntWheelsValues();
  // One wheel stands for each axle. TireAxle adds the profile growth to these radii, so they have
  // to be taken before a tire size is applied.
  if (WheelCollider* rr = wheelsCollider[kRR].Get()) rearWheelColliderRadius = rr->radius;
  if (WheelCollider* fl = wheelsCollider[kFL].Get()) frontWheelColliderRadius = fl->radius;
  if (const CarDataManager* manager = CarDataManager::Instance()) {
    // Only remembered here. Start applies it, and only to a car without a NetworkView.
    carData = manager->CurrentCarData();
    hasCarData = true;
  }
}

// Prepares the body paint in one of two ways. With isSharedMaterialBody, the parts' renderers all
// get one new copy of the first part's material; otherwise partPaintMaterials collects the first
// material of each part for PartColor. Nothing is prepared when the first part has no
// MeshRenderer.
void CustomizeCar::InitMaterialBody() {
  if (bodyParts.empty()) return;
  GameObject* first = bodyParts[0].partObjct.Get();
  MeshRenderer* renderer = first ? first->GetComponent<MeshRenderer>() : nullptr;
  if (renderer == nullptr) return;
  if (isSharedMaterialBody) {
    fullBodyPaintMaterial = std::make_shared<Material>(*renderer->SharedMaterial());
    for (const IndexedMaterial& part : bodyParts)
      if (GameObject* o = part.partObjct.Get())
        if (auto* r = o->GetComponent<MeshRenderer>()) r->SharedMaterial(fullBodyPaintMaterial);
    return;
  }
  for (size_t i = 0; i < partPaintMaterials.size() && i < bodyParts.size(); ++i) {
    GameObject* object = bodyParts[i].partObjct.Get();
    MeshRenderer* r = object ? object->GetComponent<MeshRenderer>() : nullptr;
    partPaintMaterials[i] = r && !r->Materials().empty() ? r->Materials().front() : nullptr;
  }
}

// Caches wheel models and colliders in the order front left, front right, rear left, rear right.
// The axle methods count on it when they treat first as the left wheel and first + 1 as the right.
// An absent wheel leaves an empty entry, which the setters test for. The wheel list is cleared
// before it is filled, so a repeated call does not add the wheels twice.
void CustomizeCar::IntWheelsValues() {
  const VehicleController* controller = vehicleController.Get();
  if (controller == nullptr) return;
  const VehicleWheel* four[] = {
      controller->FrontLeftWheelCollider.Get(), controller->FrontRightWheelCollider.Get(),
      controller->RearLeftWheelCollider.Get(), controller->RearRightWheelCollider.Get()};
  for (int i = 0; i < 4; ++i) {
    wheels[i] = four[i] ? four[i]->wheelModel : Ref<GameObject>();
    wheelsCollider[i] = four[i] ? four[i]->Collider() : nullptr;
  }
  wc.clear();
  for (VehicleWheel* wheel : gameObject().GetComponentsInChildren<VehicleWheel>(true)) wc.emplace_back(wheel);
}

void CustomizeCar::Start() {
  ActiveFrontLight(false);
  // A car made for a room takes its look from the record it was created with, on every copy.
  if (const auto* view = gameObject().GetComponent<netview::NetworkView>()) {
    // Once a NetworkView is present, the manager's record is not used: with no creation data, or a
    // first item that is not a string, the car keeps its template look.
    const auto& data = view->InstantiationData();
    const std::string* json = data.empty() ? nullptr : data.front().As<std::string>();
    if (json != nullptr) SetFullCarCustomization(*json);
    return;
  }
  if (hasCarData) SetFullCarCustomization(carData);
}

// ---------------------------------------------------------------- the whole record

void CustomizeCar::SetFullCarCustomization(const GameData::CarData& record) {
  // Clamping works on a copy, so the caller's record stays as it was passed. The returned lines
  // can be dropped because each change has already been logged.
  GameData::CarData r = record;
  ClampCarData(r, defaults);
  // The shared driving preset first, so the record's own aids win and toggles, record and car agree.
  if (VehicleController* controller = vehicleController.Get()) controller->AdoptBehavior();
  SetFullBodyColor(r.fullCarColor);
  SetReflection(r.reflectionBody);
  SetGlassColor(r.glassColor);
  SetLightsColor(r.headLightColor);
  SetColorSmoke(r.colorSmoke);
  SetTexture(r.textuerIndex);
  // The position in this array is the place number: hoodText, at index 2, goes to textsCar[2]. The
  // array has to stay in step with TextCar::kPlaces and the order of textsCar.
  const std::string* texts[] = {&r.frontGlassText, &r.backGlassText, &r.hoodText,    &r.roofText,
                                &r.trunkText,      &r.rightDoorText, &r.leftDoorText};
  for (int place = 0; place < TextCar::kPlaces; ++place) SetTextOnCar(*texts[place], place);
  SetWheels(r);
  SetSizeTireFront(r.sizeTireF);
  SetSizeTireBack(r.sizeTireB);
  SetFrontSuspensionsSpringForce(r.frontSuspentionSpringForce);
  SetBackSuspensionsSpringForce(r.backSuspentionSpringForce);
  SetFrontSuspensionsSpringDamper(r.frontSuspentionSpringDamp);
  SetBackSuspensionsSpringDamper(r.backSuspentionSpringDamp);
  SetColorCustomizationWheels(r);
  StearingHelper(r.stearingHelper);  // turns the helper on; the record's switch follows
  SetTCS(r.TCS);
  SetABS(r.ABS);
  SetESP(r.ESP);
  SetSH(r.SH);
  SetMaxSpeed(r.maxSpeed);
  SetMaxTorque(r.maxTorque);
  SetMaxBreak(r.maxBreaK);
  SetMass(r.mass);
  SetDrivetrainMode(r.DrivetrainMode);
  SetGearManual(r.autoGear);
  SetGearShiftingThreshold(r.shiftingThreshold);
  SetClutchThreshold(r.clutchThreshold);
}

// Parses the whole record before touching the car, so a string that fails to parse changes nothing
// and returns false. True means the record was applied, possibly with clamped values.
bool CustomizeCar::SetFullCarCustomization(const std::string& recordJson) {
  const platform::Result<GameData::CarData> record = JsonHelper::FromJson<GameData::CarData>(recordJson);
  if (!record) {
    Log::Error("CustomizeCar '{}': the car's record is not a car record ({}); the template's look stays",
               gameObject().Name(), record.Error());
    return false;
  }
  SetFullCarCustomization(*record);
  return true;
}

// ---------------------------------------------------------------- body

void CustomizeCar::PaintSlots(const std::vector<IndexedMaterial>& parts,
                              const std::function<void(Material&)>& paint) {
  // A part without a usable material slot is passed over, so it does not keep the remaining parts
  // from being painted.
  for (const IndexedMaterial& part : parts)
    if (Material* m = OwnSlot(part)) paint(*m);
}

void CustomizeCar::SetFullBodyColor(Color color) {
  PaintSlots(bodyParts, [&](Material& m) { m.color(ToVec(color)); });
}

// Works on the materials InitMaterialBody collected for separately painted parts. A null entry is
// skipped, but the index is not checked, so callers must keep it within partPaintMaterials.
void CustomizeCar::PartColor(int part, Color color) {
  if (Material* m = partPaintMaterials[part].get()) m->color(ToVec(color));
}
// These numbers follow the order of bodyParts, since entry i was taken from bodyParts[i]: 0 is the
// body, 1 the door, and so on up to 6 for the back bumper. Reordering that list would send colours
// to the wrong parts.
void CustomizeCar::SetBodyColor(Color color) { PartColor(0, color); }
void CustomizeCar::SetDoorColor(Color color) { PartColor(1, color); }
void CustomizeCar::SetHoodColor(Color color) { PartColor(2, color); }
void CustomizeCar::SetRoofColor(Color color) { PartColor(3, color); }
void CustomizeCar::SetTrunkColor(Color color) { PartColor(4, color); }
void CustomizeCar::SetFrontBumberColor(Color color) { PartColor(5, color); }
void CustomizeCar::SetBackBumberColor(Color color) { PartColor(6, color); }

void CustomizeCar::SetGlassColor(Color color) {
  PaintSlots(glassParts, [&](Material& m) { m.color(ToVec(color)); });
}

void CustomizeCar::SetLightsColor(Color color) {
  // The colour goes onto the projector's material; whether the beam shows at all is decided
  // separately by ActiveFrontLight.
  if (Projector* projector = HeadLightsProjector.Get(); projector && projector->material)
    projector->material->color(ToVec(color));
}

void CustomizeCar::SetReflection(float val) {
  PaintSlots(bodyParts, [&](Material& m) { m.SetFloat(Material::GlossinessId(), val); });
}

void CustomizeCar::SetTexture(int index) {
  // Checked against this car's own list, which can be shorter than the common limit used for
  // clamping. An index that passed ClampCarData may therefore still be refused here, and the body
  // keeps its texture.
  if (index < 0 || index >= static_cast<int>(texureData.Element.size())) {
    Log::Warning("CustomizeCar '{}': no body texture {} (the car has {})", gameObject().Name(), index,
                 texureData.Element.size());
    return;
  }
  const std::shared_ptr<Texture>& texture = texureData.Element[index].texture;
  PaintSlots(bodyParts, [&](Material& m) { m.SetTexture(Material::MainTexId(), texture); });
}

void CustomizeCar::SetTextOnCar(const std::string& text, int index) {
  const TextCar* texts = textCar.Get();
  // A car without a TextCar and a place outside the array both end up as a null widget, so one
  // test covers both.
  ui::Text* widget = texts && index >= 0 && index < TextCar::kPlaces ? texts->textsCar[index].Get() : nullptr;
  if (widget == nullptr) return;
  widget->text(text);
  // Without a LanguageManager the text is still set and the widget keeps the font it has.
  if (const LanguageManager* language =
          LanguageManager::HasInstance() ? LanguageManager::instance() : nullptr)
    widget->font(language->GetFont());
}

void CustomizeCar::SetColorSmoke(Color color) {
  for (const auto& smoke : wheelSmokeScriptArr)
    if (WheelSmoke* s = smoke.Get()) s->SetColor(ToVec(color));
}

void CustomizeCar::ActiveFrontLight(bool value) {
  // The controller's flag and the projector object are switched together so that the two agree.
  if (VehicleController* controller = vehicleController.Get()) controller->highBeamHeadLightsOn = value;
  if (Projector* projector = HeadLightsProjector.Get()) projector->gameObject().SetActive(value);
}

void CustomizeCar::Flame(bool state) {
  for (const auto& exhaust : exhausts)
    if (VehicleExhaust* e = exhaust.Get()) e->previewFlames = state;
}

// Used where an absent vehicle should be logged as an error; the plain driving setters skip it
// silently.
bool CustomizeCar::CheckVehicle(const VehicleController* vehicle) const {
  if (vehicle != nullptr) return true;
  Log::Error("Vehicle is missing!");
  return false;
}

// Clears the vehicle's sleeping state. The setters for suspension, camber and drivetrain end with
// this call, so that a car at rest takes up the new setup.
void CustomizeCar::OverrideVehicle(VehicleController* vehicle) {
  if (CheckVehicle(vehicle)) vehicle->IsSleeping(false);
}

// ---------------------------------------------------------------- wheels

void CustomizeCar::SetWheels(const GameData::CarData& r) {
  SetSizeWheelFront(r.sizeWheelF);
  SetSizeWheelBack(r.sizeWheelB);
  SetWidthTrackWheelFront(r.trackWidthF);
  SetWidthTrackWheelBack(r.trackWidthB);
  SetWidthWheelFront(r.wheelWidthF);
  SetWidthWheelBack(r.wheelWidthB);
  SetCamberFront(r.wheelCamperF);
  SetCamberBack(r.wheelCamperB);
  SeteFrontSuspentionDistanc(r.frontSuSpentionDistance);
  SeteBackSuspentionDistanc(r.backSuspentionDistance);
}

// Scales the wheel model in y and z and keeps x, which belongs to WidthAxle, so size and width can
// be set in either order. The collider's transform gets val on all three axes. With val 1.2, the
// rear-right model gets y = -1.2 and z = 1.2.
void CustomizeCar::SizeAxle(int first, float val) {
  for (int i = first; i < first + 2; ++i) {
    if (GameObject* wheel = wheels[i].Get()) {
      const float x = wheel->transform().LocalScale().x;
      wheel->transform().LocalScale({x, i == kRR ? -val : val, val});  // the rear-right wheel is mirrored
    }
    if (WheelCollider* collider = wheelsCollider[i].Get()) collider->transform().LocalScale(glm::vec3(val));
  }
}
void CustomizeCar::SetSizeWheelFront(float val) { SizeAxle(kFL, val); }
void CustomizeCar::SetSizeWheelBack(float val) { SizeAxle(kRL, val); }

void CustomizeCar::WidthAxle(int first, float val) {
  for (int i = first; i < first + 2; ++i)
    if (GameObject* wheel = wheels[i].Get()) {
      glm::vec3 s = wheel->transform().LocalScale();
      s.x = val;
      wheel->transform().LocalScale(s);
    }
}
void CustomizeCar::SetWidthWheelFront(float val) { WidthAxle(kFL, val); }
void CustomizeCar::SetWidthWheelBack(float val) { WidthAxle(kRL, val); }

// Places the two wheels of an axle symmetrically, with collider and visible model at the same
// local x. With val 0.8, the left wheel sits at -0.8 and the right one at 0.8.
void CustomizeCar::TrackAxle(int first, float val) {
  for (int i = first; i < first + 2; ++i) {
    const float x = i == first ? -val : val;  // left wheels at -x
    if (WheelCollider* collider = wheelsCollider[i].Get()) SetLocalX(&collider->gameObject(), x);
    SetLocalX(wheels[i].Get(), x);
  }
  // The calipers follow their wheels, so they never float beside a moved wheel.
  CaliperPair(first == kFL ? 2 : 0, val);
}
void CustomizeCar::SetWidthTrackWheelFront(float val) { TrackAxle(kFL, val); }
void CustomizeCar::SetWidthTrackWheelBack(float val) { TrackAxle(kRL, val); }

void CustomizeCar::CamberAxle(int first, float val) {
  VehicleController* controller = vehicleController.Get();
  if (controller == nullptr) return;
  const VehicleWheel* left =
      first == kFL ? controller->FrontLeftWheelCollider.Get() : controller->RearLeftWheelCollider.Get();
  const VehicleWheel* right =
      first == kFL ? controller->FrontRightWheelCollider.Get() : controller->RearRightWheelCollider.Get();
  // Goes through all cached wheels but changes only the two the controller names for this axle, so
  // extra wheels keep their camber. An unset left or right matches nothing, because w is tested
  // for null first.
  for (const auto& wheel : wc)
    if (VehicleWheel* w = wheel.Get(); w && (w == left || w == right)) w->camber = val;
  OverrideVehicle(controller);
}
void CustomizeCar::SetCamberFront(float val) { CamberAxle(kFL, val); }
void CustomizeCar::SetCamberBack(float val) { CamberAxle(kRL, val); }

void CustomizeCar::DistanceAxle(int first, float distance) {
  if (!CheckVehicle(vehicleController.Get())) return;
  // Zero or less becomes the minimum travel here, which is why ClampCarData can let a stored 0
  // through.
  const float applied = distance <= 0.0f ? kMinSuspensionDistance : distance;
  for (int i = first; i < first + 2; ++i)
    if (WheelCollider* collider = wheelsCollider[i].Get()) collider->suspensionDistance = applied;
  OverrideVehicle(vehicleController.Get());
}
void CustomizeCar::SeteFrontSuspentionDistanc(float distance) { DistanceAxle(kFL, distance); }
void CustomizeCar::SeteBackSuspentionDistanc(float distance) { DistanceAxle(kRL, distance); }

void CustomizeCar::SpringAxle(int first, float value, bool damper) {
  if (!CheckVehicle(vehicleController.Get())) return;
  WheelCollider* left = wheelsCollider[first].Get();
  if (left == nullptr) return;
  // The left wheel's spring is copied, one member is replaced, and the result goes to both wheels.
  // Setting the force thus keeps the left wheel's damper, and the other way round, and both sides
  // end up equal. Without a left collider neither side changes.
  JointSpring spring = left->suspensionSpring;
  (damper ? spring.damper : spring.spring) = value;
  for (int i = first; i < first + 2; ++i)
    if (WheelCollider* collider = wheelsCollider[i].Get()) collider->suspensionSpring = spring;
  OverrideVehicle(vehicleController.Get());
}
void CustomizeCar::SetFrontSuspensionsSpringForce(float v) { SpringAxle(kFL, v, false); }
void CustomizeCar::SetBackSuspensionsSpringForce(float v) { SpringAxle(kRL, v, false); }
void CustomizeCar::SetFrontSuspensionsSpringDamper(float v) { SpringAxle(kFL, v, true); }
void CustomizeCar::SetBackSuspensionsSpringDamper(float v) { SpringAxle(kRL, v, true); }

void CustomizeCar::TireAxle(int first, int val) {
  // Tire meshes lie in groups of four in wheel order, so a step of 4 reaches the same axle in the
  // next group. Starting at 2 with eight meshes, this covers 2, 3, 6 and 7. The inner bound check
  // allows for an incomplete last group.
  for (size_t i = first; i < tierMeshRender.size(); i += 4)
    for (size_t w = i; w < i + 2 && w < tierMeshRender.size(); ++w)
      if (SkinnedMeshRenderer* tire = tierMeshRender[w].Get())
        tire->SetBlendShapeWeight(tireProfileShape, float(val));
  // The radius is worked out from the value stored in Awake, not from the present one, so repeated
  // calls do not add up and val 0 gives back the base radius.
  const float base = first == kFL ? frontWheelColliderRadius : rearWheelColliderRadius;
  for (int i = first; i < first + 2; ++i)
    if (WheelCollider* collider = wheelsCollider[i].Get())
      collider->radius = float(val) * kTireProfileGrowth + base;
}
void CustomizeCar::SetSizeTireFront(int val) { TireAxle(kFL, val); }
void CustomizeCar::SetSizeTireBack(int val) { TireAxle(kRL, val); }

void CustomizeCar::SetColorCustomizationWheels(const GameData::CarData& r) {
  SetRimType(r.rimType);
  SetBrakeType(r.brakeType);
  SetTireType(r.tireTextuerType);
  SetRimColor(r.rimsColor);
  SetRimReflection(r.rimsReflection);
}

void CustomizeCar::SetRimType(int val) {
  // All sets are checked before one is touched, so a style absent from a single set leaves the
  // current rims showing. The check also makes the direct rimsObj[val] access below valid.
  for (const auto& set : rims)
    if (const Rims* r = set.Get(); r && (val < 0 || val >= static_cast<int>(r->rimsObj.size()))) {
      Log::Warning("CustomizeCar '{}': no rim style {}; the rims stay", gameObject().Name(), val);
      return;
    }
  // Every style is hidden first, otherwise the previous one would stay visible inside the new one.
  InActiveAllRims();
  for (const auto& set : rims)
    if (const Rims* r = set.Get())
      if (GameObject* style = r->rimsObj[val].Get()) style->SetActive(true);
}

void CustomizeCar::InActiveAllRims() {
  for (const auto& set : rims)
    if (const Rims* r = set.Get())
      for (const auto& style : r->rimsObj)
        if (GameObject* o = style.Get()) o->SetActive(false);
}

void CustomizeCar::Finish(const std::vector<IndexedMaterial>& parts,
                          const std::vector<std::shared_ptr<Texture>>& textures, int val) {
  if (val < 0 || val >= static_cast<int>(textures.size())) {
    Log::Warning("CustomizeCar '{}': no wheel texture {} (there are {})", gameObject().Name(), val,
                 textures.size());
    return;
  }
  if (!textures[val]) return;  // a texture that did not load leaves the finish as it is
  PaintSlots(parts, [&](Material& m) { m.SetTexture(Material::MainTexId(), textures[val]); });
}
void CustomizeCar::SetBrakeType(int val) { Finish(brakeParts, brakeTextures, val); }
void CustomizeCar::SetTireType(int val) { Finish(tireParts, tireTextures, val); }

// Paints slot 0 of every style, hidden ones included, so a later SetRimType shows a style that
// already has the colour.
void CustomizeCar::SetRimColor(Color color) {
  for (const auto& set : rims)
    if (const Rims* r = set.Get())
      for (const auto& style : r->rimsObj)
        if (Material* m = OwnSlot({0, style})) m->color(ToVec(color));
}

// Covers hidden styles as well, for the same reason as SetRimColor.
void CustomizeCar::SetRimReflection(float val) {
  for (const auto& set : rims)
    if (const Rims* r = set.Get())
      for (const auto& style : r->rimsObj)
        if (Material* m = OwnSlot({0, style})) m->SetFloat(Material::GlossinessId(), val);
}

// breaksObj holds the rear pair at 0 and 1 and the front pair at 2 and 3, the reverse of the wheel
// arrays. Each caliper is offset from its wheel towards the centre by kCaliperInset: if the inset
// were 0.1, a val of 0.8 would put the pair at -0.7 and 0.7.
void CustomizeCar::CaliperPair(int first, float val) {
  SetLocalX(breaksObj[first].Get(), kCaliperInset - val);
  SetLocalX(breaksObj[first + 1].Get(), val - kCaliperInset);
}
// Moves the calipers alone. A later track width change calls CaliperPair again and replaces a
// position set here.
void CustomizeCar::SetBrakeFrontPosition(float val) { CaliperPair(2, val); }
void CustomizeCar::SetBrakeBackPosition(float val) { CaliperPair(0, val); }

// ---------------------------------------------------------------- driving

void CustomizeCar::SetTCS(bool state) {
  if (VehicleController* c = vehicleController.Get()) c->TCS = state;
}
void CustomizeCar::SetABS(bool state) {
  if (VehicleController* c = vehicleController.Get()) c->ABS = state;
}
void CustomizeCar::SetESP(bool state) {
  if (VehicleController* c = vehicleController.Get()) c->ESP = state;
}
void CustomizeCar::SetSH(bool state) {
  if (VehicleController* c = vehicleController.Get()) c->steeringHelper = state;
}
// Gives both helper strengths the same value and switches the helper on as a side effect. A caller
// that wants it off has to call SetSH(false) afterwards.
void CustomizeCar::StearingHelper(float value) {
  if (VehicleController* c = vehicleController.Get()) {
    c->steeringHelper = true;
    c->steerHelperLinearVelStrength = c->steerHelperAngularVelStrength = value;
  }
}
void CustomizeCar::SetCounterSteering(bool value) {
  if (VehicleController* c = vehicleController.Get()) c->counterSteering = value;
}
void CustomizeCar::SetMaxSpeed(int value) {
  if (VehicleController* c = vehicleController.Get()) c->maxspeed = float(value);
}
void CustomizeCar::SetMaxTorque(int value) {
  if (VehicleController* c = vehicleController.Get()) c->maxEngineTorque = float(value);
}
void CustomizeCar::SetMaxBreak(int value) {
  if (VehicleController* c = vehicleController.Get()) c->brakeTorque = float(value);
}
void CustomizeCar::SetMass(int value) {
  // Mass goes to the Rigidbody, not the controller, and is not checked here. Whole records have
  // already been clamped to at least 1; for a single typed value, CarLimits::MassAllowed gives the
  // matching test.
  if (Rigidbody* body = gameObject().GetComponent<Rigidbody>()) body->Mass(float(value));
}
void CustomizeCar::SetDrivetrainMode(int mode) {
  VehicleController* c = vehicleController.Get();
  if (!CheckVehicle(c)) return;
  // Tested before the cast to WheelType, so a mode outside 0..3 never reaches the controller and
  // the present mode stays.
  if (mode < 0 || mode >= CarLimits::kDrivetrainModes) {
    Log::Warning("CustomizeCar '{}': no drivetrain mode {}; kept {}", gameObject().Name(), mode,
                 int(c->wheelTypeChoise));
    return;
  }
  c->wheelTypeChoise = static_cast<WheelType>(mode);
  OverrideVehicle(c);
}
void CustomizeCar::SetGearManual(bool value) {
  // Despite the method's name, true turns automatic gears on; the record's autoGear is passed in
  // unchanged.
  if (VehicleController* c = vehicleController.Get()) c->automaticGear = value;
}
void CustomizeCar::SetGearShiftingThreshold(float targetValue) {
  if (VehicleController* c = vehicleController.Get()) c->gearShiftingThreshold = targetValue;
}
void CustomizeCar::SetClutchThreshold(float targetValue) {
  // The record's clutchThreshold ends up in the controller's clutchInertia, so the two names stand
  // for one value.
  if (VehicleController* c = vehicleController.Get()) c->clutchInertia = targetValue;
}

}  // namespace TeamplateGame
