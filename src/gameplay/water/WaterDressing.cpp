/*
 * Turns named nodes of a map or a car into working water parts by adding components to them. The
 * map functions take their settings from the nodes' extras: the rise steps, a force, the name of a
 * reset point. DressCar looks up three nodes by name and fills in a collider or a spray where the
 * model brings none. Nodes that are not found are skipped without an error.
 */
#include "gameplay/water/WaterDressing.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "gameplay/NodesNamed.h"
#include "gameplay/water/ActiveWaterTrailParticle.h"
#include "gameplay/water/ApplyForce.h"
#include "gameplay/water/CheckEnterWater.h"
#include "gameplay/water/EffectCarInWater.h"
#include "gameplay/water/EffectWaterOnCar.h"
#include "gameplay/water/FeelOutObject.h"
#include "gameplay/water/IncreaseWater.h"
#include "gameplay/water/SinkingCar.h"
#include "gameplay/water/WaterNames.h"
#include "online/RoomWater.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/NodeExtras.h"
#include "platform/render/ParticleSystem.h"

namespace TeamplateGame::WaterDressing {

using platform::GameObject;

namespace {

// A node without extras and a node without the key both give an empty string, which
// DressOutOfBounds takes as no reset point.
std::string Text(const GameObject& node, const std::string& key) {
  const auto* extras = node.GetComponent<platform::NodeExtras>();
  if (!extras) return {};
  const auto found = extras->extras.other.find(key);
  return found == extras->extras.other.end() ? std::string() : found->second;
}

// The pointer leads into the node's own extras, so copy what has to outlive them, as DressWater
// does.
const std::vector<float>* Vector(const GameObject& node, const std::string& key) {
  const auto* extras = node.GetComponent<platform::NodeExtras>();
  if (!extras) return nullptr;
  const auto found = extras->extras.vectors.find(key);
  return found == extras->extras.vectors.end() ? nullptr : &found->second;
}

// The node's "force" extra as a vector; logged and zero when it is missing or not three numbers.
glm::vec3 Force(const GameObject& node) {
  const std::vector<float>* v = Vector(node, "force");
  if (v && v->size() == 3) return {(*v)[0], (*v)[1], (*v)[2]};
  platform::Log::Error("{}: no three-number \"force\" extra; it pushes nothing", node.Name());
  return glm::vec3(0.0f);
}

// Runs `dress` on every node below root whose name starts with `prefix`.
template <class Dress>
int ForEachNamed(GameObject& root, std::string_view prefix, Dress dress) {
  // The nodes are collected before the first one is dressed, so what `dress` adds does not disturb
  // the search.
  const std::vector<GameObject*> nodes = NodesNamed(root, prefix);
  for (GameObject* node : nodes) dress(*node);
  return int(nodes.size());
}

GameObject* Node(GameObject& car, const char* name) {
  platform::Transform* t = car.transform().FindDeep(name);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace

IncreaseWater* DressWater(GameObject& water, int levelIndex, platform::ui::Slider* gauge) {
  auto* rise = water.AddComponent<IncreaseWater>();
  // Without this extra the list stays as it was built, empty, and IncreaseWater::Rise logs an
  // error and leaves the water still.
  if (const std::vector<float>* steps = Vector(water, "valueIncrease")) rise->valueIncrease = *steps;
  // A fallback only: IncreaseWater::Start takes the LevelDataManager's index instead when there is
  // one.
  rise->LevelIndex(levelIndex);
  rise->WaterSlider = gauge;
  water.AddComponent<RoomWater>();  // in a room the master steps this water for everyone
  return rise;
}

int DressCurrents(GameObject& root) {
  return ForEachNamed(root, WaterNames::kCurrentPrefix, [](GameObject& node) {
    // A node with a bad force still gets the component, with a zero force, and is still counted.
    node.AddComponent<EffectWaterOnCar>()->forceValue = Force(node);
  });
}

int DressPushZones(GameObject& root) {
  return ForEachNamed(root, WaterNames::kPushZonePrefix, [](GameObject& node) {
    // Only the strength is kept: a force of (3, 0, 4) gives a kick_power of 5 and its direction is
    // dropped.
    node.AddComponent<ApplyForce>()->kick_power = glm::length(Force(node));
  });
}

int DressOutOfBounds(GameObject& map) {
  platform::Transform* bounds = map.transform().FindDeep(WaterNames::kOutOfBounds);
  if (!bounds) return 0;
  int dressed = 0;
  // Only direct children count as triggers, while a reset point may sit at any depth of the map.
  for (int i = 0; i < bounds->ChildCount(); ++i) {
    GameObject& trigger = bounds->GetChild(i)->gameObject();
    const std::string resetName = Text(trigger, "reset");
    platform::Transform* reset = resetName.empty() ? nullptr : map.transform().FindDeep(resetName);
    if (!reset) {
      platform::Log::Error("{}: no reset point \"{}\"; it cannot put a car back", trigger.Name(), resetName);
      continue;
    }
    trigger.AddComponent<FeelOutObject>()->transform = &reset->gameObject();
    // Counts only triggers that got a reset point: three children with one unresolved name give 2.
    ++dressed;
  }
  return dressed;
}

// Returns how many of the three nodes were found, 0 to 3; the car gets EffectCarInWater even at 0.
int DressCar(GameObject& car) {
  int found = 0;
  // Set by the sensor block and handed to the wake below, so the sensor has to be dressed first.
  // It stays null for a car without a sensor.
  CheckEnterWater* contact = nullptr;
  if (GameObject* sensor = Node(car, WaterNames::kWaterSensor)) {
    ++found;
    // A collider the model already has is kept untouched, its trigger setting included.
    if (!sensor->GetComponent<platform::Collider>()) {
      auto* box = sensor->AddComponent<platform::BoxCollider>();
      box->Size({1.4f, 0.3f, 2.6f});
      box->IsTrigger(true);
    }
    contact = sensor->AddComponent<CheckEnterWater>();
  }
  if (GameObject* probe = Node(car, WaterNames::kSinkProbe)) {
    ++found;
    probe->AddComponent<SinkingCar>();
  }
  if (GameObject* wake = Node(car, WaterNames::kWaterWake)) {
    ++found;
    // A particle system that came with the model keeps its own settings and rotation. Otherwise
    // quatLookAt turns the node's -z axis to a direction about 49 degrees above +z.
    if (!wake->GetComponent<platform::ParticleSystem>()) {
      // Sprays up and back over the bow, where the chase camera sees it.
      wake->transform().LocalRotation(
          glm::quatLookAt(glm::normalize(glm::vec3(0.0f, 0.75f, 0.65f)), {0.0f, 0.0f, -1.0f}));
      auto* spray = wake->AddComponent<platform::ParticleSystem>();
      spray->StartColor({0.85f, 0.93f, 1.0f, 0.7f});
      // At 60 particles a second, each living 0.9 s, about 54 are alive at once.
      spray->rateOverTime = 60.0f;
      spray->startLifetime = 0.9f;
      spray->startSpeed = 4.0f;
      spray->coneAngle = 40.0f;
      spray->gravityModifier = 0.8f;
      spray->startSize = 0.4f;
    }
    wake->AddComponent<ActiveWaterTrailParticle>()->checkEnterWater = contact;
  }
  car.AddComponent<EffectCarInWater>();
  return found;
}

}  // namespace TeamplateGame::WaterDressing
