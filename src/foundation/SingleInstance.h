#pragma once
// The plain "one instance" of a manager or panel: each new component stores itself in the
// class-wide instance, replacing whatever was there, and everyone reaches it through
// Instance(). Nothing is created on demand. The instance is a handle, so a scene
// component's Instance() reads null once its scene is gone.
//
//   class PlayerManager : public SingleInstance<PlayerManager> { ... };
//   class SettingPanel : public SingleInstance<SettingPanel, TimeDuration> { ... };
//
// A derived class that overrides Awake calls SetInstance() first.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace TeamplateGame {

template <class T, class Base = platform::Component>
class SingleInstance : public Base {
 public:
  // The registered component, or null.
  static T* Instance() { return instance.Get(); }

  void Awake() override { SetInstance(); }
  // Registers this component as the instance (the newest registration wins).
  void SetInstance() { instance = static_cast<T*>(this); }

 private:
  static inline platform::Ref<T> instance;
};

}  // namespace TeamplateGame
