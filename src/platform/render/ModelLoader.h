#pragma once
// Turns models into GameObjects: one object per node with the node's name, transform
// and extras (NodeExtras; tag, layer and active applied), mesh renderers with the
// model's materials (shared until a renderer asks for its own), skinned renderers for
// skins and shape keys, an Animator with the clips on the root, and a LodGroup on
// every node that has a "<name>_LOD1" sibling.
#include <memory>
#include <string>

#include "platform/render/ModelData.h"

namespace platform {

class GameObject;

class ModelLoader {
 public:
  // Reads (once per path, then from memory) and instantiates a .glb. A missing or bad
  // file logs the reason and gives a magenta placeholder box named after the file.
  static GameObject* Load(const std::string& path);
  // The parsed model of a path (cached), or null with the reason logged.
  static std::shared_ptr<ModelData> Get(const std::string& path);
  static GameObject* Instantiate(const ModelData& model, const std::string& rootName);
  static GameObject* Placeholder(const std::string& name);
  // Forgets cached models (tests, content reloads).
  static void ClearCache();
};

}  // namespace platform
