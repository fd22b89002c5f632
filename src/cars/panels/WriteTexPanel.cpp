/*
 * Puts typed text on one of seven places of the car. The place buttons only set CurrentTextPlace;
 * the write happens when an edit of the input field ends. Then SetText shapes the text,
 * SetTextsOnCar hands it to the manager's setter for that place, and the field is emptied for the
 * next entry. Showing the page selects the windshield again, and hiding it saves.
 */
#include "cars/panels/WriteTexPanel.h"

#include <utility>

#include "cars/CarDataManager.h"
#include "cars/panels/GarageNavigation.h"
#include "foundation/LocalizedText.h"
#include "localization/LanguageManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

void WriteTexPanel::OnEnable() {
  TimeDuration::OnEnable();
  CurrentTextPlace = TextPlace::FrontGlass;
  if (auto* field = TextInputField.Get())
    SetLanguageFont(field->gameObject().GetComponentInChildren<platform::ui::Text>(true));
}

void WriteTexPanel::OnDisable() {
  name = gameObject().Name();
  TimeDuration::OnDisable();
  GarageNavigation::SaveGarage();
}

void WriteTexPanel::AddListener() {
  if (auto* field = TextInputField.Get())
    field->onEndEdit.Add(*this, [this](const std::string&) { SetText(); });
  // The array is local to this call, so each handler copies its place instead of referring to the
  // array.
  const std::pair<platform::Ref<platform::ui::Button>, TextPlace> places[] = {
      {SelectFrontGlass, TextPlace::FrontGlass},  {SelectBackGlass, TextPlace::BackGlass},
      {SelectLeftDoorGlass, TextPlace::LeftDoor}, {SelectRightDoorGlass, TextPlace::RightDoor},
      {SelectTrunkGlass, TextPlace::Trunk},       {SelectRoofGlass, TextPlace::Roof},
      {SelectHoodGlass, TextPlace::Hood}};
  for (const auto& [button, place] : places)
    if (auto* b = button.Get()) b->onClick.Add(*this, [this, place = place] { SetCurrentText(place); });
}

void WriteTexPanel::SetText() {
  platform::ui::InputField* field = TextInputField.Get();
  if (field == nullptr) return;
  // Stored first, because SetTextsOnCar takes the text from currentText and not from the field. An
  // empty entry is not skipped; it takes the same path.
  currentText = LanguageManager::ArabicText(field->text());
  SetTextsOnCar();
  field->SetTextWithoutNotify("");
}

void WriteTexPanel::SetTextsOnCar() {
  CarDataManager* cars = GarageNavigation::Cars();
  if (cars == nullptr) return;
  switch (CurrentTextPlace) {
    case TextPlace::BackGlass:
      cars->BackGlassText(currentText);
      break;
    case TextPlace::Hood:
      cars->HoodText(currentText);
      break;
    case TextPlace::Roof:
      cars->RoofText(currentText);
      break;
    case TextPlace::Trunk:
      cars->TrunkText(currentText);
      break;
    case TextPlace::RightDoor:
      cars->RightDoorText(currentText);
      break;
    case TextPlace::LeftDoor:
      cars->LeftDoorText(currentText);
      break;
    case TextPlace::FrontGlass:
      cars->FrontGlassText(currentText);
      break;
  }
}

void WriteTexPanel::SetCurrentText(TextPlace place) { CurrentTextPlace = place; }

}  // namespace TeamplateGame
