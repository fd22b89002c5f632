// An object in a scene: name, tag, layer, active flag, a Transform and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

class GameObject final : public EngineObject {
 public:
  // A new active root object in the active scene (or in the scene being built).
  static GameObject* Create(std::string name = "GameObject");

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& Name() const { return name_; }
  void Name(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void Tag(std::string tag) { tag_ = std::move(tag); }
  int Layer() const { return layer_; }
  // 0..31; other numbers are logged and ignored.
  void Layer(int layer);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // Shows or hides the object and its children (OnEnable / OnDisable as needed).
  void SetActive(bool active);
  bool ActiveSelf() const { return activeSelf_; }
  // Active itself, every ancestor active, in a loaded scene and not being destroyed.
  bool ActiveInHierarchy() const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  // The scene this object's root belongs to.
  Scene* GetScene() const;

  // Adds a component. If the object is active in the hierarchy its Awake and OnEnable run
  // before this returns; Start runs before its first Update.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  // Adds an existing component (a clone, for instance).
  Component* Attach(std::unique_ptr<Component> component);

  // The first component of type T, or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* match = dynamic_cast<T*>(c.get())) return match;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (auto* match = dynamic_cast<T*>(c.get())) found.push_back(match);
    return found;
  }
  // Self first, then descendants depth first; objects inactive in the hierarchy are skipped
  // unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&found](const GameObject& go) {
      found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    VisitSubtree(includeInactive, [&found](const GameObject& go) {
      for (T* c : go.GetComponents<T>()) found.push_back(c);
      return true;
    });
    return found;
  }
  // Self first, then ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->Parent())
      if (T* match = t->gameObject().GetComponent<T>()) return match;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  Ref<GameObject> GetRef() { return Ref<GameObject>(this); }

 private:
  explicit GameObject(std::string name);

  // Calls visit(object) on self and descendants, depth first, until it returns false.
  template <class F>
  bool VisitSubtree(bool includeInactive, F&& visit) const {
    if (!includeInactive && !ActiveInHierarchy()) return true;
    if (!visit(*this)) return false;
    for (const Transform* child : transform_.children_)
      if (!child->gameObject().VisitSubtree(includeInactive, visit)) return false;
    return true;
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroying_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;  // set on roots; children take their root's

  friend class ObjectLifecycle;
  friend class Transform;
};

}  // namespace platform
