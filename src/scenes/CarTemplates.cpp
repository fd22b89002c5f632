/*
 * Turns catalogue entries and car model files into complete playable car templates.
 * RegisterCarTemplates loads each model, has CarModelProblem check it and registers a function
 * that calls BuildCar. BuildCar unpacks the model, adds physics and wheels, then lets the Add
 * helpers attach effects, lamps, texts and finishes to nodes found by name. The helpers share
 * state through the VehicleController and CustomizeCar components, so their order in BuildCar
 * matters.
 */
#include "scenes/CarTemplates.h"

#include <cstdlib>
#include <map>
#include <memory>

#include "cars/CarSpawnHooks.h"
#include "cars/CustomizeCar.h"
#include "cars/DefaultSliderCarData.h"
#include "cars/Rims.h"
#include "cars/TextCar.h"
#include "gameplay/CarPointsReference.h"
#include "online/CarNetworkSync.h"
#include "platform/audio/EngineSound.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/modelphysics/ModelColliders.h"
#include "platform/physics/JointSpring.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLoader.h"
#include "platform/render/NodeExtras.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Projector.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleExhaust.h"
#include "platform/vehicle/VehicleLamps.h"
#include "platform/vehicle/VehicleWheel.h"
#include "platform/vehicle/WheelSmoke.h"
#include "scenes/CarNodeNames.h"

