#pragma once
// A model as read from a .glb file, before it becomes GameObjects: nodes in file
// order (parents before children is not assumed), meshes, materials, skins and clips.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/AnimationClip.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

// Custom properties a node carries (Blender's custom properties, glTF "extras").
struct NodeExtrasData {
  std::optional<std::string> tag;
  std::optional<std::string> layer;  // a layer name, or a number written as text
  std::optional<bool> active;
  std::optional<std::string> collider;
  std::optional<bool> trigger;
  std::optional<float> mass;
  std::optional<bool> render;                         // false: a collider-only mesh, never drawn
  std::map<std::string, std::string> other;           // every other scalar extra, as text
  std::map<std::string, std::vector<float>> vectors;  // numeric arrays (a box's "size", a "color")
  bool Empty() const {
    return !tag && !layer && !active && !collider && !trigger && !mass && !render && other.empty() &&
           vectors.empty();
  }
};

// A light of the file (KHR_lights_punctual), in the engine's terms.
struct ModelLight {
  std::string name;
  LightType type = LightType::Point;
  glm::vec3 color{1.0f};  // sRGB, as Light::color
  float intensity = 1.0f;
  float range = 10.0f;      // metres
  float spotAngle = 90.0f;  // spot: full cone angle, degrees
};

struct ModelNode {
  std::string name;
  int parent = -1;
  std::vector<int> children;
  glm::vec3 translation{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  int mesh = -1;
  int skin = -1;
  std::vector<float> blendShapeWeights;  // 0..1, the file's default weights
  int light = -1;                        // index into ModelData::lights
  NodeExtrasData extras;
};

struct ModelMesh {
  std::shared_ptr<Mesh> mesh;
  std::vector<int> materials;  // per sub-mesh, index into ModelData::materials (-1: default)
};

struct ModelSkin {
  std::vector<int> joints;  // node indices
  std::vector<glm::mat4> inverseBindMatrices;
};

struct ModelData {
  std::string sourcePath;
  std::vector<ModelNode> nodes;
  std::vector<int> roots;  // nodes of the default scene
  std::vector<ModelMesh> meshes;
  std::vector<std::shared_ptr<const Material>> materials;  // read-only: a renderer paints its own copy
  std::vector<ModelSkin> skins;
  std::vector<std::shared_ptr<AnimationClip>> clips;
  std::vector<ModelLight> lights;
};

}  // namespace platform
