#pragma once
// Keep-first registration, shared by the managers and panels that must exist once and
// keep the copy that came first (the persistent root, rate-us, dialogs, ...).
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"

namespace TeamplateGame {

// Registers component in instance and marks its object to survive scene loads, unless
// instance already holds another live object: then the newcomer's whole object is
// destroyed at once and false is returned (the caller must stop right there).
template <class T>
bool RegisterKeepFirst(platform::Ref<T>& instance, T& component) {
  T* current = instance.Get();
  if (current != nullptr && current != &component) {
    platform::DestroyImmediate(&component.gameObject());
    return false;
  }
  instance = platform::Ref<T>(&component);
  platform::SceneManager::DontDestroyOnLoad(&component.gameObject());
  return true;
}

}  // namespace TeamplateGame
