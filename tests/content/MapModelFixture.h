// A test fixture over one committed map model: its naming entries, its root and node lookups.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ContentFiles.h"
#include "MapGround.h"

namespace content_test {

class MapModel : public ::testing::Test {
 protected:
  void Load(const std::string& scene) {
    naming_ = LoadJson("naming.json")["map"];
    glb_ = LoadGlb(ContentDir() / "models" / "Maps" / (scene + ".glb"));
    ASSERT_TRUE(glb_.ok) << glb_.error;
    root_ = SceneRoot(glb_.model, scene);
    ASSERT_GE(root_, 0) << scene << ".glb has no root node named " << scene;
  }
  const tinygltf::Node& Node(int i) const { return glb_.model.nodes[size_t(i)]; }
  std::string Name(const char* key) const { return naming_[key]; }
  // Every node below `from` that the predicate accepts.
  std::vector<int> Collect(int from, const std::function<bool(int)>& pred) const {
    std::vector<int> out;
    std::function<void(int)> walk = [&](int n) {
      if (pred(n)) out.push_back(n);
      for (int c : Node(n).children) walk(c);
    };
    walk(from);
    return out;
  }
  // A node's origin in the map root's frame.
  std::array<double, 3> Pos(int node) const { return Apply(FrameOf(glb_.model, root_, node), {0, 0, 0}); }
  // The challenge layouts in level order (empty on a free map).
  std::vector<int> Layouts() const {
    const int levels = FindChild(glb_.model, root_, Name("layoutsRoot"));
    return levels < 0 ? std::vector<int>{} : Node(levels).children;
  }
  // The ground colliders, gathered on first use.
  const MapGround& Ground() {
    if (!ground_) ground_.emplace(glb_.model, root_);
    return *ground_;
  }
  // The water surface's height when the level starts.
  double SeaLevel() const { return Pos(FindChild(glb_.model, root_, Name("water")))[1]; }
  int SpawnCount() const {
    const int spawns = FindChild(glb_.model, root_, Name("spawnRoot"));
    return spawns < 0 ? 0 : int(Node(spawns).children.size());
  }

  nlohmann::json naming_;
  Glb glb_;
  int root_ = -1;
  std::optional<MapGround> ground_;
};

}  // namespace content_test
