// The live components in the order they became live. Removal leaves a hole so that a walk in
// progress never skips or repeats an entry; holes are compacted between passes.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class ComponentList {
 public:
  void Add(Component& component);
  void Remove(Component& component);
  // Drops the holes (only between passes).
  void Compact();
  size_t Size() const { return items_.size(); }

  // Calls f on every started component that was live when the walk began and still is.
  template <class F>
  void ForEachStarted(F&& f) {
    const size_t count = items_.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = items_[i];
      if (c != nullptr && c->started_) f(*c);
    }
  }
  // Every live component, started or not.
  template <class F>
  void ForEachLive(F&& f) {
    const size_t count = items_.size();
    for (size_t i = 0; i < count; ++i)
      if (Component* c = items_[i]) f(*c);
  }

 private:
  std::vector<Component*> items_;
  size_t holes_ = 0;
};

}  // namespace platform
