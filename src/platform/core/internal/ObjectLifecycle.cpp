/*
 * Creates, activates, clones and destroys objects and components, running their hooks on the way.
 * State changes pass through Refresh or RefreshComponent to Sync, which compares what a component
 * should be with what it is and calls the hooks for the difference; an open defer postpones this.
 * A hook may destroy or re-parent anything, so walks use snapshots of Refs and check them again
 * after each call. Destruction marks the tree, syncs it, calls OnDestroy and only then frees
 * memory.
 */
#include "platform/core/internal/ObjectLifecycle.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <typeinfo>
#include <vector>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/internal/EngineImpl.h"

namespace platform {
namespace {

// The demangler allocates its result with malloc, hence the free below; on failure the raw type
// name is used.
std::string TypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && readable != nullptr) ? readable : mangled;
  std::free(readable);
  return name;
}

// A snapshot, because hooks may add or remove components and so invalidate iterators into the
// object's own list. Entries destroyed meanwhile resolve to null.
std::vector<Ref<Component>> ComponentRefs(const GameObject& object) {
  std::vector<Ref<Component>> refs;
  refs.reserve(object.Components().size());
  for (const auto& c : object.Components()) refs.emplace_back(c.get());
  return refs;
}

std::vector<Ref<GameObject>> ChildRefs(const GameObject& object) {
  std::vector<Ref<GameObject>> refs;
  const Transform& t = object.transform();
  refs.reserve(static_cast<size_t>(t.ChildCount()));
  for (int i = 0; i < t.ChildCount(); ++i) refs.emplace_back(&t.GetChild(i)->gameObject());
  return refs;
}

}  // namespace

// Call only from inside a catch handler: the bare throw re-raises the current exception to read
// its message, and with none active it would terminate the program.
void ObjectLifecycle::LogThrown(Component& component, const char* hookName) {
  std::string what = "a non-standard exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error("{}.{} on \"{}\" threw: {}", TypeName(component), hookName, component.gameObject().Name(), what);
}

// Runs one hook and keeps its exceptions from reaching the engine. The handle is copied first
// because the component's memory may be gone when the hook returns or throws.
void ObjectLifecycle::Call(Component& component, void (Component::*hook)(), const char* hookName) {
  const uint32_t slot = component.HandleSlot();
  const uint32_t generation = component.HandleGeneration();
  try {
    (component.*hook)();
  } catch (...) {
    // The hook may have destroyed its own component before throwing.
    if (EngineObject::Resolve(slot, generation) != nullptr) {
      LogThrown(component, hookName);
    } else {
      Log::Error("{} threw after destroying its component", hookName);
    }
  }
}

// The engine's object map owns the result; the scene's root list holds a plain pointer. Each new
// object begins as a root, and callers re-parent it afterwards.
GameObject* ObjectLifecycle::NewObject(std::string name, Scene& scene) {
  Engine::Impl& state = CoreState();
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* object = owned.get();
  object->RegisterHandle();
  state.objects.emplace(object, std::move(owned));
  object->scene_ = &scene;
  scene.roots_.push_back(object);
  return object;
}

// Takes ownership, so a refused component is destroyed here. The result is read back through a Ref
// because Awake or OnEnable may already have destroyed the component, in which case null is
// returned.
Component* ObjectLifecycle::Attach(GameObject& object, std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  if (object.destroying_) {
    Log::Error("cannot add a component to \"{}\" while it is being destroyed", object.Name());
    return nullptr;
  }
  Component* c = component.get();
  c->gameObject_ = &object;
  c->RegisterHandle();
  object.components_.push_back(std::move(component));
  Ref<Component> added(c);
  RefreshComponent(*c);
  return added.Get();
}

void ObjectLifecycle::StartIfLive(Component& component) {
  // Cleared before the checks so that a component disabled ahead of its Start can be queued again
  // by Sync when it next goes live.
  component.startQueued_ = false;
  if (!component.live_ || component.started_) return;
  // Marked before the call, so a Start that throws is not run again.
  CoreState().live.MarkStarted(component);
  Call(component, &Component::Start, "Start");
}

void ObjectLifecycle::BeginDefer() { ++CoreState().deferDepth; }

// Only the outermost EndDefer does the work. The list is moved out first because hooks run below
// may open a defer of their own and add entries.
void ObjectLifecycle::EndDefer() {
  Engine::Impl& state = CoreState();
  if (--state.deferDepth > 0) return;
  std::vector<Ref<GameObject>> pending = std::move(state.deferred);
  state.deferred.clear();
  for (const Ref<GameObject>& ref : pending)
    if (GameObject* object = ref.Get()) RefreshSubtree(*object);
}

