// A scene: an ordered set of root objects, built by a builder from the build list.
#pragma once

#include <string>
#include <vector>

namespace platform {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  // Place in the build list; -1 for scenes that are not in it (the start-up and keep-alive scenes).
  int BuildIndex() const { return buildIndex_; }
  std::vector<GameObject*> RootObjects() const { return roots_; }
  int RootCount() const { return static_cast<int>(roots_.size()); }
  // Built and activated, and not unloaded since.
  bool IsLoaded() const { return activated_ && !unloaded_; }
  // Replaced by a later load (or the engine is shutting down).
  bool IsUnloaded() const { return unloaded_; }

 private:
  std::string name_;
  int buildIndex_;
  std::vector<GameObject*> roots_;
  bool activated_ = false;  // objects of a scene still loading get no engine calls yet
  bool unloaded_ = false;

  friend class ObjectLifecycle;
  friend class SceneManager;
  friend class Transform;
};

}  // namespace platform
