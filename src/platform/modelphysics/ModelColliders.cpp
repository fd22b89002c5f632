/*
 * Walks a tree of game objects and turns the extras on a node into a collider, a rigid body or
 * both. The walk carries along the model node behind each object, so that an object without a
 * renderer can still find its mesh. A table maps the collider kind to a builder, which checks its
 * figures, adds the component and returns it, or fills an error string that ends up in a warning.
 * The body comes after the collider, so a node whose collider fails gets neither.
 */
#include "platform/modelphysics/ModelColliders.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelData.h"
#include "platform/render/NodeExtras.h"

namespace platform {
namespace {

// What a builder works from: the node's extras and its mesh (null when it has none).
struct NodeSource {
  const NodeExtrasData& extras;
  const Mesh* mesh = nullptr;
};

// A builder checks every figure it needs first, then adds its collider; on bad figures it
// adds nothing and says why.
using Builder = Collider* (*)(GameObject& go, const NodeSource& source, std::string& error);

// Missing and malformed figures both give nothing. The whole text must be the number: "2.5" gives
// 2.5, while "2.5m" stops at the m and is refused.
std::optional<float> Number(const NodeExtrasData& extras, const std::string& key) {
  auto it = extras.other.find(key);
  if (it == extras.other.end()) return std::nullopt;
  const std::string& text = it->second;
  float value = 0.0f;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The finite test is needed because from_chars also accepts "inf" and "nan".
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<glm::vec3> Vec3(const NodeExtrasData& extras, const std::string& key) {
  auto it = extras.vectors.find(key);
  if (it == extras.vectors.end() || it->second.size() != 3) return std::nullopt;
  const glm::vec3 v(it->second[0], it->second[1], it->second[2]);
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return std::nullopt;
  return v;
}

// A positive figure, or the reason it is unusable.
std::optional<float> Positive(const NodeExtrasData& extras, const std::string& key, std::string& error) {
  std::optional<float> value = Number(extras, key);
  if (!value || *value <= 0.0f) {
    error = extras.other.count(key) ? "'" + key + "' is not a positive number" : "no '" + key + "'";
    return std::nullopt;
  }
  return value;
}

// The optional centre offset: absent is the node's origin, present must be three numbers.
bool ReadCenter(const NodeExtrasData& extras, glm::vec3& center, std::string& error) {
  center = glm::vec3(0.0f);
  // Looking in both maps tells an absent centre from one stored as something other than a vector.
  // A centre found only in `other` goes on to fail in Vec3 instead of silently becoming the
  // origin.
  if (!extras.vectors.count("center") && !extras.other.count("center")) return true;
  std::optional<glm::vec3> value = Vec3(extras, "center");
  if (!value) {
    error = "'center' is not three numbers";
    return false;
  }
  center = *value;
  return true;
}

Collider* Box(GameObject& go, const NodeSource& source, std::string& error) {
  std::optional<glm::vec3> size = Vec3(source.extras, "size");
  if (!size || size->x <= 0.0f || size->y <= 0.0f || size->z <= 0.0f) {
    error = source.extras.vectors.count("size") || source.extras.other.count("size")
                ? "'size' is not three positive numbers"
                : "no 'size'";
    return nullptr;
  }
  glm::vec3 center(0.0f);
  if (!ReadCenter(source.extras, center, error)) return nullptr;
  auto* box = go.AddComponent<BoxCollider>();
  box->Size(*size);
  box->Center(center);
  return box;
}

Collider* Sphere(GameObject& go, const NodeSource& source, std::string& error) {
  std::optional<float> radius = Positive(source.extras, "radius", error);
  glm::vec3 center(0.0f);
  // A bad radius ends the test here, so ReadCenter cannot replace its message with one about the
  // centre.
  if (!radius || !ReadCenter(source.extras, center, error)) return nullptr;
  auto* sphere = go.AddComponent<SphereCollider>();
  sphere->Radius(*radius);
  sphere->Center(center);
  return sphere;
}

// Upright along the node's Y axis, as the exporter writes it.
Collider* Capsule(GameObject& go, const NodeSource& source, std::string& error) {
  std::optional<float> radius = Positive(source.extras, "radius", error);
  if (!radius) return nullptr;
  std::optional<float> height = Positive(source.extras, "height", error);
  glm::vec3 center(0.0f);
  if (!height || !ReadCenter(source.extras, center, error)) return nullptr;
  auto* capsule = go.AddComponent<CapsuleCollider>();
  capsule->Radius(*radius);
  capsule->Height(*height);
  capsule->Direction(1);
  capsule->Center(center);
  return capsule;
}

// Without indices, each three positions in a row are a triangle, so the positions are counted
// instead: 6 bare positions pass as two triangles, and 4 positions with 6 indices pass too.
const Mesh* RequireTriangles(const NodeSource& source, std::string& error) {
  if (!source.mesh || source.mesh->positions.empty()) {
    error = "no mesh on the node";
    return nullptr;
  }
  const size_t count =
      source.mesh->indices.empty() ? source.mesh->positions.size() : source.mesh->indices.size();
  if (count < 3 || count % 3 != 0) {
    error = "the node's mesh has no whole triangles";
    return nullptr;
  }
  return source.mesh;
}

Collider* TriangleMesh(GameObject& go, const NodeSource& source, bool convex, std::string& error) {
  const Mesh* mesh = RequireTriangles(source, error);
  if (!mesh) return nullptr;
  std::vector<uint32_t> indices = mesh->indices;
  // A mesh without indices gets the list 0, 1, 2 and so on, which keeps its triangles as they are.
  if (indices.empty())
    for (uint32_t i = 0; i < mesh->positions.size(); ++i) indices.push_back(i);
  auto* collider = go.AddComponent<MeshCollider>();
  collider->Convex(convex);
  collider->SetMesh(mesh->positions, std::move(indices));
  return collider;
}

// Shares its checks with StaticMesh; the flag is the difference, and CanMove lets this kind take a
// mass.
Collider* Convex(GameObject& go, const NodeSource& source, std::string& error) {
  return TriangleMesh(go, source, true, error);
}

Collider* StaticMesh(GameObject& go, const NodeSource& source, std::string& error) {
  return TriangleMesh(go, source, false, error);
}

// The distinct values of one axis, ascending, with float noise merged.
std::vector<float> GridLines(const std::vector<glm::vec3>& points, int axis) {
  std::vector<float> values;
  for (const glm::vec3& p : points) values.push_back(p[axis]);
  std::sort(values.begin(), values.end());
  std::vector<float> lines;
  for (float v : values)
    if (lines.empty() || v - lines.back() > 1e-4f * (1.0f + std::fabs(v))) lines.push_back(v);
  return lines;
}

// Tests the gap between neighbours, allowing a thousandth of the cell: 0.002 for a cell of 2.
bool EvenlySpaced(const std::vector<float>& lines, float cell) {
  for (size_t i = 1; i < lines.size(); ++i)
    if (std::fabs(lines[i] - lines[i - 1] - cell) > 1e-3f * cell) return false;
  return true;
}

// The mesh must be a regular grid seen from above: square cells, one height per grid point.
Collider* HeightField(GameObject& go, const NodeSource& source, std::string& error) {
  const Mesh* mesh = RequireTriangles(source, error);
  if (!mesh) return nullptr;
  const std::vector<float> xs = GridLines(mesh->positions, 0);
  const std::vector<float> zs = GridLines(mesh->positions, 2);
  const float cell = xs.size() > 1 ? xs[1] - xs[0] : 0.0f;
  if (xs.size() < 2 || zs.size() < 2 || !EvenlySpaced(xs, cell) || !EvenlySpaced(zs, cell)) {
    error = "the node's mesh is not a grid of square cells";
    return nullptr;
  }
  const int columns = static_cast<int>(xs.size());
  const int rows = static_cast<int>(zs.size());
  // NaN marks a grid point that no vertex has filled yet; 0 could not, being a valid height.
  std::vector<float> heights(size_t(columns) * size_t(rows), std::numeric_limits<float>::quiet_NaN());
  for (const glm::vec3& p : mesh->positions) {
    // Rounding absorbs the noise that GridLines merged: with lines from 0 and a cell of 2, x =
    // 3.9999 is column 2. Heights are stored row by row along Z.
    const int column = static_cast<int>(std::lround((p.x - xs.front()) / cell));
    const int row = static_cast<int>(std::lround((p.z - zs.front()) / cell));
    float& height = heights[size_t(row) * size_t(columns) + size_t(column)];
    // Several vertices may share a grid point as long as their heights agree; a vertical wall or
    // an overhang does not fit a height field.
    if (!std::isnan(height) && std::fabs(height - p.y) > 1e-4f) {
      error = "the node's mesh has two heights at one grid point";
      return nullptr;
    }
    height = p.y;
  }
  if (std::any_of(heights.begin(), heights.end(), [](float h) { return std::isnan(h); })) {
    error = "the node's mesh leaves grid points without a height";
    return nullptr;
  }
  auto* field = go.AddComponent<HeightFieldCollider>();
  field->SetHeights(columns, rows, std::move(heights), cell);
  // The centre is the middle of the grid in X and Z, so lines from 0 to 4 give 2. Y stays 0
  // because the heights are the vertices' own Y values.
  field->Center({(xs.front() + xs.back()) * 0.5f, 0.0f, (zs.front() + zs.back()) * 0.5f});
  return field;
}

// Kinds that add a collider on the node itself. "compound" adds none: its children's
// colliders make up the shape of the body on it.
const std::map<std::string, Builder, std::less<>>& Builders() {
  static const std::map<std::string, Builder, std::less<>> builders = {
      {"box", Box},       {"sphere", Sphere},   {"capsule", Capsule},
      {"convex", Convex}, {"mesh", StaticMesh}, {"heightfield", HeightField},
  };
  return builders;
}

// Asked before the builder runs, so a node that wrongly gives a mass to one of these kinds gets no
// collider either.
bool CanMove(std::string_view kind) { return kind != "mesh" && kind != "heightfield"; }

const Mesh* RendererMesh(const GameObject& go) {
  const auto* renderer = go.GetComponent<MeshRenderer>();
  return renderer ? renderer->GetMesh().get() : nullptr;
}

// Holds the model and the running count for one walk. The model is borrowed and must outlive it.
class Walker {
 public:
  explicit Walker(const ModelData* model) : model_(model) {}

  // `node` is the model node go was built from and `childNodes` the nodes of its children,
  // each null when unknown (no model, or an object tree that no longer matches it).
  void Visit(GameObject& go, const ModelNode* node, const std::vector<int>* childNodes) {
    if (const auto* extras = go.GetComponent<NodeExtras>()) AddPhysics(go, extras->extras, MeshOf(go, node));
    for (int i = 0; i < go.transform().ChildCount(); ++i) {
      GameObject& child = go.transform().GetChild(i)->gameObject();
      // Once a child fails to match, its whole subtree is walked without model nodes, and mesh
      // kinds there depend on a renderer's mesh.
      const ModelNode* childNode = childNodes ? NodeAt(*childNodes, i, child) : nullptr;
      Visit(child, childNode, childNode ? &childNode->children : nullptr);
    }
  }

  int Added() const { return added_; }

 private:
  // The node behind child `i`, if the object tree still matches the model's.
  const ModelNode* NodeAt(const std::vector<int>& indices, int i, const GameObject& go) const {
    if (i >= static_cast<int>(indices.size())) return nullptr;
    const int index = indices[i];
    // model_ is not null here, since child indices are passed down only when Add was given a
    // model.
    if (index < 0 || index >= static_cast<int>(model_->nodes.size())) return nullptr;
    const ModelNode& node = model_->nodes[index];
    // An unnamed model node has nothing to compare, so its position among the children is enough.
    return node.name.empty() || node.name == go.Name() ? &node : nullptr;
  }

  const Mesh* MeshOf(const GameObject& go, const ModelNode* node) const {
    // The renderer's mesh takes precedence; the model's is the fallback, and a negative index
    // there means none.
    if (const Mesh* mesh = RendererMesh(go)) return mesh;
    if (!node || node->mesh < 0 || node->mesh >= static_cast<int>(model_->meshes.size())) return nullptr;
    return model_->meshes[node->mesh].mesh.get();
  }

  void AddPhysics(GameObject& go, const NodeExtrasData& extras, const Mesh* mesh) {
    // Checked before anything is added, so a bad mass costs the node its collider as well.
    if (extras.mass && (!std::isfinite(*extras.mass) || *extras.mass <= 0.0f)) {
      Skip(go, "'mass' must be a positive number");
      return;
    }
    // A node that already has its physics (a clone of a set-up model, a second call) keeps it.
    if (go.GetComponent<Collider>() || go.GetComponent<Rigidbody>()) return;
    // A node with no kind, or with one of these two, skips the builders but can still get a body
    // from its mass below.
    if (extras.collider && *extras.collider != "wheel" && *extras.collider != "compound") {
      auto builder = Builders().find(*extras.collider);
      if (builder == Builders().end()) {
        Skip(go, "unknown collider kind '" + *extras.collider + "'");
        return;
      }
      if (extras.mass && !CanMove(*extras.collider)) {
        Skip(go, "a '" + *extras.collider + "' collider cannot move, so it cannot take a 'mass'");
        return;
      }
      std::string error;
      Collider* collider = builder->second(go, NodeSource{extras, mesh}, error);
      if (!collider) {
        Skip(go, error);
        return;
      }
      collider->IsTrigger(extras.trigger.value_or(false));
      ++added_;
    }
    if (extras.mass) go.AddComponent<Rigidbody>()->Mass(*extras.mass);
  }

  // Call it before adding a component, because the message says that the node got nothing.
  static void Skip(const GameObject& go, const std::string& reason) {
    Log::Warning("model node '{}': {}; no physics added", go.Name(), reason);
  }

  const ModelData* model_ = nullptr;
  int added_ = 0;
};

}  // namespace

int ModelColliders::Add(GameObject& root, const ModelData* model) {
  Walker walker(model);
  // The root stands for no model node, and its children are matched to the model's roots. A mesh
  // kind on the root itself therefore needs a renderer.
  walker.Visit(root, nullptr, model ? &model->roots : nullptr);
  return walker.Added();
}

}  // namespace platform
