/*
 * Lists its toggles and, when one turns on, turns the others off.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace platform::ui {

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : toggles_)
    if (t->IsOn()) return t;
  return nullptr;
}

void ToggleGroup::Add(Toggle* toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::Remove(Toggle* toggle) { std::erase(toggles_, toggle); }

void ToggleGroup::TurnedOn(Toggle* toggle) {
  // Walks a copy, since IsOn(false) runs listeners that may add or remove toggles and so
  // invalidate the list's iterators.
  for (Toggle* other : std::vector<Toggle*>(toggles_))
    if (other != toggle && other->IsOn()) other->IsOn(false);
}

}  // namespace platform::ui
