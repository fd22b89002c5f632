// The live components, in the order they became live: one list of all of them and one per
// per-frame hook, holding only the components whose type overrides that hook. Removal leaves a
// hole so that a walk in progress never skips or repeats an entry; holes are compacted between
// passes.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class ComponentList {
 public:
  enum List { kAll, kUpdate, kLateUpdate, kFixedUpdate, kListCount };

  void Add(Component& component);
  void Remove(Component& component);
  // Marks a component started; the engine's only way to set that flag, so the count of live
  // components still waiting for Start stays right.
  void MarkStarted(Component& component);
  // Drops the holes (only between passes).
  void Compact();
  size_t Size(List list) const { return lists_[list].size(); }

  // Calls f on every started component of a list that was in it when the walk began and still
  // is; f gets a check that tells whether the component is still there after a call.
  template <class F>
  void ForEachStarted(List list, F&& f) {
    // Nothing that was in the list when the walk began can turn unstarted, so with no component
    // waiting for its Start the walk skips the per-component flag read (most frames).
    if (unstarted_ == 0)
      Walk<false>(lists_[list], f);
    else
      Walk<true>(lists_[list], f);
  }
  // Every live component, started or not.
  template <class F>
  void ForEachLive(F&& f) {
    std::vector<Component*>& items = lists_[kAll];
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i)
      if (Component* c = items[i]) f(*c);
  }

 private:
  // One live component fewer waits for Start (it started or left).
  void CountStarted();

  template <bool kCheckStarted, class F>
  static void Walk(std::vector<Component*>& items, F& f) {
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = items[i];
      if (c == nullptr || (kCheckStarted && !c->started_)) continue;
      f(*c, [&items, i, c] { return items[i] == c; });
    }
  }

  std::array<std::vector<Component*>, kListCount> lists_;
  std::array<size_t, kListCount> holes_{};
  size_t unstarted_ = 0;  // live components whose Start has not run yet
};

}  // namespace platform