namespace TeamplateGame {

using namespace platform;

namespace {

constexpr float kGravity = 9.81f;
constexpr float kTextUnitsPerMetre = 256.0f;

// Returns null when no such node exists. The helpers for optional parts rely on that to skip what
// a model lacks.
GameObject* Node(GameObject& car, const std::string& name) {
  Transform* t = car.transform().FindDeep(name);
  return t ? &t->gameObject() : nullptr;
}

const NodeExtrasData* Extras(const GameObject& node) {
  const auto* extras = node.GetComponent<NodeExtras>();
  return extras ? &extras->extras : nullptr;
}

// A scalar extra of the node as its text, or null.
const std::string* ExtraText(const GameObject& node, const char* key) {
  const NodeExtrasData* extras = Extras(node);
  if (extras == nullptr) return nullptr;
  const auto found = extras->other.find(key);
  return found == extras->other.end() ? nullptr : &found->second;
}

// The fallback is for a node without extras or without this key. Text that is present goes through
// strtof, which gives 0 when it does not start with a number.
float ExtraNumber(const GameObject& node, const char* key, float fallback) {
  const std::string* text = ExtraText(node, key);
  return text ? std::strtof(text->c_str(), nullptr) : fallback;
}

// Read once per run: the tire, brake and livery pictures every car of a kind shares.
std::shared_ptr<Texture> ContentTexture(const std::string& relative) {
  // Keyed by the path relative to the content folder. The map is never emptied, so its shared
  // pointers keep the textures alive after the cars that used them are gone.
  static std::map<std::string, std::shared_ptr<Texture>> cache;
  auto found = cache.find(relative);
  if (found == cache.end())
    found = cache.emplace(relative, Texture::Load(Application::ContentPath() + "/" + relative)).first;
  return found->second;
}

// The part and, after all parts, their lower levels of detail, at one material slot.
std::vector<IndexedMaterial> Slots(GameObject& car, const std::vector<std::string>& names, int slot) {
  // With Body and Doors the order is Body, Doors, Body_LOD1, Doors_LOD1. Missing nodes leave no
  // gap, so a position in the result matches a position in names only when the parts exist.
  std::vector<IndexedMaterial> parts;
  for (const char* suffix : {"", CarNodes::kLodSuffix})
    for (const std::string& name : names)
      if (GameObject* node = Node(car, name + suffix)) parts.push_back({slot, node});
  return parts;
}

template <size_t N>
std::vector<std::string> Strings(const std::array<const char*, N>& names) {
  return {names.begin(), names.end()};
}

// The file's root, taken out of the object Instantiate wraps it in.
GameObject* FileRoot(const ModelData& model, const std::string& name) {
  GameObject* wrapper = ModelLoader::Instantiate(model, name);
  // Only a wrapper with exactly one child can be dropped; with none or several, it stays on as the
  // root.
  if (wrapper->transform().ChildCount() != 1) return wrapper;
  GameObject* root = &wrapper->transform().GetChild(0)->gameObject();
  // The root must leave the wrapper before the wrapper is destroyed, or it would be destroyed
  // along with it.
  root->transform().SetParent(nullptr, false);
  DestroyImmediate(wrapper);
  return root;
}

// Wheel colliders on the model's WheelCollider_* nodes. A node marks the wheel centre at full
// compression while the model's wheels sit where they rest, so each is raised by its travel less
// the static sag under a quarter of the car's weight: at rest the wheels are where they were drawn.
void AddWheels(GameObject& car, const DefaultCarElemnet& e, VehicleController& controller) {
  const GameData::CarData& r = e.CarData;
  // Pointers to members let the loop fill the controller's four named fields by index. Their order
  // must match kWheelColliders: front left, front right, rear left, rear right.
  Ref<VehicleWheel> VehicleController::*slots[] = {
      &VehicleController::FrontLeftWheelCollider, &VehicleController::FrontRightWheelCollider,
      &VehicleController::RearLeftWheelCollider, &VehicleController::RearRightWheelCollider};
  for (size_t w = 0; w < 4; ++w) {
    // Used without a null test, so the model must already have passed CarModelProblem, which
    // requires all four wheel collider nodes.
    GameObject* node = Node(car, CarNodes::kWheelColliders[w]);
    const bool front = w < 2;
    auto* wc = node->AddComponent<WheelCollider>();
    wc->radius = ExtraNumber(*node, "radius", e.wheels.radius);
    const float travel = front ? r.frontSuSpentionDistance : r.backSuspentionDistance;
    // The catalogue's travel wins when it is positive; otherwise the node's own suspension value
    // is used, and 0.2 m if it has none.
    wc->suspensionDistance = travel > 0.0f ? travel : ExtraNumber(*node, "suspension", 0.2f);
    wc->suspensionSpring = {front ? r.frontSuspentionSpringForce : r.backSuspentionSpringForce,
                            front ? r.frontSuspentionSpringDamp : r.backSuspentionSpringDamp, 0.0f};
    // For a 1200 kg car the load per wheel is 1200 * 9.81 / 4 = 2943 N. If that compresses a 0.2 m
    // travel by 0.08 m, the node is raised by 0.12 m.
    const float sag =
        StaticCompression(wc->suspensionSpring, wc->suspensionDistance, r.mass * kGravity / 4.0f);
    glm::vec3 p = node->transform().LocalPosition();
    p.y += wc->suspensionDistance - sag;
    node->transform().LocalPosition(p);
    auto* wheel = node->AddComponent<VehicleWheel>();
    wheel->wheelModel = Node(car, CarNodes::kWheels[w]);
    controller.*slots[w] = wheel;
  }
}

// Shared by tyre and exhaust smoke, which differ in colour, size and lifetime. Emission starts off
// with a zero rate, so a new car does not smoke by itself. An end multiplier of 5 takes tyre puffs
// from 0.5 to 2.5 and exhaust puffs from 0.12 to 0.6.
ParticleSystem* SmokeParticles(GameObject& at, glm::vec4 colour, float size, float lifetime) {
  auto* particles = at.AddComponent<ParticleSystem>();
  particles->emissionEnabled = false;
  particles->rateOverTime = 0.0f;
  particles->StartColor(colour);
  particles->startLifetime = lifetime;
  particles->startSpeed = 0.8f;
  particles->startVelocity = {0.0f, 0.6f, 0.0f};
  particles->coneAngle = 40.0f;
  particles->startSize = size;
  particles->endSizeMultiplier = 5.0f;
  particles->gravityModifier = -0.02f;
  return particles;
}

void AddEffects(GameObject& car, CustomizeCar& customize, VehicleController& controller) {
  // Read from the controller, so AddWheels has to run first; before that these fields have not
  // been filled in.
  VehicleWheel* wheels[] = {controller.FrontLeftWheelCollider.Get(), controller.FrontRightWheelCollider.Get(),
                            controller.RearLeftWheelCollider.Get(), controller.RearRightWheelCollider.Get()};
  for (size_t w = 0; w < 4; ++w) {
    GameObject* at = Node(car, CarNodes::kSmoke[w]);
    if (at == nullptr) continue;
    auto* smoke = at->AddComponent<WheelSmoke>();
    smoke->wheel = wheels[w];
    SmokeParticles(*at, smoke->Color(), 0.5f, 2.4f);
    // Appended rather than stored by wheel index, so a model that lacks a smoke node gives a
    // shorter list whose positions no longer match the wheel order.
    customize.wheelSmokeScriptArr.emplace_back(smoke);
  }
  for (const char* name : CarNodes::kExhausts) {
    GameObject* at = Node(car, name);
    if (at == nullptr) continue;
    auto* exhaust = at->AddComponent<VehicleExhaust>();
    exhaust->smokeParticles = SmokeParticles(*at, {0.45f, 0.45f, 0.48f, 0.5f}, 0.12f, 1.6f);
    // The flame gets a child object of its own because the exhaust node already carries the
    // smoke's ParticleSystem. Unlike the smoke it shrinks, from 0.24 to 0.084.
    GameObject* flame = GameObject::Create("Flame");
    flame->transform().SetParent(&at->transform(), false);
    auto* fire = flame->AddComponent<ParticleSystem>();
    fire->emissionEnabled = false;
    fire->StartColor({1.0f, 0.62f, 0.15f, 1.0f});
    fire->startLifetime = 0.14f;
    fire->startSpeed = 3.5f;
    fire->coneAngle = 6.0f;
    fire->startSize = 0.24f;
    fire->endSizeMultiplier = 0.35f;
    fire->maxParticles = 100;
    exhaust->flameParticles = fire;
  }
}

// The beam, with a material of this car's own so one car's headlight colour never recolours another.
void AddProjector(GameObject& car, CustomizeCar& customize) {
  GameObject* node = Node(car, CarNodes::kProjector);
  if (node == nullptr) return;
  auto* projector = node->AddComponent<Projector>();
  projector->material = std::make_shared<Material>("HeadLight", ShaderKind::Unlit);
  if (const NodeExtrasData* extras = Extras(*node)) {
    // Only a colour of exactly four numbers is taken; with anything else the material keeps the
    // colour it was created with.
    if (auto c = extras->vectors.find("color"); c != extras->vectors.end() && c->second.size() == 4)
      projector->material->color({c->second[0], c->second[1], c->second[2], c->second[3]});
  }
  // The projector's present values serve as fallbacks, so a model can override the angle, the
  // range, both or neither.
  projector->fieldOfView = ExtraNumber(*node, "fov", projector->fieldOfView);
  projector->farClipPlane = ExtraNumber(*node, "range", projector->farClipPlane);
  projector->aspectRatio = 2.2f;
  customize.HeadLightsProjector = projector;
}

// Lamp meshes by their `lamp` role, and a spot light on each beam object, shown with its beam.
void AddLamps(GameObject& car, float range) {
  auto* lamps = car.AddComponent<VehicleLamps>();
  for (MeshRenderer* renderer : car.GetComponentsInChildren<MeshRenderer>(true)) {
    const std::string* role = ExtraText(renderer->gameObject(), "lamp");
    // The position in kLampRoles becomes the LampRole value, so the names and the enum must keep
    // the same order: "indicatorLeft" is at index 2 and is cast from 2. A mesh with an unknown
    // role is not added.
    for (size_t r = 0; role != nullptr && r < CarNodes::kLampRoles.size(); ++r)
      if (*role == CarNodes::kLampRoles[r]) lamps->lamps.push_back({renderer, static_cast<LampRole>(r)});
  }
  // The lists receive the beam objects, not the Light components, so whatever switches a beam
  // object takes its light along. A beam node missing from the model is passed over.
  auto beams = [&](const auto& names, std::vector<Ref<GameObject>>& into, float angle, float intensity) {
    for (const char* name : names)
      if (GameObject* beam = Node(car, name)) {
        auto* light = beam->AddComponent<Light>();
        light->type = LightType::Spot;
        light->color = {1.0f, 0.96f, 0.88f, 1.0f};
        light->range = range;
        light->spotAngle = angle;
        light->intensity = intensity;
        light->shadows = false;
        into.emplace_back(beam);
      }
  };
  beams(CarNodes::kLowBeams, lamps->lowBeams, 60.0f, 2.0f);
  beams(CarNodes::kHighBeams, lamps->highBeams, 35.0f, 3.5f);
}

// A world-space canvas per text place: text reads along the node's +X and faces its +Z.
void AddTexts(GameObject& car) {
  auto* texts = car.AddComponent<TextCar>();
  for (size_t place = 0; place < CarNodes::kTextPlaces.size(); ++place) {
    GameObject* node = Node(car, CarNodes::kTextPlaces[place]);
    // Skipping leaves this entry of textsCar unset without shifting the rest, so index 2 stands
    // for the hood even on a model without glass texts.
    if (node == nullptr) continue;
    glm::vec2 size{0.6f, 0.15f};
    if (const NodeExtrasData* extras = Extras(*node))
      if (auto s = extras->vectors.find("size"); s != extras->vectors.end() && s->second.size() >= 2)
        size = {s->second[0], s->second[1]};
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->transform().SetParent(&node->transform(), false);
    canvasObject->AddComponent<ui::RectTransform>();
    auto* canvas = canvasObject->AddComponent<ui::Canvas>();
    canvas->renderMode = ui::CanvasRenderMode::WorldSpace;
    canvas->unitsPerMetre = kTextUnitsPerMetre;
    canvas->worldSize = size * kTextUnitsPerMetre;
    // The font starts at 80% of the canvas height: 0.15 m * 256 * 0.8 = 30.72 units. That is also
    // the upper limit for best fit below, so long texts can shrink down to 4 but short ones do not
    // grow past the place.
    ui::Text* text = ui::UiFactory::CreateText(*canvasObject, "Text", "", size.y * kTextUnitsPerMetre * 0.8f,
                                               ui::TextAnchor::MiddleCenter);
    text->gameObject().GetComponent<ui::RectTransform>()->Stretch();
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    text->wrap = false;
    text->bestFit = true;
    text->minSize = 4.0f;
    text->maxSize = text->fontSize;
    text->outline = true;
    texts->textsCar[place] = text;
  }
}

// Index w means different wheels in the two arrays: rims follow front left first, while kCalipers
// lists the rear pair first, so breaksObj[0] is the rear-left caliper and rims[0] the front-left
// rim.
void AddWheelFinish(GameObject& car, CustomizeCar& customize) {
  for (size_t w = 0; w < 4; ++w) {
    if (GameObject* holder = Node(car, CarNodes::kRimHolders[w]))
      customize.rims[w] = holder->AddComponent<Rims>();
    if (GameObject* caliper = Node(car, CarNodes::kCalipers[w])) customize.breaksObj[w] = caliper;
  }
  for (const char* suffix : {"", CarNodes::kLodSuffix})
    for (const char* name : CarNodes::kTires)
      if (GameObject* tire = Node(car, std::string(name) + suffix))
        customize.tierMeshRender.emplace_back(tire->GetComponent<SkinnedMeshRenderer>());
  // The shape key is looked up by name on the first collected tyre alone, so the tyre models need
  // the same blend shape order. Without a match tireProfileShape keeps its initial value.
  if (!customize.tierMeshRender.empty())
    if (const SkinnedMeshRenderer* tire = customize.tierMeshRender.front().Get(); tire && tire->GetMesh())
      for (size_t k = 0; k < tire->GetMesh()->blendShapes.size(); ++k)
        if (tire->GetMesh()->blendShapes[k].name == CarNodes::kTireShapeKey)
          customize.tireProfileShape = int(k);
  customize.tireParts = Slots(car, Strings(CarNodes::kTires), 0);
  std::vector<std::string> brakes = Strings(CarNodes::kBrakeDiscs);
  // Calipers join the discs in one list, so the brake parts cover both, at slot 0.
  for (const char* caliper : CarNodes::kCalipers) brakes.emplace_back(caliper);
  customize.brakeParts = Slots(car, brakes, 0);
  // The loop counter is both file name and list position, so tire texture 4 comes from 4.png; the
  // files must be numbered without gaps, here 0 to 8 and for the brakes 0 to 9.
  for (int i = 0; i < 9; ++i)
    customize.tireTextures.push_back(ContentTexture("models/textures/Tires/" + std::to_string(i) + ".png"));
  for (int i = 0; i < 10; ++i)
    customize.brakeTextures.push_back(ContentTexture("models/textures/Brakes/" + std::to_string(i) + ".png"));
}

// Texture 0 is the model's own paint texture (often none); 1..5 are the liveries.
void AddBodyTextures(const std::string& name, CustomizeCar& customize) {
  // Stays null when there is no body part, renderer or material to ask. It is read from the first
  // entry of bodyParts, which must therefore be filled before this call.
  std::shared_ptr<Texture> own;
  if (!customize.bodyParts.empty())
    if (GameObject* body = customize.bodyParts.front().partObjct.Get())
      if (auto* renderer = body->GetComponent<MeshRenderer>();
          renderer && !renderer->SharedMaterials().empty())
        own = renderer->SharedMaterials().front()->GetTexture(Material::MainTexId());
  for (int i = 0; i < 6; ++i) {
    // The same file name serves the preview sprite and the livery: index 3 of a car called X gives
    // X_3.jpg in both folders. Index 0 has a sprite path too, but its texture is the model's own.
    const std::string suffix = name + "_" + std::to_string(i) + ".jpg";
    customize.texureData.Element.push_back(
        {i, "sprites/Cars/" + suffix, i == 0 ? own : ContentTexture("models/liveries/" + suffix)});
  }
}

}  // namespace

std::string CarModelPath(const std::string& carName) {
  return Application::ContentPath() + "/models/Cars/" + carName + ".glb";
}

// Returns an empty string for a usable model, otherwise the first problem found. It asks for the
// nodes the build depends on; smoke, exhausts, lamps, texts and rims are not checked because their
// helpers skip missing nodes.
std::string CarModelProblem(const ModelData& model) {
  if (model.roots.size() != 1) return "the model needs one root node";
  std::vector<std::string> needed = Strings(CarNodes::kWheelColliders);
  for (const char* n : CarNodes::kWheels) needed.emplace_back(n);
  for (const char* n : CarNodes::kPaintParts) needed.emplace_back(n);
  needed.emplace_back(CarNodes::kColliderRoot);
  for (const std::string& name : needed) {
    bool found = false;
    for (const ModelNode& node : model.nodes) found = found || node.name == name;
    if (!found) return "no node " + name;
  }
  return {};
}

// Expects a model that CarModelProblem accepts. Wheels come before effects, which read them from
// the controller; body parts before body textures, which look at the first part; and the projector
// before the lamps, which take their range from it.
GameObject* BuildCar(const DefaultCarElemnet& e, const ModelData& model) {
  GameObject* car = FileRoot(model, e.name);
  ModelColliders::Add(*car, &model);
  // The collider step may already have left a Rigidbody on the root, so one is added only if none
  // is found.
  auto* body = car->GetComponent<Rigidbody>();
  if (body == nullptr) body = car->AddComponent<Rigidbody>();
  body->Mass(float(e.CarData.mass));
  // Between the axles at axle height: each wheel carries a quarter of the weight.
  body->CenterOfMass({0.0f, e.wheels.radius, 0.5f * (e.wheels.front + e.wheels.rear)});
  body->Drag(0.02f);
  body->AngularDrag(0.1f);

  auto* controller = car->AddComponent<VehicleController>();
  AddWheels(*car, e, *controller);
  // A plain cast, so the catalogue's DrivetrainMode numbers must agree with the values of
  // WheelType.
  controller->wheelTypeChoise = static_cast<WheelType>(e.CarData.DrivetrainMode);
  controller->maxspeed = float(e.CarData.maxSpeed);
  controller->maxEngineTorque = float(e.CarData.maxTorque);
  controller->brakeTorque = float(e.CarData.maxBreaK);

  car->AddComponent<CarNetworkSync>();  // streams the car in a room
  auto* customize = car->AddComponent<CustomizeCar>();
  customize->defaults = e;
  customize->bodyParts = Slots(*car, Strings(CarNodes::kPaintParts), CarNodes::kPaintSlot);
  customize->glassParts = Slots(*car, Strings(CarNodes::kGlass), 0);
  AddBodyTextures(e.name, *customize);
  AddEffects(*car, *customize, *controller);
  AddProjector(*car, *customize);
  // The spot lights reach as far as the projected beam, or 30 m when the model has no projector
  // node.
  AddLamps(*car, customize->HeadLightsProjector ? customize->HeadLightsProjector->farClipPlane : 30.0f);
  AddTexts(*car);
  AddWheelFinish(*car, *customize);

  car->AddComponent<DefaultSliderCarData>(e.sliders);
  car->AddComponent<CarPointsReference>()->GetOutTransform = Node(*car, CarNodes::kGetOut);
  car->AddComponent<EngineSound>()->FollowVehicle<VehicleController>();
  // Runs after the components above have been added, so a hook can find them on the car.
  Service<CarSpawnHooks>().Run(*car, e.CarData.index);
  return car;
}

// A car with a bad or unreadable model is logged and reported by name in the result, and the loop
// goes on with the rest, so one broken file does not cost the whole garage.
std::vector<std::string> RegisterCarTemplates(const DefaultCarsElements& catalogue) {
  std::vector<std::string> missing;
  for (const DefaultCarElemnet& car : catalogue.DefaultCarsData) {
    const std::shared_ptr<ModelData> model = ModelLoader::Get(CarModelPath(car.name));
    const std::string problem = model ? CarModelProblem(*model) : "the model file cannot be read";
    if (!problem.empty()) {
      Log::Error("Car '{}' left out of the garage: {} ({})", car.name, problem, CarModelPath(car.name));
      missing.push_back(car.name);
      continue;
    }
    const std::string path = "Cars/" + car.name;
    // The lambda holds its own copy of the catalogue entry and a share of the model, so it does
    // not depend on the catalogue staying alive, and later builds reuse the loaded model instead
    // of reading the file again.
    if (!Resources::Has(path)) Resources::Register(path, [car, model] { return BuildCar(car, *model); });
  }
  return missing;
}

}  // namespace TeamplateGame