void ObjectLifecycle::Refresh(GameObject& object) {
  Engine::Impl& state = CoreState();
  if (state.deferDepth > 0) {
    Ref<GameObject> ref(&object);
    // Drops only back-to-back repeats: A, A, B, A is kept as A, B, A. The extra pass over A finds
    // nothing to change unless its state has moved on.
    if (state.deferred.empty() || !(state.deferred.back() == ref)) state.deferred.push_back(ref);
    return;
  }
  RefreshSubtree(object);
}

void ObjectLifecycle::RefreshComponent(Component& component) {
  Engine::Impl& state = CoreState();
  if (state.deferDepth > 0) {
    Refresh(*component.gameObject_);
    return;
  }
  Sync(component);
}

// Handles an object's own components before its children, so parents wake and enable first, and
// stops if a hook destroys the object.
void ObjectLifecycle::RefreshSubtree(GameObject& object) {
  Ref<GameObject> self(&object);
  for (const Ref<Component>& ref : ComponentRefs(object)) {
    if (Component* c = ref.Get()) Sync(*c);
    if (!self) return;
  }
  for (const Ref<GameObject>& child : ChildRefs(object))
    if (GameObject* g = child.Get()) RefreshSubtree(*g);
}

// Awake runs once, when the object is first active, even for a disabled component; OnEnable also
// needs the enabled flag. Each flag is set before its hook, so a nested Sync from inside that hook
// does not call it twice.
void ObjectLifecycle::Sync(Component& c) {
  Engine::Impl& state = CoreState();
  GameObject& object = *c.gameObject_;
  Ref<Component> self(&c);
  auto active = [&] { return !c.destroying_ && object.ActiveInHierarchy(); };
  if (!c.awoken_ && active()) {
    c.awoken_ = true;
    Call(c, &Component::Awake, "Awake");
    if (!self) return;
  }
  // Evaluated again here because Awake may have disabled the component or deactivated its object.
  const bool shouldLive = c.enabled_ && active();
  if (shouldLive && !c.live_) {
    c.live_ = true;
    state.live.Add(c);
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      state.startQueue.push_back(self);
    }
    Call(c, &Component::OnEnable, "OnEnable");
  } else if (!shouldLive && c.live_) {
    c.live_ = false;
    state.live.Remove(c);
    Call(c, &Component::OnDisable, "OnDisable");
  }
  // Routines survive a mere disable; they stop when the object is inactive or the component is
  // being destroyed.
  if (self && !active()) state.routines.StopAll(&c);
}

// Marks the whole subtree before any hook runs, so that Attach refuses new components and a
// repeated DestroyNow returns at once.
void ObjectLifecycle::MarkDestroying(GameObject& object) {
  object.destroying_ = true;
  for (Transform* child : object.transform_.children_) MarkDestroying(child->gameObject());
}

void ObjectLifecycle::RemoveFromParentOrScene(GameObject& object) { object.transform_.Detach(); }

void ObjectLifecycle::DestroyNow(GameObject& object) {
  Engine::Impl& state = CoreState();
  if (object.destroying_) return;
  if (state.destroyDepth > 0) {
    // Inside another destruction's callbacks: finish that one first, so no tree is torn
    // down while it is being walked.
    state.destroyQueue.push_back(object.GetRef());
    return;
  }
  // If A's OnDestroy destroys B, B waits in destroyQueue until A's tree is done, then joins this
  // list and is handled in turn.
  std::vector<Ref<GameObject>> work{object.GetRef()};
  while (!work.empty()) {
    GameObject* target = work.front().Get();
    work.erase(work.begin());
    // A queued object may have gone with an earlier tree.
    if (target != nullptr && !target->destroying_) {
      ++state.destroyDepth;
      DestroyTree(*target);
      --state.destroyDepth;
    }
    for (Ref<GameObject>& queued : state.destroyQueue) work.push_back(queued);
    state.destroyQueue.clear();
  }
}

namespace {

void CollectSubtree(GameObject& object, std::vector<Ref<GameObject>>& out) {
  out.emplace_back(&object);
  for (const Ref<GameObject>& child : ChildRefs(object))
    if (GameObject* g = child.Get()) CollectSubtree(*g, out);
}

}  // namespace

void ObjectLifecycle::DestroyTree(GameObject& object) {
  Ref<GameObject> self(&object);
  std::vector<Ref<GameObject>> tree;
  // Collected before any hook can re-parent a child, so one that leaves the tree can still be
  // found below.
  CollectSubtree(object, tree);
  MarkDestroying(object);
  // OnDisable (and routines stopped) for everything live, parents first.
  RefreshSubtree(object);
  if (self) CallOnDestroy(object);
  if (self) {
    RemoveFromParentOrScene(object);
    FreeTree(object);
  }
  // A child its tree let go of while going (a car dropping the log it towed) is marked as
  // destroying, so nothing else would ever free it: it goes with the tree.
  for (const Ref<GameObject>& escaped : tree) {
    // Null for objects freed with the tree, which is the usual case.
    GameObject* g = escaped.Get();
    if (g == nullptr) continue;
    CallOnDestroy(*g);
    if (!escaped) continue;
    RemoveFromParentOrScene(*g);
    FreeTree(*g);
  }
}

