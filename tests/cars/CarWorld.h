#pragma once
// A headless world for the garage: physics, a flat floor, the layer table, a fresh data folder,
// the car templates and a CarDataManager on a persistent-style root, built as a test asks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cars/CarDataManager.h"
#include "cars/DefaultCarsElements.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/physics/MeshCollider.h"
#include "platform/storage/Storage.h"
#include "scenes/CarTemplates.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace TeamplateGame::test {

class CarWorld : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  CarWorld() : headless_({.physics = true, .fixedDelta = kStep, .dataDir = folder_.Path().string()}) {
    platform::Application::DataDirOverride(folder_.Path().string());
    platform::Layers::LoadTable(platform::Application::ContentPath() + "/layers.json");
    Floor();
    spawn_ = platform::GameObject::Create("CarReference");
    spawn_->transform().Position({0.0f, 0.05f, 0.0f});
  }
  ~CarWorld() override { platform::Application::DataDirOverride(""); }

  // Registers the templates and makes the manager (which loads or creates "CarData").
  CarDataManager& Garage(const DefaultCarsElements& catalogue = DefaultCarsElements::Content()) {
    RegisterCarTemplates(catalogue);
    platform::GameObject* root = platform::GameObject::Create("GameManagers");
    return *root->AddComponent<CarDataManager>(catalogue);
  }
  const DefaultCarsElements& Catalogue() const { return DefaultCarsElements::Content(); }

  void Steps(int n) { headless_.Step(n, kStep); }
  std::string Read(const std::string& name) const {
    return platform::Storage::ReadFile(folder_.Path() / name).ValueOr("<none>");
  }
  void Write(const std::string& name, const std::string& bytes) const {
    ASSERT_TRUE(platform::Storage::WriteFileAtomic(folder_.Path() / name, bytes));
  }

  TempFolder folder_;
  platform::test::HeadlessWorld headless_;
  platform::GameObject* spawn_ = nullptr;

 private:
  void Floor() {
    platform::GameObject* go = platform::GameObject::Create("Floor");
    const float h = 200.0f;
    go->AddComponent<platform::MeshCollider>()->SetMesh({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}},
                                                        {0, 2, 1, 0, 3, 2});
  }
};

}  // namespace TeamplateGame::test
