/*
 * Keeps live components in dispatch lists and records each one's position, so removal needs no
 * search. Remove leaves null holes that Compact later closes. A count of unstarted live components
 * lets walks skip the started check.
 */
#include "platform/core/internal/ComponentList.h"

#include <algorithm>

#include "platform/base/Assert.h"

namespace platform {
namespace {

// Indexed by List, so the order must match that enum.
constexpr unsigned kListHooks[ComponentList::kListCount] = {
    0, Component::kHookUpdate, Component::kHookLateUpdate, Component::kHookFixedUpdate};

}  // namespace

void ComponentList::Add(Component& component) {
  if (!component.started_) ++unstarted_;
  const unsigned hooks = component.HookMask();
  for (int list = 0; list < kListCount; ++list) {
    if (list != kAll && (hooks & kListHooks[list]) == 0) continue;
    component.dispatchIndex_[list] = static_cast<int>(lists_[list].size());
    lists_[list].push_back(&component);
  }
}

void ComponentList::Remove(Component& component) {
  // A negative index means not listed, which makes a repeated Remove harmless.
  if (component.dispatchIndex_[kAll] >= 0 && !component.started_) CountStarted();
  for (int list = 0; list < kListCount; ++list) {
    int& index = component.dispatchIndex_[list];
    if (index < 0) continue;
    lists_[list][static_cast<size_t>(index)] = nullptr;
    index = -1;
    ++holes_[list];
  }
}

void ComponentList::MarkStarted(Component& component) {
  if (component.started_) return;
  component.started_ = true;
  // Components that are not live were never counted.
  if (component.dispatchIndex_[kAll] >= 0) CountStarted();
}

void ComponentList::CountStarted() {
  TIDECROSS_ASSERT(unstarted_ > 0, "the count of components waiting for Start went below zero");
  --unstarted_;
}

void ComponentList::Compact() {
  for (int list = 0; list < kListCount; ++list) {
    if (holes_[list] == 0) continue;
    auto& items = lists_[list];
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    // Positions shift: in [A, null, C], C moves from 2 to 1, and a stale index would make Remove
    // clear the wrong slot.
    for (size_t i = 0; i < items.size(); ++i) items[i]->dispatchIndex_[list] = static_cast<int>(i);
    holes_[list] = 0;
  }
}

}  // namespace platform
