#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"

namespace platform {

MeshRenderer* MeshRenderer::CreateObject(std::string name, std::shared_ptr<Mesh> mesh,
                                         std::shared_ptr<Material> material, glm::vec3 localPosition,
                                         glm::vec3 localScale, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name));
  if (parent) go->transform().SetParent(parent, false);
  go->transform().LocalPosition(localPosition);
  go->transform().LocalScale(localScale);
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->SetMesh(std::move(mesh));
  renderer->SharedMaterial(std::move(material));
  return renderer;
}

// A clone shares its original's current materials and makes its own copies on first write.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      mesh_(other.mesh_),
      materials_(other.materials_),
      castShadows_(other.castShadows_),
      receiveShadows_(other.receiveShadows_) {}

void MeshRenderer::SharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  ownsMaterials_ = false;
}

const std::shared_ptr<Material>& MeshRenderer::SharedMaterial() const {
  static const std::shared_ptr<Material> none;
  return materials_.empty() ? none : materials_.front();
}

void MeshRenderer::SharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) materials_.resize(1);
  materials_.front() = std::move(material);
  ownsMaterials_ = false;
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::Materials() {
  if (!ownsMaterials_) {
    for (auto& m : materials_)
      if (m) m = std::make_shared<Material>(*m);
    ownsMaterials_ = true;
  }
  return materials_;
}

Material* MeshRenderer::material() {
  const auto& own = Materials();
  return own.empty() ? nullptr : own.front().get();
}

void MeshRenderer::OnEnable() { RenderWorld::Add(Service<RenderWorld>().renderers, this); }
void MeshRenderer::OnDisable() { RenderWorld::Remove(Service<RenderWorld>().renderers, this); }

}  // namespace platform
