#pragma once
// Keeps at most one of its toggles on; with allowSwitchOff false, exactly one.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform::ui {

class Toggle;

class ToggleGroup : public Component {
 public:
  TIDECROSS_CLONEABLE(ToggleGroup)
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& other) : Component(other), allowSwitchOff(other.allowSwitchOff) {}

  bool allowSwitchOff = false;

  // The toggle that is on, or null.
  Toggle* ActiveToggle() const;
  // Its live toggles, in the order they joined.
  std::vector<Toggle*> Toggles() const;

  // Called by Toggle.
  void Add(Toggle* toggle);
  void Remove(Toggle* toggle);
  void TurnedOn(Toggle* toggle);

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace platform::ui
