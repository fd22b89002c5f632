/*
 * Turns .glb files into GameObject trees. Get parses a file once and caches the result by path;
 * Load passes that model to Instantiate, or makes a placeholder when reading fails. Instantiate
 * works in a fixed order: Build creates the nodes recursively, then come level-of-detail groups,
 * the animator and lastly the inactive flags. Meshes, materials and clips are shared by pointer
 * between instances of a cached model.
 */
#include "platform/render/ModelLoader.h"

#include <filesystem>
#include <map>
#include <mutex>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/GltfLoader.h"
#include "platform/render/Light.h"
#include "platform/render/LodGroup.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NodeExtras.h"
#include "platform/render/Primitives.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace platform {
namespace {

// Parsed models by path, one cache per engine: a model (and its shared materials) never
// carries over into the next engine of the process.
struct ModelCache {
  // Guards models; held for lookups and stores, not while a file is parsed.
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<ModelData>> models;
};

std::shared_ptr<Material> DefaultMaterial() {
  // One object serves each slot without a valid material, so it must not be edited through any one
  // renderer.
  static const auto material = std::make_shared<Material>("Default");
  return material;
}

void ApplyExtras(GameObject& go, const NodeExtrasData& extras) {
  if (extras.tag) go.Tag(*extras.tag);
  if (extras.layer) {
    // A layer name wins over a number. Otherwise the whole text must be a number from 0 to 31: "7"
    // gives layer 7, while "7b" and "32" are refused with a warning.
    int layer = Layers::NameToLayer(*extras.layer);
    if (layer < 0) {
      char* end = nullptr;
      const long number = std::strtol(extras.layer->c_str(), &end, 10);
      if (end != extras.layer->c_str() && *end == '\0' && number >= 0 && number < 32)
        layer = static_cast<int>(number);
    }
    if (layer >= 0)
      go.Layer(layer);
    else
      Log::Warning("model node '{}': unknown layer '{}'", go.Name(), *extras.layer);
  }
  if (!extras.Empty()) go.AddComponent<NodeExtras>(extras);
}

void AddRenderer(GameObject& go, const ModelData& model, const ModelNode& node) {
  const ModelMesh& mesh = model.meshes[node.mesh];
  std::vector<std::shared_ptr<const Material>> materials;
  // An index out of range, -1 included, gets the default instead of being skipped, so the list
  // keeps one entry per sub-mesh.
  for (int index : mesh.materials)
    materials.push_back(index >= 0 && index < static_cast<int>(model.materials.size())
                            ? model.materials[index]
                            : DefaultMaterial());
  // Skinning needs both a skin on the node and joint data for each vertex. A mesh with blend
  // shapes but no skinning still takes the SkinnedMeshRenderer path below, just without bones.
  const bool skinned = node.skin >= 0 && mesh.mesh->Skinned();
  if (!skinned && mesh.mesh->blendShapes.empty()) {
    auto* renderer = go.AddComponent<MeshRenderer>();
    renderer->SetMesh(mesh.mesh);
    renderer->SharedMaterials(std::move(materials));
    return;
  }
  auto* renderer = go.AddComponent<SkinnedMeshRenderer>();
  renderer->SetMesh(mesh.mesh);
  renderer->SharedMaterials(std::move(materials));
  // The file's weights run 0..1 and are passed on as percentages: 0.25 becomes 25.
  for (size_t i = 0; i < node.blendShapeWeights.size(); ++i)
    renderer->SetBlendShapeWeight(static_cast<int>(i), node.blendShapeWeights[i] * 100.0f);
  if (skinned) {
    const ModelSkin& skin = model.skins[node.skin];
    std::vector<std::string> names;
    // Bones are handed over by node name, in skin order, so names[i] belongs to
    // inverseBindMatrices[i].
    for (int joint : skin.joints) names.push_back(model.nodes[joint].name);
    renderer->SetBones(std::move(names), skin.inverseBindMatrices);
  }
}

// A file's light on its node: glTF lights shine along the node's -Z, the engine's forward.
void AddLight(GameObject& go, const ModelLight& from) {
  auto* light = go.AddComponent<Light>();
  light->type = from.type;
  light->color = glm::vec4(from.color, 1.0f);
  light->intensity = from.intensity;
  light->range = from.range;
  light->spotAngle = from.spotAngle;
}

// Creates one node and then its subtree, depth first. Children are attached in the order of
// node.children, which ApplyActive later relies on to match objects to nodes.
GameObject* Build(const ModelData& model, int index, Transform* parent) {
  const ModelNode& node = model.nodes[index];
  GameObject* go = GameObject::Create(node.name.empty() ? "Node " + std::to_string(index) : node.name);
  if (parent) go->transform().SetParent(parent, false);
  go->transform().LocalPosition(node.translation);
  go->transform().LocalRotation(node.rotation);
  go->transform().LocalScale(node.scale);
  ApplyExtras(*go, node.extras);
  // render = false leaves out only the renderer; the node's extras, light and children are still
  // built.
  if (node.mesh >= 0 && node.extras.render.value_or(true)) AddRenderer(*go, model, node);
  if (node.light >= 0) AddLight(*go, model.lights[node.light]);
  for (int child : node.children) Build(model, child, &go->transform());
  return go;
}

// Needs the finished tree, since a "_LOD1" sibling may come after its detailed node. With "Hull"
// beside "Hull_LOD1", "Hull" gets the LodGroup and "Hull_LOD1" is passed over, though the children
// of both are still searched.
void AddLodGroups(Transform& t) {
  for (int i = 0; i < t.ChildCount(); ++i) {
    Transform* child = t.GetChild(i);
    const std::string& name = child->gameObject().Name();
    if (name.size() <= 5 || name.compare(name.size() - 5, 5, "_LOD1") != 0) {
      if (t.Find(name + "_LOD1")) child->gameObject().AddComponent<LodGroup>();
    }
    AddLodGroups(*child);
  }
}

// Inactive nodes are switched off last, so every component was created and awoken alike.
void ApplyActive(const ModelData& model, int index, GameObject& go) {
  const ModelNode& node = model.nodes[index];
  // Pairs child c of the node with child c of the object, so nothing may reorder or insert
  // children between Build and this call. Children are handled before their parent.
  for (size_t c = 0; c < node.children.size() && static_cast<int>(c) < go.transform().ChildCount(); ++c)
    ApplyActive(model, node.children[c], go.transform().GetChild(static_cast<int>(c))->gameObject());
  if (node.extras.active && !*node.extras.active) go.SetActive(false);
}

}  // namespace

