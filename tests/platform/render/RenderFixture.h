#pragma once
// A headless engine with an offscreen renderer, and helpers to build small scenes and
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

namespace platform::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  int Sum() const { return r + g + b; }
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class RenderTest : public ::testing::Test {
 protected:
  explicit RenderTest(int width = 96, int height = 96) : width_(width), height_(height) {}

  void SetUp() override {
    engine_ = std::make_unique<Engine>(EngineConfig{});
    renderer_ = &engine_->Service<Renderer>();
    WindowOptions options;
    options.offscreen = true;
    options.width = width_;
    options.height = height_;
    ASSERT_TRUE(renderer_->Open(options));
    renderer_->environment.fogDensity = 0.0f;
  }

  void TearDown() override {
    engine_.reset();
  }

  Camera* AddCamera(glm::vec3 position, glm::vec3 target, float fov = 60.0f) {
    GameObject* go = GameObject::Create("Camera");
    go->transform().Position(position);
    go->transform().LookAt(target, std::abs(glm::normalize(target - position).y) > 0.99f
                                       ? glm::vec3(0, 0, -1)
                                       : glm::vec3(0, 1, 0));
    auto* camera = go->AddComponent<Camera>();
    camera->fieldOfView = fov;
    return camera;
  }

  Light* AddSun(glm::vec3 towardsSun, float intensity = 2.5f) {
    GameObject* go = GameObject::Create("Sun");
    go->transform().LookAt(-towardsSun,
                           std::abs(towardsSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
    auto* light = go->AddComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = intensity;
    return light;
  }

  MeshRenderer* AddObject(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, glm::vec3 position,
                          glm::vec3 scale = glm::vec3(1.0f)) {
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
    auto m = std::make_shared<Material>("Test", shader);
    m->color(color);
    m->SetFloat(Material::GlossinessId(), glossiness);
    return m;
  }

  // One frame rendered and read back.
  const FrameImage& Render() {
    engine_->Step(1.0f / 60.0f);
    frame_ = renderer_->ReadFrame();
    return frame_;
  }

  // The pixel at (x, y) counted from the top-left, as a player reads the screen.
  Rgb At(int x, int y) const {
    const uint8_t* p = frame_.Pixel(x, frame_.height - 1 - y);
    return {p[0], p[1], p[2]};
  }
  Rgb Centre() const { return At(frame_.width / 2, frame_.height / 2); }

  int width_;
  int height_;
  std::unique_ptr<Engine> engine_;
  Renderer* renderer_ = nullptr;
  FrameImage frame_;
};

}  // namespace platform::test
