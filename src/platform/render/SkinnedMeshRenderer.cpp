/*
 * Poses a mesh in two separate stages: blend shapes are mixed on the CPU into a private copy of
 * the mesh, and bones become a list of joint matrices for the draw code to upload. Version
 * counters decide when the copy is stale, so unchanged weights cost only a scan. Bones are held as
 * names and looked up when matrices are asked for.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {

// Leaves out the baked mesh, the resolved bones and the joint matrices, so the copy bakes its own
// mesh and looks its bones up under its own root.
SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& other)
    : MeshRenderer(other),
      weights_(other.weights_),
      weightsVersion_(other.weightsVersion_ + 1),
      boneNames_(other.boneNames_),
      inverseBind_(other.inverseBind_) {}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= BlendShapeCount()) return;
  if (weights_.size() <= static_cast<size_t>(index)) weights_.resize(static_cast<size_t>(index) + 1, 0.0f);
  if (weights_[index] == weight) return;
  weights_[index] = weight;
  ++weightsVersion_;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  return index >= 0 && static_cast<size_t>(index) < weights_.size() ? weights_[index] : 0.0f;
}

const Mesh* SkinnedMeshRenderer::RenderMesh() {
  if (!mesh_) return nullptr;
  bool any = false;
  for (float w : weights_) any = any || w != 0.0f;
  if (!any) return mesh_.get();
  // A new source version rebuilds the copy, and the ~0 set below then forces the shapes to be
  // applied again.
  if (!baked_ || bakedMeshVersion_ != mesh_->Version()) {
    baked_ = std::make_shared<Mesh>(mesh_->name + " (blended)");  // its own id: uploaded apart
    baked_->uvs = mesh_->uvs;
    baked_->tangents = mesh_->tangents;
    baked_->joints = mesh_->joints;
    baked_->weights = mesh_->weights;
    baked_->indices = mesh_->indices;
    baked_->subMeshes = mesh_->subMeshes;
    bakedMeshVersion_ = mesh_->Version();
    bakedVersion_ = ~0ull;
  }
  if (bakedVersion_ != weightsVersion_) {
    std::vector<float> unit(weights_.size());
    // Weights are percentages here and fractions in the mixing: 50 becomes 0.5.
    for (size_t i = 0; i < weights_.size(); ++i) unit[i] = weights_[i] / 100.0f;
    ApplyBlendShapes(*mesh_, unit, *baked_);
    bakedVersion_ = weightsVersion_;
  }
  return baked_.get();
}

void SkinnedMeshRenderer::SetBones(std::vector<std::string> boneNames,
                                   std::vector<glm::mat4> inverseBindMatrices) {
  boneNames_ = std::move(boneNames);
  inverseBind_ = std::move(inverseBindMatrices);
  // Missing matrices become identity and surplus ones are dropped, so one index serves both lists.
  inverseBind_.resize(boneNames_.size(), glm::mat4(1.0f));
  bones_.clear();
}

void SkinnedMeshRenderer::ResolveBones() {
  bones_.assign(boneNames_.size(), Ref<GameObject>());
  Transform* root = transform().Root();
  for (size_t i = 0; i < boneNames_.size(); ++i) {
    Transform* bone = root->gameObject().Name() == boneNames_[i] ? root : root->FindDeep(boneNames_[i]);
    if (bone) bones_[i] = Ref<GameObject>(&bone->gameObject());
  }
}

const std::vector<glm::mat4>& SkinnedMeshRenderer::JointMatrices() {
  bool stale = bones_.size() != boneNames_.size();
  // One lost bone makes all names be searched again.
  for (const auto& bone : bones_) stale = stale || !bone;
  if (stale) ResolveBones();
  joints_.resize(boneNames_.size());
  const glm::mat4 self = transform().LocalToWorldMatrix();
  for (size_t i = 0; i < boneNames_.size(); ++i) {
    GameObject* bone = bones_[i].Get();
    // A bone that was not found follows this renderer's own transform.
    joints_[i] = (bone ? bone->transform().LocalToWorldMatrix() : self) * inverseBind_[i];
  }
  return joints_;
}

}  // namespace platform