std::shared_ptr<ModelData> ModelLoader::Get(const std::string& path) {
  ModelCache& cache = Service<ModelCache>();
  {
    std::lock_guard lock(cache.mutex);
    auto it = cache.models.find(path);
    if (it != cache.models.end()) return it->second;
  }
  // Parsed without the lock, so a slow file does not block other lookups. Two threads that miss
  // together both parse, and the later store replaces the entry. A failure is not cached, so the
  // next Get tries the file again.
  Result<std::shared_ptr<ModelData>> result = GltfLoader::LoadFile(path);
  if (!result) {
    Log::Error("{}", result.Error());
    return nullptr;
  }
  std::lock_guard lock(cache.mutex);
  cache.models[path] = *result;
  return *result;
}

GameObject* ModelLoader::Load(const std::string& path) {
  const std::string name = std::filesystem::path(path).stem().string();
  std::shared_ptr<ModelData> model = Get(path);
  // An unreadable file still gives the caller an object, named after the file without its
  // extension.
  if (!model) return Placeholder(name);
  return Instantiate(*model, name);
}

GameObject* ModelLoader::Instantiate(const ModelData& model, const std::string& rootName) {
  GameObject* root = GameObject::Create(rootName);
  for (int index : model.roots) Build(model, index, &root->transform());
  AddLodGroups(root->transform());
  // Only models with clips get an Animator, and it sits on the root, above the nodes.
  if (!model.clips.empty()) {
    auto* animator = root->AddComponent<Animator>();
    for (const auto& clip : model.clips) animator->AddClip(clip);
  }
  // Root r was the r-th child attached above, so the positions match.
  for (size_t r = 0; r < model.roots.size(); ++r)
    ApplyActive(model, model.roots[r], root->transform().GetChild(static_cast<int>(r))->gameObject());
  return root;
}

GameObject* ModelLoader::Placeholder(const std::string& name) {
  GameObject* go = GameObject::Create(name + " (missing model)");
  // Unlit, so the magenta cube shows its full colour even in a scene without lights.
  auto material = std::make_shared<Material>("Missing", ShaderKind::Unlit);
  material->color({1.0f, 0.0f, 1.0f, 1.0f});
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->SetMesh(Primitives::Cube());
  renderer->SharedMaterial(material);
  return go;
}

void ModelLoader::ClearCache() {
  ModelCache& cache = Service<ModelCache>();
  std::lock_guard lock(cache.mutex);
  // Models still held through a shared_ptr stay alive; the next Get for a path reads its file
  // again.
  cache.models.clear();
}

}  // namespace platform
