/*
 * Keeps the chosen part's colour in step between the swatch grid, the picker and the car manager.
 * Both colour sources meet in the grid: SetColor reads its selection and sends it to the part
 * named by colorPart. Values come back through ShowValues, which runs when the page is shown and
 * when another part is chosen. The controls' handlers are added once in Start, while the swatch
 * event is subscribed only as long as the page is enabled.
 */
#include "cars/panels/PaintPanel.h"

#include "cars/CarDataManager.h"
#include "cars/panels/ButtonColor.h"
#include "cars/panels/ColorsPanel.h"
#include "cars/panels/GarageNavigation.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "scenes/SceneSprites.h"

namespace TeamplateGame {

using GarageNavigation::Cars;

void PaintPanel::Start() {
  if (auto* slider = reflectionSlider.Get())
    slider->onValueChanged.Add(*this, [this](float) { ReflectionSlider(); });
  if (auto* picker = colorPicker.Get())
    picker->onColorChanged.Add(*this, [this](glm::vec4 rgb) {
      // SetColor reads the grid and not the event's colour, so the grid has to take the picked
      // colour first; the other way round, the previous selection would be applied.
      if (auto* grid = colorsPanel.Get()) grid->SelectedColor(GarageNavigation::ToColor(rgb));
      SetColor();
    });
  for (int part = 0; part < static_cast<int>(partButtons.size()); ++part)
    if (auto* button = partButtons[part].Get())
      button->onClick.Add(*this, [this, part] { SetPartColorType(static_cast<ColorPart>(part)); });
  for (int index = 0; index < static_cast<int>(textureButtons.size()); ++index)
    if (auto* button = textureButtons[index].Get())
      button->onClick.Add(*this, [this, index] { SetTexture(index); });
}

void PaintPanel::OnEnable() {
  TimeDuration::OnEnable();
  // SetColor is given no colour, so the swatch's colour must be in the grid by the time this event
  // is raised. The id lets OnDisable remove this handler; otherwise each showing would add one
  // more.
  clickedId_ = ButtonColor::OnClicked().Add(*this, [this] { SetColor(); });
  ShowValues();
}

void PaintPanel::OnDisable() {
  name = gameObject().Name();
  TimeDuration::OnDisable();
  ButtonColor::OnClicked().Remove(clickedId_);
  GarageNavigation::SaveGarage();
}

void PaintPanel::SetColor() {
  CarDataManager* cars = Cars();
  ColorsPanel* grid = colorsPanel.Get();
  if (cars == nullptr || grid == nullptr) return;
  const Color color = grid->SelectedColor();
  switch (colorPart) {
    case ColorPart::FullBody:
      cars->FullCarColor(color);
      break;
    case ColorPart::Glass:
      cars->GlassColor(color);
      break;
    case ColorPart::HeadLight:
      cars->HeadLightColor(color);
      break;
    case ColorPart::SmokeColor:
      cars->ColorSmoke(color);
      break;
  }
  // Brings the picker to a swatch's colour. With notification, its handler would store the colour
  // in the grid and call SetColor again.
  if (auto* picker = colorPicker.Get()) picker->SetColorWithoutNotify(GarageNavigation::ToVec(color));
}

void PaintPanel::SetTexture(int index) {
  if (CarDataManager* cars = Cars()) cars->TextuerIndex(index);
}

void PaintPanel::ReflectionSlider() {
  CarDataManager* cars = Cars();
  if (auto* slider = reflectionSlider.Get(); cars != nullptr && slider != nullptr)
    cars->ReflectionBody(slider->Value());
}

// Changes no colour on the car: the picker takes the new part's recorded colour, and the grid
// keeps its selection until the next pick.
void PaintPanel::SetPartColorType(ColorPart value) {
  colorPart = value;
  ShowValues();
}

Color PaintPanel::PartColor() const {
  const CarDataManager* cars = CarDataManager::Instance();
  if (cars == nullptr) return {};
  switch (colorPart) {
    case ColorPart::Glass:
      return cars->GlassColor();
    case ColorPart::HeadLight:
      return cars->HeadLightColor();
    case ColorPart::SmokeColor:
      return cars->ColorSmoke();
    case ColorPart::FullBody:
      break;
  }
  // FullBody leaves the switch by its break and ends here.
  return cars->FullCarColor();
}

void PaintPanel::ShowValues() {
  const CarDataManager* cars = CarDataManager::Instance();
  if (cars == nullptr) return;
  if (auto* slider = reflectionSlider.Get()) slider->SetValueWithoutNotify(cars->ReflectionBody());
  if (auto* picker = colorPicker.Get()) picker->SetColorWithoutNotify(GarageNavigation::ToVec(PartColor()));
  // The chosen part's button is disabled: with Glass (1) chosen, button 1 is off and 0, 2 and 3
  // can be pressed.
  for (int part = 0; part < static_cast<int>(partButtons.size()); ++part)
    if (auto* button = partButtons[part].Get()) button->Interactable(part != static_cast<int>(colorPart));
  ShowLiveries();
}

void PaintPanel::ShowLiveries() {
  const CarDataManager* cars = CarDataManager::Instance();
  const CustomizeCar* car = cars != nullptr ? cars->CurrentCustomizeCar() : nullptr;
  if (car == nullptr) return;
  // Each button shows the live car in that livery; a button past the car's list is hidden.
  const std::vector<TextureDat>& liveries = car->texureData.Element;
  for (std::size_t i = 0; i < textureButtons.size(); ++i) {
    platform::ui::Button* button = textureButtons[i].Get();
    if (button == nullptr) continue;
    // With three liveries and five buttons, 0 to 2 are shown and 3 and 4 hidden. The same test
    // below keeps the list from being read past its end.
    button->gameObject().SetActive(i < liveries.size());
    auto* image = button->gameObject().GetComponent<platform::ui::Image>();
    if (image != nullptr && i < liveries.size()) {
      image->sprite = ContentSprite(liveries[i].sprite);
      image->color = glm::vec4(1.0f);
      image->preserveAspect = true;
    }
  }
}

}  // namespace TeamplateGame
