// Behaviour attached to a GameObject. The engine calls the virtual hooks below; override
// the ones a component needs.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

#include "platform/core/EngineObject.h"
#include "platform/core/Routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider;  // defined by platform/physics

class Component : public EngineObject {
 public:
  Component() = default;
  virtual ~Component();

  // Components come from the core's component pool: those made one after another sit side by
  // side, so the per-frame walk over them reads memory in order.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size) noexcept;
  static void* operator new(std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
  }
  static void operator delete(void* memory, std::size_t size, std::align_val_t alignment) noexcept {
    ::operator delete(memory, size, alignment);
  }

  GameObject& gameObject() const;
  Transform& transform() const;

  bool Enabled() const { return enabled_; }
  // Runs OnEnable / OnDisable when this changes whether the component is live.
  void Enabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // A copy for Instantiate; write TIDECROSS_CLONEABLE(Type) in the class.
  virtual std::unique_ptr<Component> Clone() const = 0;

  // Which per-frame hooks the type overrides (TIDECROSS_CLONEABLE fills this in), so the loop
  // calls only those.
  enum Hook : unsigned { kHookUpdate = 1, kHookLateUpdate = 2, kHookFixedUpdate = 4, kAllHooks = 7 };
  virtual unsigned HookMask() const { return kAllHooks; }
  template <class U, class L, class F>
  static constexpr unsigned HooksOverridden() {
    using Base = void (Component::*)();
    return (std::is_same_v<U, Base> ? 0u : kHookUpdate) | (std::is_same_v<L, Base> ? 0u : kHookLateUpdate) |
           (std::is_same_v<F, Base> ? 0u : kHookFixedUpdate);
  }

  // Engine calls (all optional).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationPause(bool) {}

  // Starts a routine owned by this component: it stops when the object is deactivated or
  // destroyed (disabling the component alone does not stop it). Runs it at once until its
  // first wait. An inactive object cannot start routines: logs a warning, returns an empty handle.
  RoutineHandle StartCoroutine(Routine routine);
  // Stops one of this component's routines (a handle of another component's is ignored).
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

 protected:
  // A clone keeps the enabled flag and nothing of the original's place in the engine.
  Component(const Component& other) : EngineObject(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;

 private:
  // Kept within 56 bytes (with the vtable pointer and the handle), so that a small component's
  // own fields share the first cache line of its pool slot and the per-frame walk over the
  // Update list touches one line per component, not two. Flags are bits for that reason.
  GameObject* gameObject_ = nullptr;
  int dispatchIndex_[4] = {-1, -1, -1, -1};  // places in the engine's live lists
  int routineCount_ = 0;                     // routines owned by this component
  bool enabled_ : 1 = true;
  bool awoken_ : 1 = false;       // Awake has run
  bool live_ : 1 = false;         // OnEnable has run without a matching OnDisable
  bool started_ : 1 = false;      // Start has run
  bool startQueued_ : 1 = false;  // waiting in the start queue
  bool destroying_ : 1 = false;
  bool destroyNotified_ : 1 = false;  // OnDestroy has run

  friend class ObjectLifecycle;
  friend class ComponentList;
  friend class RoutineScheduler;
  friend class GameObject;
};

static_assert(sizeof(void*) != 8 || sizeof(Component) <= 56, "keep the component header within 56 bytes");

}  // namespace platform

#define TIDECROSS_CLONEABLE(Type)                                                                         \
  std::unique_ptr<::platform::Component> Clone() const override { return std::make_unique<Type>(*this); } \
  unsigned HookMask() const override {                                                                    \
    return ::platform::Component::HooksOverridden<decltype(&Type::Update), decltype(&Type::LateUpdate),   \
                                                  decltype(&Type::FixedUpdate)>();                        \
  }
