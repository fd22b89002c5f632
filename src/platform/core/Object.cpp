/*
 * Copies, builds, finds and destroys game objects in the current engine's scenes. Delayed
 * destruction only queues a handle with a due time, while the immediate form goes straight to
 * ObjectLifecycle. Cloning and template building both work between BeginDefer and EndDefer, so the
 * new tree is complete and placed before its objects wake, and both hold the result in a Ref
 * because waking may destroy it. Look-ups share one depth-first walk that ends when the visitor
 * returns false.
 */
#include "platform/core/Object.h"

#include <algorithm>
#include <exception>

#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/internal/EngineImpl.h"
#include "platform/core/internal/ObjectLifecycle.h"

namespace platform {
namespace {

Scene& CreationScene(Engine::Impl& state) {
  return state.creationTarget != nullptr ? *state.creationTarget : *state.activeScene;
}

GameObject* CloneRoot(GameObject* original, const glm::vec3* position, const glm::quat* rotation) {
  if (original == nullptr) {
    Log::Error("Instantiate: the original is null");
    return nullptr;
  }
  Engine::Impl& state = CoreState();
  ObjectLifecycle::BeginDefer();
  GameObject* copy = ObjectLifecycle::CloneTree(*original, CreationScene(state));
  copy->Name(original->Name() + "(Clone)");
  const Transform& from = original->transform();
  // The copy is a root, so the world scale goes into its local scale: a child at 0.5 under a
  // parent at 2 is cloned at 1.
  copy->transform().LocalScale(from.LossyScale());
  copy->transform().SetPositionAndRotation(position ? *position : from.Position(),
                                           rotation ? *rotation : from.Rotation());
  Ref<GameObject> ref(copy);
  ObjectLifecycle::EndDefer();
  return ref.Get();
}

bool VisitTree(GameObject& object, bool includeInactive, const std::function<bool(GameObject&)>& visit) {
  // Skips an inactive object with everything under it but returns true, so the walk goes on with
  // its siblings; false means the visitor wants to stop.
  if (!includeInactive && !object.ActiveInHierarchy()) return true;
  if (!visit(object)) return false;
  const Transform& t = object.transform();
  for (int i = 0; i < t.ChildCount(); ++i)
    if (!VisitTree(t.GetChild(i)->gameObject(), includeInactive, visit)) return false;
  return true;
}

}  // namespace

void Destroy(GameObject* object) { Destroy(object, 0.0f); }
void Destroy(Component* component) { Destroy(component, 0.0f); }

void Destroy(GameObject* object, float delaySeconds) {
  if (object == nullptr) return;
  Engine::Impl& state = CoreState();
  // The Ref reads as null if the object dies before its time, and a negative delay counts as zero.
  state.pendingDestroys.push_back({Ref<GameObject>(object), {}, state.now + std::max(0.0f, delaySeconds)});
}

void Destroy(Component* component, float delaySeconds) {
  if (component == nullptr) return;
  Engine::Impl& state = CoreState();
  state.pendingDestroys.push_back({{}, Ref<Component>(component), state.now + std::max(0.0f, delaySeconds)});
}

void DestroyImmediate(GameObject* object) {
  if (object != nullptr) ObjectLifecycle::DestroyNow(*object);
}

void DestroyImmediate(Component* component) {
  if (component != nullptr) ObjectLifecycle::DestroyNow(*component);
}

GameObject* Instantiate(GameObject* original) { return CloneRoot(original, nullptr, nullptr); }

GameObject* Instantiate(GameObject* original, glm::vec3 position, glm::quat rotation) {
  return CloneRoot(original, &position, &rotation);
}

GameObject* Instantiate(std::string_view path, glm::vec3 position, glm::quat rotation) {
  return Instantiate(path, position, rotation, nullptr);
}

GameObject* Instantiate(std::string_view path, glm::vec3 position, glm::quat rotation,
                        const std::function<void(GameObject&)>& beforeAwake) {
  const Resources::Builder* found = Resources::Find(path);
  if (found == nullptr) {
    Log::Error("Instantiate: no template is registered at \"{}\"", path);
    return nullptr;
  }
  // Copied because the builder may itself register this path again, which would replace the stored
  // function while it runs.
  const Resources::Builder builder = *found;
  ObjectLifecycle::BeginDefer();
  Ref<GameObject> root;
  // A throw is logged here and leaves root null, so control still reaches EndDefer.
  try {
    root = builder();
  } catch (const std::exception& e) {
    Log::Error("Instantiate: the template \"{}\" threw: {}", path, e.what());
  }
  if (GameObject* object = root.Get()) {
    object->transform().SetPositionAndRotation(position, rotation);
    if (beforeAwake) beforeAwake(*object);
  }
  ObjectLifecycle::EndDefer();
  if (!root) Log::Error("Instantiate: the template \"{}\" built nothing", path);
  return root.Get();
}

GameObject* Find(std::string_view name) {
  const size_t slash = name.find('/');
  // For "Car/Body" slash is 3, so each visited object named "Car", root or not, is asked for
  // "Body" until one has it active. Without a slash, substr up to npos yields the whole name.
  const std::string_view rootName = name.substr(0, slash);
  GameObject* found = nullptr;
  detail::VisitObjects(false, [&](GameObject& object) {
    if (object.Name() != rootName) return true;
    if (slash == std::string_view::npos) {
      found = &object;
    } else if (Transform* t = object.transform().Find(name.substr(slash + 1))) {
      if (t->gameObject().ActiveInHierarchy()) found = &t->gameObject();
    }
    return found == nullptr;
  });
  return found;
}

namespace detail {

void VisitObjects(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
  for (const auto& scene : CoreState().scenes) {
    if (!scene->IsLoaded()) continue;
    for (GameObject* root : scene->RootObjects())
      if (!VisitTree(*root, includeInactive, visit)) return;
  }
}

}  // namespace detail
}  // namespace platform
