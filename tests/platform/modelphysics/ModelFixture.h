#pragma once
// A headless physics engine plus small in-code models: one node with the given extras and,
// optionally, a mesh, instantiated the way a loaded .glb is.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/ModelData.h"
#include "platform/render/ModelLoader.h"
#include "support/PhysicsFixture.h"

namespace platform {

class ModelFixture : public PhysicsFixture {
 public:
  // A mesh of the given triangles.
  static std::shared_ptr<Mesh> MakeMesh(std::vector<glm::vec3> positions, std::vector<uint32_t> indices) {
    auto mesh = std::make_shared<Mesh>("Test");
    mesh->positions = std::move(positions);
    mesh->indices = std::move(indices);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    mesh->EnsureSubMesh();
    return mesh;
  }

  // A square pyramid 2 m wide and 1 m high, standing on the node's origin.
  static std::shared_ptr<Mesh> Pyramid() {
    return MakeMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 1, 0}},
                    {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4, 0, 2, 1, 0, 3, 2});
  }

  // A columns x rows grid of square cells `cell` wide, height(column, row) at each point.
  template <class Height>
  static std::shared_ptr<Mesh> Grid(int columns, int rows, float cell, Height height) {
    std::vector<glm::vec3> positions;
    std::vector<uint32_t> indices;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) positions.push_back({c * cell, height(c, r), r * cell});
    for (int r = 0; r + 1 < rows; ++r)
      for (int c = 0; c + 1 < columns; ++c) {
        const uint32_t a = uint32_t(r * columns + c), b = a + 1, d = a + uint32_t(columns), e = d + 1;
        indices.insert(indices.end(), {a, d, b, b, d, e});
      }
    return MakeMesh(std::move(positions), std::move(indices));
  }

 protected:
  // Instantiates a one-node model named "Node" and returns that node's object.
  GameObject& OneNode(NodeExtrasData extras, std::shared_ptr<Mesh> mesh = nullptr) {
    model_ = std::make_shared<ModelData>();
    ModelNode node;
    node.name = "Node";
    node.extras = std::move(extras);
    if (mesh) {
      model_->meshes.push_back(ModelMesh{std::move(mesh), {-1}});
      node.mesh = 0;
    }
    model_->nodes.push_back(std::move(node));
    model_->roots = {0};
    root_ = ModelLoader::Instantiate(*model_, "Model");
    return root_->transform().GetChild(0)->gameObject();
  }

  std::shared_ptr<ModelData> model_;
  GameObject* root_ = nullptr;
};

}  // namespace platform
