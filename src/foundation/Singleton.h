#pragma once
// The generic single-instance component: the first object of type T registers itself and
// survives scene loads; a later one logs an error and destroys itself at the end of the
// frame. Reading instance() while none is registered adopts one found in the loaded scenes.
//
//   class LanguageManager : public Singleton<LanguageManager> { ... };
//
// A derived class that overrides Awake calls Singleton<T>::Awake() first.
#include <string>

#include "foundation/TypeName.h"
#include "platform/base/Log.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"

namespace TeamplateGame {

template <class T>
class Singleton : public platform::Component {
 public:
  // The engine's id of the registered component, in decimal (set on the registered one).
  std::string InstanceID;

  // The registered object; when none is, the first T in the loaded scenes becomes it, and
  // with none there either this logs and returns null.
  static T* instance() {
    if (T* registered = _instance.Get()) return registered;
    if (T* found = platform::FindObjectOfType<T>()) {
      Register(*found);
      return found;
    }
    platform::Log::Warning("<color=green> The Object  {} Not Created as Singleton </color>", TypeName<T>());
    return nullptr;
  }
  // True when an object is registered.
  static bool HasInstance() { return _instance.Get() != nullptr; }

  void Awake() override {
    T* registered = _instance.Get();
    if (registered == nullptr) {
      Register(static_cast<T&>(*this));
      return;
    }
    if (registered == this) return;
    platform::Log::Error("[Singelton]Destroying: {} New InstanceID :{} Old :{}", gameObject().Name(), Id(),
                         registered->Id());
    platform::Destroy(&gameObject());
  }

 private:
  static void Register(T& component) {
    _instance = &component;
    component.InstanceID = std::to_string(component.Id());
    platform::SceneManager::DontDestroyOnLoad(&component.gameObject());
  }

  static inline platform::Ref<T> _instance;
};

}  // namespace TeamplateGame
