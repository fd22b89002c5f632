#include "platform/core/internal/ComponentList.h"

#include <algorithm>

namespace platform {

void ComponentList::Add(Component& component) {
  component.dispatchIndex_ = static_cast<int>(items_.size());
  items_.push_back(&component);
}

void ComponentList::Remove(Component& component) {
  if (component.dispatchIndex_ < 0) return;
  items_[static_cast<size_t>(component.dispatchIndex_)] = nullptr;
  component.dispatchIndex_ = -1;
  ++holes_;
}

void ComponentList::Compact() {
  if (holes_ == 0) return;
  items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
  for (size_t i = 0; i < items_.size(); ++i) items_[i]->dispatchIndex_ = static_cast<int>(i);
  holes_ = 0;
}

}  // namespace platform
