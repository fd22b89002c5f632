#pragma once
// A headless world with physics, stepped one fixed step per frame, with helpers that build bodies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/HeadlessWorld.h"

namespace platform {

class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  PhysicsFixture()
      : headless_({.physics = true, .fixedDelta = kStep}),
        engine_(headless_.engine()),
        world_(Service<PhysicsWorld>()) {}

  // Runs frames of one fixed step each.
  void Steps(int n) { headless_.Step(n, kStep); }

  GameObject* StaticBox(glm::vec3 position, glm::vec3 size, std::string name = "Box") {
    GameObject* go = GameObject::Create(std::move(name));
    go->transform().Position(position);
    go->AddComponent<BoxCollider>()->Size(size);
    return go;
  }

  // Flat ground 5 km across: two triangles (Bullet's ray tests lose precision on huge boxes).
  GameObject* Ground(float top = 0.0f) {
    GameObject* go = GameObject::Create("Ground");
    go->transform().Position({0.0f, top, 0.0f});
    const float h = 2500.0f;
    go->AddComponent<MeshCollider>()->SetMesh({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}},
                                              {0, 2, 1, 0, 3, 2});
    return go;
  }

  GameObject* BodyBox(glm::vec3 position, glm::vec3 size, float mass, std::string name = "Body") {
    GameObject* go = GameObject::Create(std::move(name));
    go->transform().Position(position);
    go->AddComponent<BoxCollider>()->Size(size);
    go->AddComponent<Rigidbody>()->Mass(mass);
    return go;
  }

  test::HeadlessWorld headless_;
  Engine& engine_;
  PhysicsWorld& world_;
};

}  // namespace platform
