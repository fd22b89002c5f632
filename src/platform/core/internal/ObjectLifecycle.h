// The engine side of objects: creation, the lifecycle calls, destruction, scene membership.
#pragma once

#include <memory>
#include <string>

namespace platform {

class Component;
class GameObject;
class Scene;
class Transform;

class ObjectLifecycle {
 public:
  // A new active object, a root of `scene`.
  static GameObject* NewObject(std::string name, Scene& scene);
  static Component* Attach(GameObject& object, std::unique_ptr<Component> component);

  // Brings every component of the object and its subtree to the state its flags ask for:
  // Awake once active in the hierarchy, OnEnable/OnDisable as it becomes (not) live, routines
  // stopped when inactive.
  static void Refresh(GameObject& object);
  static void RefreshComponent(Component& component);

  // Runs Start if the component is live and has not started yet.
  static void StartIfLive(Component& component);

  // While deferred, new objects get no lifecycle calls until the outermost EndDefer.
  static void BeginDefer();
  static void EndDefer();

  static void DestroyNow(GameObject& object);
  static void DestroyNow(Component& component);

  // Makes `object` (a root) a root of `scene`, appended.
  static void MoveRoot(GameObject& object, Scene& scene);
  // Marks a scene loaded and runs its objects' Awake/OnEnable.
  static void ActivateScene(Scene& scene);
  // Destroys every root of the scene and marks it unloaded.
  static void UnloadScene(Scene& scene);

  // A copy of original's tree (no lifecycle calls yet) as a root of `scene`.
  static GameObject* CloneTree(const GameObject& original, Scene& scene);

  // Calls a component hook, logging (not propagating) what it throws.
  static void Call(Component& component, void (Component::*hook)(), const char* hookName);
  static void LogThrown(Component& component, const char* hookName);

 private:
  // Brings one component to the state its flags ask for (no deferral).
  static void Sync(Component& component);
  static void RefreshSubtree(GameObject& object);
  static void RemoveFromParentOrScene(GameObject& object);
  static void MarkDestroying(GameObject& object);
  static void DestroyTree(GameObject& object);
  static void CallOnDestroy(GameObject& object);
  static void FreeTree(GameObject& object);
};

}  // namespace platform
