/*
 * Tracks member toggles through references that can outlive them, and switches the rest off when
 * one turns on. Toggle makes the calls: Group joins or leaves, and Set reports a toggle that came
 * on.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace platform::ui {

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : Toggles())
    if (t->IsOn()) return t;
  return nullptr;
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> live;
  for (const Ref<Toggle>& t : toggles_)
    if (Toggle* toggle = t.Get()) live.push_back(toggle);
  return live;
}

void ToggleGroup::Add(Toggle* toggle) {
  std::erase(toggles_,
             nullptr);  // toggles destroyed before they could leave (one never awoken gets no OnDestroy)
  if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::Remove(Toggle* toggle) { std::erase(toggles_, toggle); }

void ToggleGroup::TurnedOn(Toggle* toggle) {
  // Goes through a separate list, so listeners may change the membership meanwhile. Switching off
  // doesn't call back here.
  for (Toggle* other : Toggles())
    if (other != toggle && other->IsOn()) other->IsOn(false);
}

}  // namespace platform::ui
