/*
 * Fits one object, and the objects in two lists, to a landscape or portrait screen. Apply may be
 * called again with either shape, because each call sets values from stored settings instead of
 * toggling what it finds. OnEnable applies the canvas's current shape if that canvas is already
 * built. Listeners run last, once axis, grid, size and visibility are set.
 */
#include "platform/ui/ScreenShapeSwitch.h"

#include <utility>

#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {
namespace {

// Both sides must be positive: (300, 0) counts as unset and leaves the rect's size alone.
bool IsSet(glm::vec2 size) { return size.x > 0.0f && size.y > 0.0f; }

}  // namespace

ScreenShapeSwitch::ScreenShapeSwitch(const ScreenShapeSwitch& other)
    : Component(other),
      columnInPortrait(other.columnInPortrait),
      landscapeColumns(other.landscapeColumns),
      portraitColumns(other.portraitColumns),
      landscapeSize(other.landscapeSize),
      portraitSize(other.portraitSize),
      landscapeOnly(other.landscapeOnly),
      portraitOnly(other.portraitOnly) {}

void ScreenShapeSwitch::OnEnable() {
  // Shown after its canvas settled on a shape: catch up at once rather than a frame late.
  if (const Canvas* canvas = gameObject().GetComponentInParent<Canvas>(); canvas && canvas->Built())
    Apply(canvas->Portrait());
}

void ScreenShapeSwitch::Apply(bool portrait) {
  applied_ = portrait;
  GameObject& object = gameObject();
  if (columnInPortrait) {
    if (auto* group = object.GetComponent<LayoutGroup>(); group && !dynamic_cast<GridLayoutGroup*>(group)) {
      // The first call keeps the group's axis and later ones start from that copy. Without it, a
      // second portrait call would turn the column back into a row.
      if (!rowAxis_) rowAxis_ = group->axis;
      LayoutGroup::Axis axis = *rowAxis_;
      if (portrait) {
        axis.vertical = !axis.vertical;
        std::swap(axis.expandWidth, axis.expandHeight);
      }
      group->axis = axis;
    }
  }
  if (auto* grid = object.GetComponent<GridLayoutGroup>()) {
    const int columns = portrait ? portraitColumns : landscapeColumns;
    if (columns > 0) grid->fixedColumns = columns;
  }
  if (auto* rect = object.GetComponent<RectTransform>()) {
    const glm::vec2 size = portrait ? portraitSize : landscapeSize;
    if (IsSet(size)) rect->sizeDelta = size;
  }
  for (const Ref<GameObject>& only : landscapeOnly)
    if (GameObject* target = only.Get()) target->SetActive(!portrait);
  for (const Ref<GameObject>& only : portraitOnly)
    if (GameObject* target = only.Get()) target->SetActive(portrait);
  onAspectChanged.Invoke(portrait);
}

}  // namespace platform::ui
