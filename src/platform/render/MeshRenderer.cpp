/*
 * Holds a mesh and the materials it is drawn with, sharing them until a caller asks to write.
 * Materials() then swaps the shared list for private copies, and setting shared materials drops
 * that ownership again. RenderWorld lists the renderer while it is enabled.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"

namespace platform {

MeshRenderer* MeshRenderer::CreateObject(std::string name, std::shared_ptr<Mesh> mesh,
                                         std::shared_ptr<Material> material, glm::vec3 localPosition,
                                         glm::vec3 localScale, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name));
  // Parented first, so the local position and scale set below are what stays in effect.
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
      shared_(other.shared_),
      castShadows_(other.castShadows_),
      receiveShadows_(other.receiveShadows_) {}

void MeshRenderer::SharedMaterials(std::vector<std::shared_ptr<const Material>> materials) {
  shared_ = std::move(materials);
  // Pointers taken from Materials() earlier no longer affect what is drawn; the next call copies
  // the new list.
  own_.clear();
  ownsMaterials_ = false;
}

const std::shared_ptr<const Material>& MeshRenderer::SharedMaterial() const {
  static const std::shared_ptr<const Material> none;
  return shared_.empty() ? none : shared_.front();
}

void MeshRenderer::SharedMaterial(std::shared_ptr<const Material> material) {
  // Only the first slot changes. Copies made earlier for later slots stay in shared_, so they are
  // still drawn, and the next Materials() call copies them afresh.
  if (shared_.empty()) shared_.resize(1);
  shared_.front() = std::move(material);
  own_.clear();
  ownsMaterials_ = false;
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::Materials() {
  if (!ownsMaterials_) {
    own_.clear();
    // Null entries stay null, so each copy keeps the index of its sub-mesh.
    for (const auto& m : shared_) own_.push_back(m ? std::make_shared<Material>(*m) : nullptr);
    shared_.assign(own_.begin(), own_.end());  // the copies are what is drawn from now on
    ownsMaterials_ = true;
  }
  return own_;
}

Material* MeshRenderer::material() {
  const auto& own = Materials();
  return own.empty() ? nullptr : own.front().get();
}

void MeshRenderer::OnEnable() { RenderWorld::Add(Service<RenderWorld>().renderers, this); }
void MeshRenderer::OnDisable() { RenderWorld::Remove(Service<RenderWorld>().renderers, this); }

}  // namespace platform
