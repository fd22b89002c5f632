#pragma once
// Draws a mesh with one material per sub-mesh. Materials are shared (with every
// renderer made from the same model) until Materials()/material() is called: that
// makes this renderer's own copies, so painting one car never paints another.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

class MeshRenderer : public Component {
 public:
  TIDECROSS_CLONEABLE(MeshRenderer)
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& other);

  // A new object drawing mesh with the shared material, placed under parent (or at the root).
  static MeshRenderer* CreateObject(std::string name, std::shared_ptr<Mesh> mesh,
                                    std::shared_ptr<Material> material, glm::vec3 localPosition,
                                    glm::vec3 localScale = glm::vec3(1.0f), Transform* parent = nullptr);

  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  // The materials drawn, read-only: until Materials() is called they are shared with every
  // renderer of the same model (and the model cache), so they are never written through here.
  const std::vector<std::shared_ptr<const Material>>& SharedMaterials() const { return shared_; }
  void SharedMaterials(std::vector<std::shared_ptr<const Material>> materials);
  const std::shared_ptr<const Material>& SharedMaterial() const;
  void SharedMaterial(std::shared_ptr<const Material> material);
  // This renderer's own copies to write (made on the first call, kept after, and drawn).
  const std::vector<std::shared_ptr<Material>>& Materials();
  // The first of Materials().
  Material* material();

  bool CastShadows() const { return castShadows_; }
  void CastShadows(bool on) { castShadows_ = on; }
  bool ReceiveShadows() const { return receiveShadows_; }
  void ReceiveShadows(bool on) { receiveShadows_ = on; }
  // Hidden by a level-of-detail switch (not the same as disabled).
  bool LodHidden() const { return lodHidden_; }
  void LodHidden(bool hidden) { lodHidden_ = hidden; }

  // The mesh to draw this frame (skinned renderers give their blend-shaped copy).
  virtual const Mesh* RenderMesh() { return mesh_.get(); }
  // Drawn with joint matrices instead of the object's matrix.
  virtual bool IsSkinned() const { return false; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  std::shared_ptr<Mesh> mesh_;

 private:
  std::vector<std::shared_ptr<const Material>> shared_;  // what is drawn
  std::vector<std::shared_ptr<Material>> own_;           // this renderer's copies, once made
  bool ownsMaterials_ = false;
  bool castShadows_ = true;
  bool receiveShadows_ = true;
  bool lodHidden_ = false;
};

}  // namespace platform
