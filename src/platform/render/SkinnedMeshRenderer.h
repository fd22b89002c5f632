#pragma once
// A mesh renderer whose vertices follow bones (GPU skinning) and blend shapes.
// Bones are found by name under the model's root, so a cloned model drives its own bones.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

class GameObject;

class SkinnedMeshRenderer : public MeshRenderer {
 public:
  TIDECROSS_CLONEABLE(SkinnedMeshRenderer)
  SkinnedMeshRenderer() = default;
  SkinnedMeshRenderer(const SkinnedMeshRenderer& other);

  // Weight of shape key index in 0..100 (50 is half the shape); out-of-range indices are ignored.
  void SetBlendShapeWeight(int index, float weight);
  float GetBlendShapeWeight(int index) const;
  int BlendShapeCount() const { return mesh_ ? static_cast<int>(mesh_->blendShapes.size()) : 0; }

  // Bones by node name with their inverse bind matrices (from the model's skin).
  void SetBones(std::vector<std::string> boneNames, std::vector<glm::mat4> inverseBindMatrices);
  const std::vector<std::string>& BoneNames() const { return boneNames_; }
  // World-space joint matrices for this frame (bone world matrix times inverse bind).
  const std::vector<glm::mat4>& JointMatrices();

  const Mesh* RenderMesh() override;
  bool IsSkinned() const override { return !boneNames_.empty() && mesh_ && mesh_->Skinned(); }

 private:
  void ResolveBones();

  std::vector<float> weights_;  // 0..100
  uint64_t weightsVersion_ = 0;
  uint64_t bakedVersion_ = ~0ull;
  uint64_t bakedMeshVersion_ = 0;
  std::shared_ptr<Mesh> baked_;
  std::vector<std::string> boneNames_;
  std::vector<glm::mat4> inverseBind_;
  std::vector<Ref<GameObject>> bones_;
  std::vector<glm::mat4> joints_;
};

}  // namespace platform
