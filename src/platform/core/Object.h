// Object lifetime and look-up: Destroy, Instantiate, Find*.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

namespace platform {

// Destroys the object (and its children) at the end of the frame. Null is ignored.
void Destroy(GameObject* object);
// Removes the component at the end of the frame.
void Destroy(Component* component);
// Destroys at the end of the first frame at least delaySeconds (scaled) from now.
void Destroy(GameObject* object, float delaySeconds);
void Destroy(Component* component, float delaySeconds);
// Destroys now: OnDisable and OnDestroy run before this returns. Called from inside another
// destruction's OnDisable/OnDestroy, it runs right after that destruction finishes.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

// A copy of `original` and its children (every component cloned with Clone()) as a new root
// of the active scene, named "<name>(Clone)". Awake runs once the whole copy is built.
GameObject* Instantiate(GameObject* original);
GameObject* Instantiate(GameObject* original, glm::vec3 position, glm::quat rotation);
// Builds the template registered at `path` and places its root; Awake runs once the whole
// tree is built. Null (logged) for an unknown path.
GameObject* Instantiate(std::string_view path, glm::vec3 position = glm::vec3(0.0f),
                        glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
// The same, with `beforeAwake` run on the placed root before any Awake (a networked object's
// id and values are there when its components wake).
GameObject* Instantiate(std::string_view path, glm::vec3 position, glm::quat rotation,
                        const std::function<void(GameObject&)>& beforeAwake);

// An object active in the hierarchy with this name (or "root/child/..." path), or null.
GameObject* Find(std::string_view name);

namespace detail {
// Visits the objects of every loaded scene, roots in order, depth first, until visit returns false.
void VisitObjects(bool includeInactive, const std::function<bool(GameObject&)>& visit);
}  // namespace detail

// The first component of type T in the loaded scenes (on active objects unless includeInactive).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  detail::VisitObjects(includeInactive, [&found](GameObject& go) {
    found = go.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> found;
  detail::VisitObjects(includeInactive, [&found](GameObject& go) {
    for (T* c : go.GetComponents<T>()) found.push_back(c);
    return true;
  });
  return found;
}

}  // namespace platform
