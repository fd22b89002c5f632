/*
 * Passes a swatch click on to the colour grid. Awake finds the button and the parent's grid;
 * SetColor stores the image's colour in the grid before raising the shared event, so a listener
 * that reads the grid finds the new colour.
 */
#include "cars/panels/ButtonColor.h"

#include "cars/panels/ColorsPanel.h"
#include "cars/panels/GarageNavigation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

namespace TeamplateGame {

platform::Event<>& ButtonColor::OnClicked() {
  static platform::Event<> clicked;
  return clicked;
}

void ButtonColor::Awake() {
  button = gameObject().GetComponent<platform::ui::Button>();
  if (platform::Transform* parent = transform().Parent())
    colorsPanel = parent->gameObject().GetComponent<ColorsPanel>();
  if (auto* b = button.Get()) b->onClick.Add(*this, [this] { SetColor(); });
}

void ButtonColor::SetColor() {
  ColorsPanel* grid = colorsPanel.Get();
  auto* image = gameObject().GetComponent<platform::ui::Image>();
  // With no grid or image nothing is selected, so no event is raised.
  if (grid == nullptr || image == nullptr) return;
  grid->SelectedColor(GarageNavigation::ToColor(image->color));
  OnClicked().Invoke();
}

}  // namespace TeamplateGame
