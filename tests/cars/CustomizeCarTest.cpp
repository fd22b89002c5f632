// CustomizeCar on every car: a record with every applied field changed, written through the
// manager's properties and read back from the live car, gives the same car when it is applied
// at spawn; the wheel oracles; the apply-time limits.
#include <gtest/gtest.h>

#include "CarWorld.h"
#include "cars/CarLimits.h"
#include "cars/Rims.h"
#include "cars/TextCar.h"
#include "platform/base/LogCapture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Projector.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/vehicle/VehicleExhaust.h"
#include "platform/vehicle/VehicleWheel.h"
#include "platform/vehicle/WheelSmoke.h"

namespace TeamplateGame::test {
namespace {

using namespace platform;
using CarData = GameData::CarData;
using CustomizeCarTest = CarWorld;

// Records hold colours as Color and materials return glm::vec4. The conversion copies the channels
// unchanged, so the colours can be compared exactly.
glm::vec4 Vec(Color c) { return {c.r, c.g, c.b, c.a}; }

// Every applied field moved away from the car's defaults, within its limits.
CarData Changed(const DefaultCarElemnet& car) {
  // Starts from the car's own record, so a field not set below keeps its default and a comparison
  // of the whole record still works.
  CarData r = car.CarData;
  // For each pair of limits used below, the front axle takes the odd entry and the rear the even
  // one, for example s[1] and s[0] for wheel size. Code that mixes up the axles is caught wherever
  // the two limits differ.
  const WheelSliderLimits& s = car.sliders;
  r.fullCarColor = {0.2f, 0.6f, 0.3f, 1.0f};
  r.glassColor = {0.9f, 0.1f, 0.1f, 0.5f};
  r.headLightColor = {0.3f, 0.4f, 1.0f, 1.0f};
  r.colorSmoke = {0.1f, 0.2f, 0.9f, 1.0f};
  r.reflectionBody = 0.25f;
  r.textuerIndex = 3;
  r.frontGlassText = "TIDE";
  r.backGlassText = "CROSS";
  r.hoodText = "ﺔﻋﺮﺴﻟا";  // stored shaped, shown as stored
  r.roofText = "R";
  r.trunkText = "T";
  r.rightDoorText = "RD";
  r.leftDoorText = "LD";
  r.sizeWheelF = s[1];
  r.sizeWheelB = s[0];
  r.wheelWidthF = s[3];
  r.wheelWidthB = s[2];
  r.trackWidthF = s[5];
  r.trackWidthB = s[4];
  // The cambers have opposite signs, so a lost sign or a swapped axle shows.
  r.wheelCamperF = -4.0f;
  r.wheelCamperB = 3.0f;
  r.sizeTireF = 40;
  r.sizeTireB = 70;
  r.frontSuSpentionDistance = s[9];
  r.backSuspentionDistance = s[8];
  r.frontSuspentionSpringForce = s[11];
  r.backSuspentionSpringForce = s[10];
  r.frontSuspentionSpringDamp = s[13];
  r.backSuspentionSpringDamp = s[12];
  r.rimsColor = {0.9f, 0.8f, 0.1f, 1.0f};
  r.rimsReflection = 0.3f;
  r.rimType = 7;
  r.brakeType = 4;
  r.tireTextuerType = 2;
  // These three are negated rather than set, so they differ from the default whichever way the car
  // has them.
  r.TCS = !r.TCS;
  r.ABS = !r.ABS;
  r.ESP = !r.ESP;
  r.stearingHelper = 0.35f;
  r.SH = true;
  r.maxSpeed = 211;
  r.maxTorque = 377;
  r.maxBreaK = 3100;
  r.mass = 1666;
  r.DrivetrainMode = 3;
  r.autoGear = false;
  r.shiftingThreshold = 0.6f;
  r.clutchThreshold = 0.4f;
  return r;
}

// Sends the record through the garage's setters one field at a time, as each must update both the
// stored record and the live car. A field added to Changed needs its setter here and a check in
// ExpectCarShows: without the setter the record comparison in the test fails, and without the
// check the car's side goes untested.
void WriteThroughProperties(CarDataManager& g, const CarData& r) {
  g.FullCarColor(r.fullCarColor);
  g.GlassColor(r.glassColor);
  g.HeadLightColor(r.headLightColor);
  g.ColorSmoke(r.colorSmoke);
  g.ReflectionBody(r.reflectionBody);
  g.TextuerIndex(r.textuerIndex);
  g.FrontGlassText(r.frontGlassText);
  g.BackGlassText(r.backGlassText);
  g.HoodText(r.hoodText);
  g.RoofText(r.roofText);
  g.TrunkText(r.trunkText);
  g.RightDoorText(r.rightDoorText);
  g.LeftDoorText(r.leftDoorText);
  g.SizeWheelF(r.sizeWheelF);
  g.SizeWheelB(r.sizeWheelB);
  g.WheelWidthF(r.wheelWidthF);
  g.WheelWidthB(r.wheelWidthB);
  g.TrackWidthF(r.trackWidthF);
  g.TrackWidthB(r.trackWidthB);
  g.WheelCamperF(r.wheelCamperF);
  g.WheelCamperB(r.wheelCamperB);
  g.SizeTireF(r.sizeTireF);
  g.SizeTireB(r.sizeTireB);
  g.FrontsuSpentionDistance(r.frontSuSpentionDistance);
  g.BackSuspentionDistance(r.backSuspentionDistance);
  g.FrontSuspentionSpringForce(r.frontSuspentionSpringForce);
  g.BackSuspentionSpringForce(r.backSuspentionSpringForce);
  g.FrontSuspentionSpringDamp(r.frontSuspentionSpringDamp);
  g.BackSuspentionSpringDamp(r.backSuspentionSpringDamp);
  g.RimsColor(r.rimsColor);
  g.RimsReflection(r.rimsReflection);
  g.RimType(r.rimType);
  g.BrakeType(r.brakeType);
  g.TireTextuerType(r.tireTextuerType);
  g.StearingHelper(r.stearingHelper);
  g.TCS(r.TCS);
  g.ABS(r.ABS);
  g.ESP(r.ESP);
  g.SH(r.SH);
  g.MaxSpeed(r.maxSpeed);
  g.MaxTorque(r.maxTorque);
  g.MaxBreaK(r.maxBreaK);
  g.Mass(r.mass);
  g.DrivetrainMode(r.DrivetrainMode);
  g.AutoGear(r.autoGear);
  g.ShiftingThreshold(r.shiftingThreshold);
  g.ClutchThreshold(r.clutchThreshold);
}

// A renderer can have several materials, and part.Index says which of them belongs to this part.
// The result refers to the live material, not to a copy.
Material& Slot(const IndexedMaterial& part) {
  return *part.partObjct->GetComponent<MeshRenderer>()->Materials()[part.Index];
}

// Reads the record's applied fields back from the live car (what it shows and how it drives).
void ExpectCarShows(const CustomizeCar& c, const CarData& r) {
  for (const IndexedMaterial& part : c.bodyParts) {
    EXPECT_EQ(Slot(part).color(), Vec(r.fullCarColor));
    EXPECT_FLOAT_EQ(Slot(part).GetFloat(Material::GlossinessId()), r.reflectionBody);
    EXPECT_EQ(Slot(part).GetTexture(Material::MainTexId()), c.texureData.Element[r.textuerIndex].texture);
  }
  for (const IndexedMaterial& part : c.glassParts) EXPECT_EQ(Slot(part).color(), Vec(r.glassColor));
  EXPECT_EQ(c.HeadLightsProjector->material->color(), Vec(r.headLightColor));
  for (const auto& smoke : c.wheelSmokeScriptArr) EXPECT_EQ(smoke->Color(), Vec(r.colorSmoke));
  // Must follow the order of TextCar's places and have one entry for each, because the loop below
  // pairs them by index.
  const std::string texts[] = {r.frontGlassText, r.backGlassText, r.hoodText,    r.roofText,
                               r.trunkText,      r.rightDoorText, r.leftDoorText};
  for (int place = 0; place < TextCar::kPlaces; ++place)
    EXPECT_EQ(c.textCar->textsCar[place]->text(), texts[place]);
  // The tables from here to camber are in wheel order: front left, front right, rear left, rear
  // right. Each therefore holds the front value twice, then the rear value twice.
  const float size[] = {r.sizeWheelF, r.sizeWheelF, r.sizeWheelB, r.sizeWheelB};
  const float width[] = {r.wheelWidthF, r.wheelWidthF, r.wheelWidthB, r.wheelWidthB};
  // Left wheels lie at negative x: a front track of 0.8 puts wheel 0 at -0.8 and wheel 1 at 0.8.
  const float track[] = {-r.trackWidthF, r.trackWidthF, -r.trackWidthB, r.trackWidthB};
  const float travel[] = {r.frontSuSpentionDistance, r.frontSuSpentionDistance, r.backSuspentionDistance,
                          r.backSuspentionDistance};
  const float spring[] = {r.frontSuspentionSpringForce, r.frontSuspentionSpringForce,
                          r.backSuspentionSpringForce, r.backSuspentionSpringForce};
  const float damper[] = {r.frontSuspentionSpringDamp, r.frontSuspentionSpringDamp,
                          r.backSuspentionSpringDamp, r.backSuspentionSpringDamp};
  const int profile[] = {r.sizeTireF, r.sizeTireF, r.sizeTireB, r.sizeTireB};
  const float camber[] = {r.wheelCamperF, r.wheelCamperF, r.wheelCamperB, r.wheelCamperB};
  const VehicleController& v = *c.vehicleController;
  const std::vector<VehicleWheel*> wheels = v.AllWheels();
  for (int w = 0; w < 4; ++w) {
    SCOPED_TRACE(w);
    // Width scales x, along the axle, and size scales the two radial axes. Wheel 3 is mirrored in
    // y: width 1.1 and size 1.2 give (1.1, -1.2, 1.2).
    EXPECT_EQ(c.wheels[w]->transform().LocalScale(),
              glm::vec3(width[w], w == 3 ? -size[w] : size[w], size[w]));
    const WheelCollider& collider = *c.wheelsCollider[w];
    // The collider takes only the size, on all axes alike. Neither the width nor the mirroring of
    // the wheel model may reach it.
    EXPECT_EQ(collider.transform().LocalScale(), glm::vec3(size[w]));
    EXPECT_FLOAT_EQ(collider.transform().LocalPosition().x, track[w]);
    EXPECT_FLOAT_EQ(collider.suspensionDistance, travel[w]);
    EXPECT_FLOAT_EQ(collider.suspensionSpring.spring, spring[w]);
    EXPECT_FLOAT_EQ(collider.suspensionSpring.damper, damper[w]);
    const float base = w < 2 ? c.frontWheelColliderRadius : c.rearWheelColliderRadius;
    // Each point of tire profile adds 0.8 mm to the radius: 40 on the front adds 0.032 and 70 on
    // the rear adds 0.056. The base is the axle's own radius, not the collider's current one, so
    // applying a record twice does not make the wheel grow.
    EXPECT_NEAR(collider.radius, base + profile[w] * 0.0008f, 1e-6f);
    EXPECT_FLOAT_EQ(c.tierMeshRender[w]->GetBlendShapeWeight(c.tireProfileShape), float(profile[w]));
    EXPECT_FLOAT_EQ(wheels[w]->camber, camber[w]);
    // Exactly one style may be active, but colour and gloss are checked on the hidden ones too, so
    // that a later change of rim type shows the chosen paint at once.
    for (size_t style = 0; style < c.rims[w]->rimsObj.size(); ++style) {
      GameObject& rim = *c.rims[w]->rimsObj[style];
      EXPECT_EQ(rim.ActiveSelf(), int(style) == r.rimType) << style;
      Material& m = *rim.GetComponent<MeshRenderer>()->Materials()[0];
      EXPECT_EQ(m.color(), Vec(r.rimsColor));
      EXPECT_FLOAT_EQ(m.GetFloat(Material::GlossinessId()), r.rimsReflection);
    }
  }
  for (const IndexedMaterial& part : c.tireParts)
    EXPECT_EQ(Slot(part).GetTexture(Material::MainTexId()), c.tireTextures[r.tireTextuerType]);
  for (const IndexedMaterial& part : c.brakeParts)
    EXPECT_EQ(Slot(part).GetTexture(Material::MainTexId()), c.brakeTextures[r.brakeType]);
  EXPECT_EQ(v.TCS, r.TCS);
  EXPECT_EQ(v.ABS, r.ABS);
  EXPECT_EQ(v.ESP, r.ESP);
  // SH is the switch and stearingHelper the strength. The one strength value goes to both the
  // linear and the angular helper.
  EXPECT_EQ(v.steeringHelper, r.SH);
  EXPECT_FLOAT_EQ(v.steerHelperLinearVelStrength, r.stearingHelper);
  EXPECT_FLOAT_EQ(v.steerHelperAngularVelStrength, r.stearingHelper);
  EXPECT_FLOAT_EQ(v.maxspeed, float(r.maxSpeed));
  EXPECT_FLOAT_EQ(v.maxEngineTorque, float(r.maxTorque));
  EXPECT_FLOAT_EQ(v.brakeTorque, float(r.maxBreaK));
  EXPECT_FLOAT_EQ(c.gameObject().GetComponent<Rigidbody>()->Mass(), float(r.mass));
  // The record stores the drivetrain as a plain number that must equal the enum's value, so
  // reordering that enum would change what saved records mean.
  EXPECT_EQ(int(v.wheelTypeChoise), r.DrivetrainMode);
  EXPECT_EQ(v.automaticGear, r.autoGear);
  EXPECT_FALSE(v.ChangingGear()) << "the automatic-gear choice is not the gear-change flag";
  EXPECT_FLOAT_EQ(v.gearShiftingThreshold, r.shiftingThreshold);
  // The record's clutchThreshold ends up in the controller's clutchInertia, in spite of the
  // different names.
  EXPECT_FLOAT_EQ(v.clutchInertia, r.clutchThreshold);
}

// Checks two routes to the same car. First the setters change a live car, then a new car is
// created from the record those setters stored, and both must pass the same checks. A setter that
// changes only the car fails on the record or on the second car; one that changes only the record
// fails on the first.
TEST_F(CustomizeCarTest, EveryFieldSetThroughThePropertiesShowsOnTheCarAndTheSameRecordSpawnsTheSameCar) {
  CarDataManager& garage = Garage();
  for (int i = 0; i < garage.CarsLength(); ++i) {
    const DefaultCarElemnet& car = Catalogue().DefaultCarsData[i];
    SCOPED_TRACE(car.name);
    garage.CreateCar(i, spawn_->transform());
    Steps(1);  // started: the stored record applied
    const CarData changed = Changed(car);
    WriteThroughProperties(garage, changed);
    // Compares the complete record before looking at the car, so a setter that stores a wrong or
    // limited value is told apart from one that fails to reach the car.
    EXPECT_EQ(garage.CurrentCarData(), changed);
    ExpectCarShows(*garage.currentCustomizeCar, changed);
    garage.CreateCar(i, spawn_->transform());  // the same record, applied at spawn
    Steps(1);
    // CreateCar has replaced the car, so currentCustomizeCar must be read again here: a reference
    // kept from the first check would point into the destroyed one.
    ExpectCarShows(*garage.currentCustomizeCar, changed);
  }
}

// Sets one wheel property at a time to plain numbers and checks the resulting geometry, including
// that the other axle stays as it was. ExpectCarShows cannot show this, because there both axles
// are written before anything is read.
TEST_F(CustomizeCarTest, TheWheelOraclesHold) {
  CarDataManager& garage = Garage();
  garage.CreateCar(0, spawn_->transform());
  Steps(1);
  // This reference stays valid for the whole test because no other car is created after it.
  CustomizeCar& c = *garage.currentCustomizeCar;
  // Size 1.2 on both axles: the wheel models across their radial axes (the rear right mirrored),
  // the colliders uniformly.
  garage.SizeWheelF(1.2f);
  garage.SizeWheelB(1.2f);
  for (int w = 0; w < 4; ++w) {
    const glm::vec3 s = c.wheels[w]->transform().LocalScale();
    // x is left out since it carries the wheel's width, which the size must not decide.
    EXPECT_FLOAT_EQ(s.y, w == 3 ? -1.2f : 1.2f) << w;
    EXPECT_FLOAT_EQ(s.z, 1.2f) << w;
    EXPECT_EQ(c.wheelsCollider[w]->transform().LocalScale(), glm::vec3(1.2f)) << w;
  }
  // Track 0.8 on the front axle only.
  const float rearX = c.wheelsCollider[2]->transform().LocalPosition().x;
  garage.TrackWidthF(0.8f);
  EXPECT_FLOAT_EQ(c.wheelsCollider[0]->transform().LocalPosition().x, -0.8f);
  EXPECT_FLOAT_EQ(c.wheels[0]->transform().LocalPosition().x, -0.8f);
  EXPECT_FLOAT_EQ(c.wheelsCollider[1]->transform().LocalPosition().x, 0.8f);
  // The rear track was read before the front was changed, and must be exactly where it was.
  EXPECT_FLOAT_EQ(c.wheelsCollider[2]->transform().LocalPosition().x, rearX);
  // Calipers are not in wheel order: number 2 belongs to wheel 0. It sits 0.08 inside the wheel,
  // at 0.08 - 0.8 = -0.72 when the wheel is at -0.8.
  EXPECT_FLOAT_EQ(c.breaksObj[2]->transform().LocalPosition().x, 0.08f - 0.8f);  // the caliper follows
  // Travel 0 on the rear axle: the record keeps 0, the colliders get the minimum travel.
  garage.BackSuspentionDistance(0.0f);
  // The getter must return what was asked for, not the raised travel that the colliders got, so
  // the limit never leaks back into the saved record.
  EXPECT_EQ(garage.BackSuspentionDistance(), 0.0f);
  EXPECT_FLOAT_EQ(c.wheelsCollider[2]->suspensionDistance, CustomizeCar::kMinSuspensionDistance);
  EXPECT_FLOAT_EQ(c.wheelsCollider[3]->suspensionDistance, CustomizeCar::kMinSuspensionDistance);
  // Tire profile 50 on the front: the shape key at 50 and the collider radius 4 cm larger.
  const float radius = c.wheelsCollider[0]->radius;
  garage.SizeTireF(50);
  EXPECT_FLOAT_EQ(c.tierMeshRender[0]->GetBlendShapeWeight(c.tireProfileShape), 50.0f);
  EXPECT_FLOAT_EQ(c.tierMeshRender[1]->GetBlendShapeWeight(c.tireProfileShape), 50.0f);
  // 50 points at 0.0008 each make 0.04. The difference equals the full amount only because this
  // car starts with a front profile of 0.
  EXPECT_NEAR(c.wheelsCollider[0]->radius, radius + 0.04f, 1e-6f);
  EXPECT_FLOAT_EQ(c.tierMeshRender[2]->GetBlendShapeWeight(c.tireProfileShape), 0.0f);
}

// Applies records straight to the car, past the garage's setters, as happens with a record that
// comes from outside. Bad numbers are pulled into range and logged field by field, while text that
// cannot be read as a record is refused as a whole.
TEST_F(CustomizeCarTest, ARecordOutOfRangeIsClampedWhenAppliedAndABadTextChangesNothing) {
  CarDataManager& garage = Garage();
  garage.CreateCar(1, spawn_->transform());
  Steps(1);
  CustomizeCar& c = *garage.currentCustomizeCar;
  const DefaultCarElemnet& car = Catalogue().DefaultCarsData[1];
  CarData r = car.CarData;
  // One case for each way of being out of range: below the minimum, above a general limit, not a
  // number, above this car's own slider limit, and a negative index.
  r.mass = -7;
  r.maxSpeed = 99999;
  r.sizeWheelF = std::numeric_limits<float>::quiet_NaN();
  r.trackWidthB = 40.0f;
  r.rimType = -3;
  // Created before the record is applied, as the warnings are logged during that call.
  LogCapture log;
  c.SetFullCarCustomization(r);
  EXPECT_FLOAT_EQ(c.gameObject().GetComponent<Rigidbody>()->Mass(), float(CarLimits::kMinMass));
  EXPECT_FLOAT_EQ(c.vehicleController->maxspeed, float(CarLimits::kMaxSpeed));
  EXPECT_FLOAT_EQ(c.wheelsCollider[0]->transform().LocalScale().x, car.CarData.sizeWheelF)
      << "NaN takes the default";
  // The limit comes from this car's sliders: 40 is cut to entry 5. Wheel 3 is on the right, so its
  // x is positive.
  EXPECT_FLOAT_EQ(c.wheelsCollider[3]->transform().LocalPosition().x, car.sliders[5]);
  // Rim type -3 is raised to 0, so the car still shows a rim instead of none.
  EXPECT_TRUE(c.rims[0]->rimsObj[0]->ActiveSelf());
  for (const char* field : {"mass", "maxSpeed", "sizeWheelF", "trackWidthB", "rimType"})
    EXPECT_TRUE(log.Contains(LogLevel::Warning, field)) << field;
  // Remembers the mass already clamped above, to show that the two refused texts below leave it
  // alone.
  const float mass = c.gameObject().GetComponent<Rigidbody>()->Mass();
  // This text is valid JSON with the wrong type for one field, while the next is no JSON at all.
  // Both must return false before anything is applied.
  EXPECT_FALSE(c.SetFullCarCustomization(std::string("{\"mass\":\"lots\"}")));
  EXPECT_FALSE(c.SetFullCarCustomization(std::string("not json")));
  EXPECT_FLOAT_EQ(c.gameObject().GetComponent<Rigidbody>()->Mass(), mass);
  // The refusals leave the car usable: the garage's own value, which never saw the bad record, is
  // still accepted.
  EXPECT_TRUE(c.SetFullCarCustomization(garage.InstantiationValue()));
}

// Lights and previews are not part of the record, so they are tested through direct calls. They
// belong to the moment: a new car starts with both previews off.
TEST_F(CustomizeCarTest, LightsAndPreviewsReachTheCar) {
  CarDataManager& garage = Garage();
  garage.CreateCar(0, spawn_->transform());
  Steps(1);
  CustomizeCar& c = *garage.currentCustomizeCar;
  c.ActiveFrontLight(true);
  // One call has to do two things: set the controller's high beam flag and activate the projector,
  // which is inactive on a new car.
  EXPECT_TRUE(c.vehicleController->highBeamHeadLightsOn);
  EXPECT_TRUE(c.HeadLightsProjector->gameObject().ActiveSelf());
  garage.FlishertOn();
  EXPECT_EQ(c.vehicleController->indicatorsOn, IndicatorsOn::All);
  garage.FlishertOff();
  EXPECT_EQ(c.vehicleController->indicatorsOn, IndicatorsOn::Off);
  garage.PreviewFlame(true);
  EXPECT_TRUE(garage.FlamePreviewOn());
  // The two previews are independent: turning on the flame must not turn on the smoke.
  EXPECT_FALSE(garage.SmokePreviewOn());
  for (const auto& e : c.exhausts) EXPECT_TRUE(e->previewFlames);
  garage.PreviewSmokeParticle(true);
  EXPECT_TRUE(c.vehicleController->PreviewSmoke());
  // This destroys the car that c refers to, so the checks after it ask the garage and no longer
  // use c.
  garage.CreateCar(1, spawn_->transform());
  EXPECT_FALSE(garage.FlamePreviewOn());
  EXPECT_FALSE(garage.SmokePreviewOn());
}

}  // namespace
}  // namespace TeamplateGame::test
