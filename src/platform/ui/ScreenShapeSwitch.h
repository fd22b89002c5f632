#pragma once
// Lets a layout follow the screen's shape: its canvas calls Apply when the screen turns
// between landscape and portrait (and once when the switch is first shown). It can turn its
// object's row into a column, change its grid's column count, resize its rect, and show
// objects that belong to one shape only; onAspectChanged tells the rest.
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/LayoutGroup.h"

namespace platform::ui {

class ScreenShapeSwitch : public Component {
 public:
  TIDECROSS_CLONEABLE(ScreenShapeSwitch)
  ScreenShapeSwitch() = default;
  ScreenShapeSwitch(const ScreenShapeSwitch& other);  // listeners stay with the original

  // The object's row (a linear layout group) becomes a column in portrait.
  bool columnInPortrait = false;
  // The object's grid: fixed columns in each shape (0 leaves the grid's own setting).
  int landscapeColumns = 0;
  int portraitColumns = 0;
  // The object's rect size in each shape ((0, 0) leaves it).
  glm::vec2 landscapeSize{0.0f};
  glm::vec2 portraitSize{0.0f};
  // Shown in one shape only.
  std::vector<Ref<GameObject>> landscapeOnly;
  std::vector<Ref<GameObject>> portraitOnly;
  // Raised after each Apply with whether the screen is portrait.
  Event<bool> onAspectChanged;

  void Apply(bool portrait);
  // The shape last applied; nothing before the first Apply.
  std::optional<bool> Applied() const { return applied_; }

  void OnEnable() override;

 private:
  std::optional<bool> applied_;
  std::optional<LayoutGroup::Axis> rowAxis_;  // the group's axis as built, for landscape
};

}  // namespace platform::ui
