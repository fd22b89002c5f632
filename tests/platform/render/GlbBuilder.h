/*
 * Assembles a glTF model in memory and turns it into the bytes of a binary .glb. Vertex, index and
 * joint data all land in one shared buffer, each block with its own view and accessor. The adding
 * methods return indices into the model's arrays, which callers put into primitives, nodes and
 * skins before the final write.
 */
#pragma once
// A tiny .glb writer for tests: builds a tinygltf model in code and serialises it, so
// loader tests own their fixtures instead of depending on content files.
#include <tiny_gltf.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace platform::test {

class GlbBuilder {
 public:
  // Buffer 0 and scene 0 must exist up front: Add appends to the one, and Node hangs parentless
  // nodes on the other.
  GlbBuilder() {
    model_.buffers.emplace_back();
    model_.asset.version = "2.0";
    model_.scenes.emplace_back();
    model_.defaultScene = 0;
  }

  // Floats as an accessor of `type` (TINYGLTF_TYPE_VEC3, ...).
  int Floats(const std::vector<float>& values, int type) {
    // The element count is derived from the type: nine floats as VEC3 make three elements.
    const int components = tinygltf::GetNumComponentsInType(type);
    return Add(values.data(), values.size() * sizeof(float), values.size() / components, type,
               TINYGLTF_COMPONENT_TYPE_FLOAT);
  }
  int Indices(const std::vector<uint16_t>& values) {
    return Add(values.data(), values.size() * 2, values.size(), TINYGLTF_TYPE_SCALAR,
               TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
  }
  int Joints(const std::vector<uint8_t>& values) {
    return Add(values.data(), values.size(), values.size() / 4, TINYGLTF_TYPE_VEC4,
               TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
  }

  int Material(const std::string& name, std::vector<double> baseColor, double roughness, bool blend = false) {
    tinygltf::Material m;
    m.name = name;
    m.pbrMetallicRoughness.baseColorFactor = std::move(baseColor);
    m.pbrMetallicRoughness.roughnessFactor = roughness;
    if (blend) m.alphaMode = "BLEND";
    model_.materials.push_back(m);
    return static_cast<int>(model_.materials.size()) - 1;
  }

  int Mesh(tinygltf::Mesh mesh) {
    model_.meshes.push_back(std::move(mesh));
    return static_cast<int>(model_.meshes.size()) - 1;
  }

  // Indices follow call order, and a parent has to be added before its children because its entry
  // is edited here. A parent of -1 makes the node a scene root, and a mesh of -1 leaves it without
  // one.
  int Node(const std::string& name, int parent = -1, int mesh = -1) {
    tinygltf::Node n;
    n.name = name;
    n.mesh = mesh;
    model_.nodes.push_back(n);
    const int index = static_cast<int>(model_.nodes.size()) - 1;
    if (parent >= 0)
      model_.nodes[parent].children.push_back(index);
    else
      model_.scenes[0].nodes.push_back(index);
    return index;
  }

  tinygltf::Model& Model() { return model_; }

  std::string Write() {
    tinygltf::TinyGLTF writer;
    std::ostringstream out;
    // The last two arguments turn pretty printing off and binary output on.
    writer.WriteGltfSceneToStream(&model_, out, false, true);
    return out.str();
  }

 private:
  int Add(const void* data, size_t bytes, size_t count, int type, int componentType) {
    // Each block starts on a multiple of four: after three 16-bit indices (6 bytes), two zero
    // bytes are added and the next block starts at 8.
    std::vector<unsigned char>& buffer = model_.buffers[0].data;
    while (buffer.size() % 4 != 0) buffer.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    // Taken after the padding and before the resize, so it marks where the new block begins.
    view.byteOffset = buffer.size();
    view.byteLength = bytes;
    buffer.resize(buffer.size() + bytes);
    std::memcpy(buffer.data() + view.byteOffset, data, bytes);
    model_.bufferViews.push_back(view);
    tinygltf::Accessor accessor;
    accessor.bufferView = static_cast<int>(model_.bufferViews.size()) - 1;
    accessor.count = count;
    accessor.type = type;
    accessor.componentType = componentType;
    if (type == TINYGLTF_TYPE_VEC3 && componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
      // POSITION accessors must carry min and max.
      const auto* f = static_cast<const float*>(data);
      // The first element seeds the bounds and the loop widens them. This runs for any float VEC3
      // data, so normals and shape key offsets get bounds too.
      accessor.minValues = {f[0], f[1], f[2]};
      accessor.maxValues = {f[0], f[1], f[2]};
      for (size_t i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c) {
          accessor.minValues[c] = std::min<double>(accessor.minValues[c], f[i * 3 + c]);
          accessor.maxValues[c] = std::max<double>(accessor.maxValues[c], f[i * 3 + c]);
        }
    }
    model_.accessors.push_back(accessor);
    return static_cast<int>(model_.accessors.size()) - 1;
  }

  tinygltf::Model model_;
};

}  // namespace platform::test
