#pragma once
// Keep-first registration, for what must exist once and keep the copy that came first
// (the persistent root, rate-us, the dialogs, ...): a newcomer while a live instance is
// registered destroys its whole object at once; otherwise it registers and its object
// survives scene loads.
//
//   class GameInstanceManager : public KeepFirst<GameInstanceManager> { ... };
//
// A derived class that overrides Awake starts with `if (!SetInstance()) return;`.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"

namespace TeamplateGame {

template <class T, class Base = platform::Component>
class KeepFirst : public Base {
 public:
  // The registered component, or null.
  static T* Instance() { return instance.Get(); }

  void Awake() override { SetInstance(); }
  // Registers this component, or, when another live one is registered, destroys this
  // component's object immediately and returns false: the caller must stop right there.
  bool SetInstance() {
    T* current = instance.Get();
    if (current != nullptr && current != this) {
      platform::DestroyImmediate(&this->gameObject());
      return false;
    }
    instance = static_cast<T*>(this);
    platform::SceneManager::DontDestroyOnLoad(&this->gameObject());
    return true;
  }

 private:
  static inline platform::Ref<T> instance;
};

}  // namespace TeamplateGame
