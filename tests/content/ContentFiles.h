// Loading helpers for the content tests: committed .glb files through tinygltf, JSON tables,
// node lookups and car-frame transforms.
#pragma once

#include <tiny_gltf.h>

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace content_test {

// The repository's content folder.
std::filesystem::path ContentDir();

// A JSON table under content/ (naming.json, cars.json, layers.json).
nlohmann::json LoadJson(const std::string& relative);

// A parsed model, or an error that names the file.
struct Glb {
  bool ok = false;
  std::string error;
  tinygltf::Model model;
};
Glb LoadGlb(const std::filesystem::path& path);

// Width and height of a PNG or JPEG held in memory; nullopt when the bytes are neither.
std::optional<std::array<int, 2>> ImageSize(const unsigned char* bytes, size_t size);

using Mat4 = std::array<double, 16>;  // column-major, as glTF
Mat4 LocalMatrix(const tinygltf::Node& node);
Mat4 Multiply(const Mat4& a, const Mat4& b);
std::array<double, 3> Apply(const Mat4& m, const std::array<double, 3>& p);

// Index of the node named `name` below `root` (root included), or -1.
int FindNode(const tinygltf::Model& model, int root, const std::string& name);
// Index of the direct child of `parent` named `name`, or -1.
int FindChild(const tinygltf::Model& model, int parent, const std::string& name);
// Index of the node's parent, or -1 for a scene root.
int ParentOf(const tinygltf::Model& model, int node);
// Transform of `node` in the frame of its ancestor `root`.
Mat4 FrameOf(const tinygltf::Model& model, int root, int node);
// The first scene's root node named `name`, or -1.
int SceneRoot(const tinygltf::Model& model, const std::string& name);

// Extras of a node, as JSON (empty object when it has none).
nlohmann::json Extras(const tinygltf::Node& node);
bool IsActive(const tinygltf::Node& node);

// Triangles drawn by the active meshes below `root`: at full detail (`_LOD1` nodes skipped),
// or at the lower detail (a node with a `_LOD1` sibling is replaced by it). Inactive branches
// and collision-only meshes (extras render false) are not drawn.
long Triangles(const tinygltf::Model& model, int root, bool lod1);

// Largest width or height of the model's images.
int LargestImage(const tinygltf::Model& model);

// "Rim_{w}_{i}" style patterns of the naming table.
std::string Pattern(std::string pattern, const std::string& w, int i);

}  // namespace content_test