// Components that never had Awake get no OnDestroy. The notified flag keeps the second pass in
// DestroyTree from repeating the hook.
void ObjectLifecycle::CallOnDestroy(GameObject& object) {
  Ref<GameObject> self(&object);
  for (const Ref<Component>& ref : ComponentRefs(object)) {
    Component* c = ref.Get();
    if (c != nullptr && c->awoken_ && !c->destroyNotified_) {
      c->destroyNotified_ = true;
      Call(*c, &Component::OnDestroy, "OnDestroy");
    }
    if (!self) return;
  }
  for (const Ref<GameObject>& child : ChildRefs(object))
    if (GameObject* g = child.Get()) CallOnDestroy(*g);
}

// Frees children before their parent and runs no hooks. The caller must already have detached the
// top object, or its parent or scene would keep a dangling pointer.
void ObjectLifecycle::FreeTree(GameObject& object) {
  Engine::Impl& state = CoreState();
  for (const Ref<GameObject>& child : ChildRefs(object))
    if (GameObject* g = child.Get()) FreeTree(*g);
  for (const auto& c : object.components_) {
    state.live.Remove(*c);
    state.routines.StopAll(c.get());
    // Handles are released for the whole list before any destructor runs, so Refs to sibling
    // components no longer resolve during destruction.
    c->ReleaseHandle();
  }
  object.components_.clear();
  object.ReleaseHandle();
  // Deletes the object, so the reference is invalid from here on.
  state.objects.erase(&object);
}

void ObjectLifecycle::DestroyNow(Component& component) {
  Engine::Impl& state = CoreState();
  if (component.destroying_) return;
  // Set first, since it is what makes Sync treat the component as inactive.
  component.destroying_ = true;
  Ref<Component> self(&component);
  Sync(component);  // OnDisable, routines stopped
  if (!self) return;
  if (component.awoken_ && !component.destroyNotified_) {
    component.destroyNotified_ = true;
    Call(component, &Component::OnDestroy, "OnDestroy");
    if (!self) return;
  }
  state.live.Remove(component);
  state.routines.StopAll(&component);
  auto& list = component.gameObject_->components_;
  auto found = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
  if (found == list.end()) return;
  // Taken out of the list before it is deleted, so its destructor sees a list without it; deletion
  // happens at the end of the scope, after the handle is released.
  std::unique_ptr<Component> doomed = std::move(*found);
  list.erase(found);
  doomed->ReleaseHandle();
}

// Applies to roots only, as children follow their root's scene. The pose is unchanged, so no
// transform needs a new version.
void ObjectLifecycle::MoveRoot(GameObject& object, Scene& scene) {
  if (object.transform_.parent_ != nullptr || object.scene_ == &scene) return;
  object.transform_.Detach();
  object.scene_ = &scene;
  scene.roots_.push_back(&object);
  Refresh(object);
}

void ObjectLifecycle::ActivateScene(Scene& scene) {
  scene.activated_ = true;
  for (GameObject* root : scene.RootObjects()) {
    Ref<GameObject> ref(root);
    if (GameObject* object = ref.Get()) Refresh(*object);
  }
}

void ObjectLifecycle::UnloadScene(Scene& scene) {
  // Last root first: each then leaves the end of the root list, so unloading stays linear.
  std::vector<Ref<GameObject>> roots;
  for (GameObject* root : scene.roots_) roots.emplace_back(root);
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    if (GameObject* object = it->Get()) DestroyNow(*object);
  // Set after the roots are destroyed, so their teardown hooks still run with the scene marked as
  // activated.
  scene.activated_ = false;
  scene.unloaded_ = true;
}

// Copies plain state first, then components, then children recursively. Under an open defer the
// hooks wait until the whole copy exists; otherwise Attach can run Awake before the children are
// cloned.
GameObject* ObjectLifecycle::CloneTree(const GameObject& original, Scene& scene) {
  GameObject* copy = NewObject(original.name_, scene);
  copy->tag_ = original.tag_;
  copy->layer_ = original.layer_;
  copy->activeSelf_ = original.activeSelf_;
  Transform& t = copy->transform_;
  t.localPosition_ = original.transform_.localPosition_;
  t.localRotation_ = original.transform_.localRotation_;
  t.localScale_ = original.transform_.localScale_;
  // The pose fields were written directly, so the version stamp and stale mark are made here, once
  // for all three.
  t.Changed();
  for (const auto& c : original.components_)
    if (!c->destroying_) Attach(*copy, c->Clone());
  for (const Transform* child : original.transform_.children_) {
    GameObject* childCopy = CloneTree(child->gameObject(), scene);
    // The child copy starts as a scene root; passing false keeps the local pose just copied
    // instead of preserving its pose as a root.
    childCopy->transform_.SetParent(&t, false);
  }
  return copy;
}

}  // namespace platform
