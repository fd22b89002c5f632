/*
 * Gives a render test its own engine and offscreen renderer, so scenes can be built, drawn and
 * read back in a few lines. SetUp creates the HeadlessWorld that owns both, and the Add helpers
 * then place objects in it and return the new component for further changes. Render draws a frame
 * through that world, and the pixel readers look at the result, so a scene change shows in them
 * after the next Render. The raw pointers are valid between SetUp and TearDown.
 */
#pragma once
// The headless world with an offscreen renderer, and helpers to build small scenes and
// read what a player would see.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "support/HeadlessWorld.h"

namespace platform::test {

class RenderTest : public ::testing::Test {
 protected:
  explicit RenderTest(int width = 96, int height = 96) : width_(width), height_(height) {}

  void SetUp() override {
    world_ =
        std::make_unique<HeadlessWorld>(WorldOptions{.renderer = true, .width = width_, .height = height_});
    engine_ = &world_->engine();
    renderer_ = &world_->renderer();
    // Fog would tint surfaces by distance and upset the colour comparisons.
    renderer_->environment.fogDensity = 0.0f;
  }

  void TearDown() override { world_.reset(); }

  Camera* AddCamera(glm::vec3 position, glm::vec3 target, float fov = 60.0f) {
    GameObject* go = GameObject::Create("Camera");
    go->transform().Position(position);
    // An up vector parallel to the view leaves the roll undefined, so steep views take -z as
    // screen top: from {0, 6, 0.01} to the origin the direction's y is about -1. The target must
    // differ from the position, or normalize divides by zero.
    go->transform().LookAt(target, std::abs(glm::normalize(target - position).y) > 0.99f
                                       ? glm::vec3(0, 0, -1)
                                       : glm::vec3(0, 1, 0));
    auto* camera = go->AddComponent<Camera>();
    camera->fieldOfView = fov;
    return camera;
  }

  Light* AddSun(glm::vec3 towardsSun, float intensity = 2.5f) {
    GameObject* go = GameObject::Create("Sun");
    // The vector points to the sun and light travels the other way: {1, 1, 0} shines down and
    // towards -x.
    go->transform().LookAt(-towardsSun,
                           std::abs(towardsSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
    auto* light = go->AddComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = intensity;
    return light;
  }

  MeshRenderer* AddObject(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, glm::vec3 position,
                          glm::vec3 scale = glm::vec3(1.0f)) {
    // The name is read before the mesh is moved from below; the mesh must not be null.
    GameObject* go = GameObject::Create(mesh->name);
    go->transform().Position(position);
    go->transform().LocalScale(scale);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    renderer->SharedMaterial(std::move(material));
    return renderer;
  }

  static std::shared_ptr<Material> MakeMaterial(glm::vec4 color, ShaderKind shader = ShaderKind::Standard,
                                                float glossiness = 0.3f) {
    // A new material per call, so recolouring one object leaves others alone unless a test passes
    // them the same pointer.
    auto m = std::make_shared<Material>("Test", shader);
    m->color(color);
    m->SetFloat(Material::GlossinessId(), glossiness);
    return m;
  }

  // One frame rendered and read back.
  const FrameImage& Render() { return world_->Render(); }

  // The pixel at (x, y) counted from the top-left, as a player reads the screen.
  Rgb At(int x, int y) const { return world_->Pixel(x, y); }
  Rgb Centre() const { return world_->Centre(); }
  const FrameImage& Frame() const { return world_->Frame(); }

  int width_;
  int height_;
  std::unique_ptr<HeadlessWorld> world_;
  Engine* engine_ = nullptr;
  Renderer* renderer_ = nullptr;
};

}  // namespace platform::test
