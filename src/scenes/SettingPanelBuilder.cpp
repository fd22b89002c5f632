/*
 * Fills the given panel with a box of labelled rows, adds a SettingPanel component and stores each
 * control in it. Every setting row is made the same way: Row creates it with its label, a control
 * is created inside, and Fixed sizes the control and finishes the row. The kind decides only which
 * action buttons are made. The language chooser comes last, as a child of the panel and not of the
 * box.
 */
#include "scenes/SettingPanelBuilder.h"

#include "foundation/GameSettingManager.h"
#include "foundation/SettingPanel.h"
#include "localization/RowDirection.h"
#include "localization/SelectLanguage.h"
#include "localization/TextTranslator.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTheme.h"
#include "scenes/DialogLayout.h"
#include "scenes/LanguageChooser.h"
#include "scenes/SceneButton.h"

namespace TeamplateGame {
namespace {

using namespace platform::ui;

constexpr glm::vec2 kBoxSize{960.0f, 660.0f};
// Shared by all the setting controls, so that they line up in one column whatever the length of
// their labels.
constexpr float kControlWidth = 460.0f;

const UiTheme& Theme() { return UiTheme::Current(); }
RectTransform& RectOf(platform::GameObject& object) { return *object.GetComponent<RectTransform>(); }

// A label that shows, and follows, the meaning of its object's name.
Text* Label(platform::GameObject& parent, const char* key, float size) {
  // The key serves as the object's name, which the translator looks up, and also as the text until
  // a translation replaces it.
  Text* text = UiFactory::CreateText(parent, key, key, size, TextAnchor::MiddleLeft);
  text->gameObject().AddComponent<TextTranslator>();
  return text;
}

// One row: the setting's localized name on the left, its control on the right.
platform::GameObject& Row(platform::GameObject& column, const char* name, const char* labelKey) {
  platform::GameObject* row = UiFactory::CreateObject(column, name);
  auto* layout = row->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = Theme().spaceLarge;
  layout->childAlignment = TextAnchor::MiddleLeft;
  row->AddComponent<LayoutElement>()->preferredHeight = Theme().controlHeight;
  Text* label = Label(*row, labelKey, Theme().fontBody);
  // The label takes all the width the control leaves over, which pushes the control to the far end
  // of the row.
  label->gameObject().AddComponent<LayoutElement>()->flexibleWidth = 1.0f;
  return *row;
}

// The row's control, at a fixed width; the row, now whole, follows the reading direction.
template <class T>
T* Fixed(T* control) {
  // The control must already be a child of its row, since the row is reached through its parent.
  // Call this once for each row, as every call adds a RowDirection to it.
  auto* element = control->gameObject().template AddComponent<LayoutElement>();
  element->preferredWidth = kControlWidth;
  // With no flexible width the control stays at 460 and spare room goes to the label.
  element->flexibleWidth = 0.0f;
  control->gameObject().transform().Parent()->gameObject().template AddComponent<RowDirection>();
  return control;
}

Button* CaptionedButton(platform::GameObject& parent, const char* name, const char* key, ButtonStyle style) {
  return CreateSceneButton(parent, name, {.labelKey = key, .style = style});
}

}  // namespace

SettingPanel* BuildSettingPanel(platform::GameObject& panel, SettingPanelKind kind) {
  Image* box = UiFactory::CreatePanel(panel, "Box");
  RectOf(box->gameObject()).Place({0.5f, 0.5f}, kBoxSize);
  platform::GameObject* column = UiFactory::CreateObject(box->gameObject(), "Rows");
  RectOf(*column).Stretch();
  const float pad = Theme().spaceLarge * 1.5f;
  UiFactory::AddColumn(*column, Theme().spaceMedium + 4.0f, {pad, pad, pad, pad});
  // Label aligns to the left, which suits the rows; the title overrides that.
  Label(*column, "Settings_Text", Theme().fontTitle)->alignment = TextAnchor::MiddleCenter;

  // Row is evaluated as an argument, so its label exists before the slider and stays the first
  // child. The last argument is the starting value, here the minimum.
  Slider* music = Fixed(UiFactory::CreateSlider(
      Row(*column, "MusicRow", "Music_Text"), "MusicSlider", GameSettingManager::musicMinSlider,
      GameSettingManager::musicMaxSlider, GameSettingManager::musicMinSlider));
  Slider* sfx = Fixed(UiFactory::CreateSlider(
      Row(*column, "SfxRow", "SoundEffects_Text"), "SfxSlider", GameSettingManager::sfxMinSlider,
      GameSettingManager::sfxMaxSlider, GameSettingManager::sfxMinSlider));
  // Created with an empty list of choices; no options are added in this function.
  Dropdown* quality =
      Fixed(UiFactory::CreateDropdown(Row(*column, "QualityRow", "Quality_Text"), "QualityDropDown", {}));
  Dropdown* controls =
      Fixed(UiFactory::CreateDropdown(Row(*column, "ControlsRow", "Controls_Text"), "ControlsDropDown", {}));
  Button* language = Fixed(CreateCaptionedButton(Row(*column, "LanguageRow", "Language_Text"),
                                                 "SetLanguageButton", ButtonStyle::Secondary));

  // Added once the five controls exist, and the pointers are assigned straight after it.
  auto* settings = panel.AddComponent<SettingPanel>();
  settings->musicSlider = music;
  settings->sfxSlider = sfx;
  settings->qualityDropDown = quality;
  settings->controlsDropDown = controls;
  settings->SetLanguageButton = language;

  // Being the last child of the column puts the action buttons under the settings. This row holds
  // no label and does not go through Fixed.
  platform::GameObject* actions = UiFactory::CreateObject(*column, "Actions");
  auto* actionRow = actions->AddComponent<HorizontalLayoutGroup>();
  actionRow->spacing = Theme().spaceLarge;
  actions->AddComponent<LayoutElement>()->preferredHeight = Theme().controlHeight;
  // The other kind's fields are not assigned: a home panel gets no leave or close button here, and
  // a level panel no account button. Code shared by both kinds has to allow for that.
  if (kind == SettingPanelKind::Home) {
    settings->UserAccountButton =
        CaptionedButton(*actions, "UserAccountButton", "Account_Text", ButtonStyle::Secondary);
  } else {
    settings->goToHomeSceneButton =
        CaptionedButton(*actions, "GoToHomeSceneButton", "Home_Text", ButtonStyle::Danger);
    settings->ExitSettingButton =
        CaptionedButton(*actions, "ExitSettingButton", "Close_Text", ButtonStyle::Primary);
  }

  // The chooser over the panel, with its own close button under it.
  SelectLanguage* chooser = BuildLanguageChooser(panel, true);
  platform::GameObject& chooserObject = chooser->gameObject();
  // As a child of the chooser, this button appears and disappears with it.
  Button* close = CaptionedButton(chooserObject, "CloseLangugeButton", "Close_Text", ButtonStyle::Secondary);
  // The anchor is the chooser's bottom edge and the pivot the button's top edge, so the button
  // hangs below the chooser with a gap of spaceMedium.
  RectOf(close->gameObject())
      .Place({0.5f, 1.0f}, {320.0f, Theme().controlHeight}, {0.0f, Theme().spaceMedium}, {0.5f, 0.0f});
  settings->LanguagePanel = &chooserObject;
  settings->CloseLangugeButton = close;
  return settings;
}

}  // namespace TeamplateGame
