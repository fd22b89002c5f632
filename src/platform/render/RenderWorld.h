#pragma once
// The live drawable components of one engine, kept by their OnEnable/OnDisable so
// the renderer never walks the whole scene. Plain bookkeeping, no GL: exists in
// headless runs too.
#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"

namespace platform {

class MeshRenderer;
class Camera;
class Light;
class Projector;
class LineRenderer;
class ParticleSystem;
class LodGroup;

class RenderWorld {
 public:
  template <class T>
  static void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T>
  static void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
  }

  std::vector<MeshRenderer*> renderers;
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<Projector*> projectors;
  std::vector<LineRenderer*> lines;
  std::vector<ParticleSystem*> particles;
  std::vector<LodGroup*> lodGroups;
};

}  // namespace platform
