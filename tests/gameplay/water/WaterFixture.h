#pragma once
// A headless level with physics and the water layers registered, for the water features:
// water surfaces, bridges, probes, the sinking panels and the analytics events they send.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "gameplay/water/CheckEnterWater.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleController.h"
#include "services/AnalyticsDoubles.h"
#include "services/analytics/AnalyticsManager.h"
#include "support/HeadlessWorld.h"

namespace TeamplateGame::test {

class WaterFixture : public ::testing::Test {
 protected:
  static constexpr int kWaterPlane = 8;

  WaterFixture() : world_({.physics = true, .fixedDelta = 0.02f}) {
    platform::Layers::Reset();
    platform::Layers::Register("WaterPlane", kWaterPlane);
    platform::Service<platform::PhysicsWorld>().Gravity({0.0f, 0.0f, 0.0f});
    auto analytics = std::make_unique<RecordingEngineAnalytics>();
    analytics_ = analytics.get();
    world_.engine().Provide<EngineAnalytics>(std::move(analytics));
    platform::GameObject::Create("GameManagers")->AddComponent<AnalyticsManager>();
  }
  ~WaterFixture() override { platform::Layers::Reset(); }

  // A thin water surface (a trigger on "WaterPlane") 40 m across, centred at x.
  platform::GameObject* Surface(float x, float height) {
    platform::GameObject* go = platform::GameObject::Create("WaterSurfaceCollider");
    go->Layer(kWaterPlane);
    go->transform().Position({x, height - 0.1f, 0.0f});
    auto* box = go->AddComponent<platform::BoxCollider>();
    box->Size({40.0f, 0.2f, 40.0f});
    box->IsTrigger(true);
    return go;
  }

  // Something solid overhead (a bridge deck, a rock), 10 m across.
  platform::GameObject* Solid(glm::vec3 centre, std::string name = "Bridge") {
    platform::GameObject* go = platform::GameObject::Create(std::move(name));
    go->transform().Position(centre);
    go->AddComponent<platform::BoxCollider>()->Size({10.0f, 1.0f, 10.0f});
    return go;
  }

  // A water volume's trigger (tagged "Water"), 12 m across, centred at x.
  platform::GameObject* Volume(std::string name, float x) {
    platform::GameObject* go = platform::GameObject::Create(std::move(name));
    go->Tag("Water");
    go->Layer(kWaterPlane);
    go->transform().Position({x, 0.0f, 0.0f});
    auto* box = go->AddComponent<platform::BoxCollider>();
    box->Size({12.0f, 4.0f, 12.0f});
    box->IsTrigger(true);
    return go;
  }

  // A physics car with two body colliders tagged "ColliderCar" (under its root, as the
  // templates have them) and a WaterSensor trigger with its CheckEnterWater.
  platform::GameObject* Car(glm::vec3 position, std::string name = "Car") {
    platform::GameObject* car =
        platform::VehicleBuilder::Create(platform::VehicleTuning{}, position, {1, 0, 0, 0}, std::move(name));
    car->transform().Find("Body")->gameObject().Tag("ColliderCar");
    platform::GameObject* cabin = platform::GameObject::Create("CabinCollider");
    cabin->Tag("ColliderCar");
    cabin->transform().SetParent(&car->transform(), false);
    cabin->transform().LocalPosition({0.0f, 0.9f, 0.3f});
    cabin->AddComponent<platform::BoxCollider>()->Size({1.5f, 0.6f, 2.0f});
    platform::GameObject* sensor = platform::GameObject::Create("WaterSensor");
    sensor->transform().SetParent(&car->transform(), false);
    auto* box = sensor->AddComponent<platform::BoxCollider>();
    box->Size({1.4f, 0.3f, 2.6f});
    box->IsTrigger(true);
    sensor->AddComponent<CheckEnterWater>();
    return car;
  }
  static CheckEnterWater* SensorOf(platform::GameObject* car) {
    return car->GetComponentInChildren<CheckEnterWater>();
  }

  // A panel component on an always-active object, its panel the first child (hidden).
  template <class Panel>
  Panel* MakePanel(const std::string& name) {
    platform::GameObject* root = platform::GameObject::Create(name);
    platform::GameObject* shown = platform::GameObject::Create("Panel");
    shown->transform().SetParent(&root->transform());
    shown->SetActive(false);
    return root->AddComponent<Panel>();
  }

  int Sent(const std::string& name) const {
    const auto names = analytics_->Names();
    return int(std::count(names.begin(), names.end(), name));
  }

  platform::test::HeadlessWorld world_;
  RecordingEngineAnalytics* analytics_ = nullptr;
};

}  // namespace TeamplateGame::test
