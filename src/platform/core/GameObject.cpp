/*
 * Creates objects in the right scene and answers hierarchy questions by climbing parent transforms
 * to the root, while activation changes and component attachment are passed on to ObjectLifecycle.
 */
#include "platform/core/GameObject.h"

#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/internal/EngineImpl.h"
#include "platform/core/internal/ObjectLifecycle.h"

namespace platform {

GameObject* GameObject::Create(std::string name) {
  Engine::Impl& state = CoreState();
  // The result is dereferenced, so when no scene is being built there must be an active one.
  Scene* scene = state.creationTarget != nullptr ? state.creationTarget : state.activeScene;
  return ObjectLifecycle::NewObject(std::move(name), *scene);
}

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::Layer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("layer {} of \"{}\" is outside 0..31", layer, name_);
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Stored before Refresh so that ActiveInHierarchy already gives the new answer while Refresh
  // runs.
  activeSelf_ = active;
  ObjectLifecycle::Refresh(*this);
}

bool GameObject::ActiveInHierarchy() const {
  const GameObject* object = this;
  while (true) {
    // One inactive or dying ancestor is enough: an active child of an inactive parent gets its
    // false here on the second pass.
    if (!object->activeSelf_ || object->destroying_) return false;
    const Transform* parent = object->transform_.Parent();
    if (parent == nullptr) return object->scene_ != nullptr && object->scene_->IsLoaded();
    object = &parent->gameObject();
  }
}

Scene* GameObject::GetScene() const { return transform_.Root()->gameObject().scene_; }

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  return ObjectLifecycle::Attach(*this, std::move(component));
}

}  // namespace platform
