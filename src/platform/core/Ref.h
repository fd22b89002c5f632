// A handle to a GameObject or Component that reads as null once its target is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/core/EngineObject.h"

namespace platform {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // A handle to `target` (a null or unregistered target gives a null handle).
  Ref(T* target) {  // NOLINT(google-explicit-constructor): as convenient as the pointer it stands for
    static_assert(std::is_base_of_v<EngineObject, T>, "Ref<T> needs a GameObject or Component type");
    if (target != nullptr) {
      const EngineObject* base = target;
      slot_ = base->HandleSlot();
      generation_ = base->HandleGeneration();
    }
  }
  // A handle to a derived type converts to a handle to its base.
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  // The target, or null if it was destroyed (or never set).
  T* Get() const { return static_cast<T*>(EngineObject::Resolve(slot_, generation_)); }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

  // Handles compare by what they resolve to now, so every handle whose target is gone
  // (whichever object that was) equals null and equals any other such handle.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace platform
