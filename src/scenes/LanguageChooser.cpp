#include "scenes/LanguageChooser.h"

#include <string>

#include "localization/IndexLanguage.h"
#include "localization/Languages.h"
#include "localization/SelectLanguage.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/RtlShaper.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScreenShapeSwitch.h"
#include "platform/ui/UiFactory.h"

namespace TeamplateGame {

using namespace platform::ui;

SelectLanguage* BuildLanguageChooser(platform::GameObject& parent, bool isSetting) {
  Image* panel = UiFactory::CreatePanel(parent, "LanguageChooser");
  panel->gameObject().GetComponent<RectTransform>()->Place(
      {0.5f, 0.5f}, {1160.0f, 528.0f});  // four rows of 104 with 16 between, 32 around
  platform::GameObject& chooser = panel->gameObject();
  chooser.SetActive(false);  // wakes once its buttons are listed

  platform::GameObject* grid = UiFactory::CreateObject(chooser, "Buttons");
  grid->GetComponent<RectTransform>()->Stretch(32.0f, 32.0f, 32.0f, 32.0f);
  auto* layout = grid->AddComponent<GridLayoutGroup>();
  layout->cellSize = {260.0f, 104.0f};
  layout->cellSpacing = {16.0f, 16.0f};
  layout->fixedColumns = 4;
  // Four rows of four on a landscape screen, eight rows of two on a portrait one.
  auto* columns = grid->AddComponent<ScreenShapeSwitch>();
  columns->landscapeColumns = 4;
  columns->portraitColumns = 2;
  auto* size = chooser.AddComponent<ScreenShapeSwitch>();
  size->landscapeSize = {1160.0f, 528.0f};
  size->portraitSize = {600.0f, 1008.0f};  // eight rows of 104 with 16 between, 32 around

  auto* select = chooser.AddComponent<SelectLanguage>();
  select->IsSetting = isSetting;
  platform::FontLibrary& fonts = platform::FontLibrary::Shared();
  for (int32_t i = 0; i < kLanguageCount; ++i) {
    const Languages language = static_cast<Languages>(i);
    const std::string_view endonym = LanguageEndonym(language);
    const std::string caption =
        IsRightToLeft(language) ? platform::RtlShaper::Shape(endonym, true, false) : std::string(endonym);
    Button* button =
        UiFactory::CreateButton(*grid, "Language_" + std::to_string(i), caption, ButtonStyle::Secondary);
    button->gameObject().AddComponent<IndexLanguage>()->index = i;
    Text* label = button->gameObject().GetComponentInChildren<Text>(true);
    label->font(&fonts.Slot(FontSlotFor(language)));
    label->wrap = false;
    // Naskh letters sit smaller on the em than Latin ones: a step up evens the row.
    if (IsRightToLeft(language)) label->fontSize += 4.0f;
    select->SetLanguageButton.emplace_back(button);
  }
  if (!isSetting) chooser.SetActive(true);
  return select;
}

}  // namespace TeamplateGame
