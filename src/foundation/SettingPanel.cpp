/*
 * Keeps the widgets and GameSettingManager in step. Start attaches the handlers and then puts the
 * stored values into the widgets; from then on a handler rereads its own widget and hands the
 * value to the manager. While the panel is enabled, a language change comes back through SetText,
 * which rebuilds the quality and controls lists and the language button's caption. OnDisable ends
 * that subscription, sets the time scale to 1 and asks the manager to save.
 */
#include "foundation/SettingPanel.h"

#include <string>

#include "foundation/GameConstant.h"
#include "foundation/GameSettingManager.h"
#include "foundation/LocalizedText.h"
#include "foundation/UiHomeSceneController.h"
#include "foundation/UiHomeSceneReferences.h"
#include "localization/LanguageManager.h"
#include "localization/Languages.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsManager.h"

namespace TeamplateGame {
namespace {

using platform::ui::Button;
using platform::ui::Dropdown;

void Send(std::string_view event) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SendEvent(event);
}

// For callers whose work is lost without a manager; SetText and OnDisable ask Instance() directly,
// so its absence logs nothing there.
GameSettingManager* Settings() {
  GameSettingManager* settings = GameSettingManager::Instance();
  if (!settings) platform::Log::Error("SettingPanel: no GameSettingManager; the change is lost");
  return settings;
}

// An empty reference is skipped, so a scene may leave a button out.
void OnClick(const platform::Ref<Button>& button, platform::Component& owner, std::function<void()> handler) {
  if (Button* widget = button.Get()) widget->onClick.Add(owner, std::move(handler));
}

// An empty std::function throws when called, hence the test and the warning.
void Run(const std::function<void()>& hook, std::string_view what) {
  if (hook)
    hook();
  else
    platform::Log::Warning("SettingPanel: {} has nothing to do outside a level", what);
}

// The list's options rebuilt from names looked up as keys, in the language's font.
void FillLocalized(Dropdown* list, const std::vector<std::string>& names, std::vector<std::string>& values) {
  // Filled before the list is checked, so values is current even in a scene without that list.
  values.clear();
  for (const std::string& name : names) values.push_back(Localized(name));
  if (!list) return;
  // Read before ClearOptions, because the choice has to be put back once the new texts are in.
  const int selected = list->Value();
  list->ClearOptions();
  list->AddOptions(values);
  // A silent set: a notifying one would run the choice handlers, sending analytics and writing the
  // setting for a mere translation.
  list->SetValueWithoutNotify(selected);
  list->RefreshShownValue();
  SetLanguageFont(list->captionText.Get());  // the open list's items take the caption's font
  const LanguageManager* languages = LanguageManager::instance();
  if (platform::ui::Text* caption = list->captionText.Get(); caption && languages) {
    const bool rtl = IsRightToLeft(languages->CurrentLanguage());
    caption->rightToLeft = rtl;
    caption->alignment = rtl ? platform::ui::TextAnchor::MiddleRight : platform::ui::TextAnchor::MiddleLeft;
  }
}

}  // namespace

// InitValues has to precede SetButtonText, which looks its caption up in the names InitValues
// fills in. started_ comes last, so a language change before that point does not touch the lists.
void SettingPanel::Start() {
  AttachHandlers();
  InitValues();
  if (Button* button = SetLanguageButton.Get())
    languageText = button->gameObject().GetComponentInChildren<platform::ui::Text>(true);
  if (GameSettingManager* settings = GameSettingManager::Instance()) SetButtonText(settings->Language());
  started_ = true;
}

void SettingPanel::AttachHandlers() {
  if (auto* slider = musicSlider.Get()) slider->onValueChanged.Add(*this, [this](float) { MusicSlider(); });
  if (auto* slider = sfxSlider.Get()) slider->onValueChanged.Add(*this, [this](float) { SfxSlider(); });
  if (auto* list = languageDropDown.Get())
    list->onValueChanged.Add(*this, [this](int) { LanguageDropDown(); });
  if (auto* list = qualityDropDown.Get()) list->onValueChanged.Add(*this, [this](int) { QualityDropDown(); });
  if (auto* list = controlsDropDown.Get())
    list->onValueChanged.Add(*this, [this](int) { ControlsDropDown(); });
  OnClick(goToHomeSceneButton, *this, [this] { GoToHomeSceneButton(); });
  OnClick(ExitSettingButton, *this, [this] { ExitSettingButtonClick(); });
  OnClick(SetLanguageButton, *this, [this] { OpenLanguagePanelButton(); });
  OnClick(CloseLangugeButton, *this, [this] { CloseLanguagePanelButton(); });
  OnClick(UserAccountButton, *this, [this] { OpenUserAccountPanel(); });
}

void SettingPanel::InitValues() {
  GameSettingManager* settings = Settings();
  if (!settings) return;
  if (auto* slider = musicSlider.Get()) {
    slider->MinValue(GameSettingManager::musicMinSlider);
    slider->MaxValue(GameSettingManager::musicMaxSlider);
  }
  if (auto* slider = sfxSlider.Get()) {
    slider->MinValue(GameSettingManager::sfxMinSlider);
    slider->MaxValue(GameSettingManager::sfxMaxSlider);
  }
  // Read both before either slider moves: each change writes its own value back.
  const float sfx = settings->SoundSfx();
  const float music = settings->SoundMusic();
  if (auto* slider = sfxSlider.Get()) slider->Value(sfx);
  if (auto* slider = musicSlider.Get()) slider->Value(music);

  a.clear();
  // Position equals enumeration value, so a stored language number indexes this list directly.
  for (int32_t i = 0; i < kLanguageCount; ++i) a.emplace_back(LanguageName(static_cast<Languages>(i)));
  // Keys for Localized, not display text; their positions are the stored numbers, so quality 1
  // selects MIDQUALITY and reordering would change what saved settings mean.
  qualityNames = {"LOAWQUALITY", "MIDQUALITY", "HIGHQUALITY"};
  controlsNames = {"TouchScreen", "SteeringWheel", "Joystick"};
  // The options must exist before the stored choices are selected below. This fill does not notify
  // the handlers.
  SetQualityText();
  SetControlsText();

  const int32_t quality = settings->Quality();
  const int32_t controls = settings->Controls();
  if (auto* list = qualityDropDown.Get()) list->Value(quality);
  if (auto* list = controlsDropDown.Get()) list->Value(controls);
}

void SettingPanel::OnEnable() {
  TimeDuration::OnEnable();
  languageSubscription_ = GameSettingManager::OnChangeLanguage.Add(*this, [this] { SetText(); });
}

void SettingPanel::OnDisable() {
  name = gameObject().Name();
  TimeDuration::OnDisable();
  GameSettingManager::OnChangeLanguage.Remove(languageSubscription_);
  // Back to the field's starting value, so OnDestroy does not pass an old id to Remove again.
  languageSubscription_ = 0;
  platform::Time::TimeScale(1.0f);
  // Otherwise an open language panel would still be open at the next show.
  CloseLanguagePanelButton();
  if (GameSettingManager* settings = GameSettingManager::Instance()) settings->SaveData();
}

void SettingPanel::OnDestroy() { GameSettingManager::OnChangeLanguage.Remove(languageSubscription_); }

void SettingPanel::MusicSlider() {
  if (GameSettingManager* settings = Settings(); settings && musicSlider)
    settings->SoundMusic(musicSlider->Value());
}

void SettingPanel::SfxSlider() {
  if (GameSettingManager* settings = Settings(); settings && sfxSlider)
    settings->SoundSfx(sfxSlider->Value());
}

void SettingPanel::LanguageDropDown() {
  if (GameSettingManager* settings = Settings(); settings && languageDropDown)
    settings->Language(languageDropDown->Value());
}

// The scheme is stored before the hook runs, since the hook applies whatever scheme is current.
void SettingPanel::ControlsDropDown() {
  Send(GameConstant::ControlsSelect_analaytics);
  if (GameSettingManager* settings = Settings(); settings && controlsDropDown)
    settings->Controls(controlsDropDown->Value());
  if (applyCarControls) applyCarControls();
}

void SettingPanel::QualityDropDown() {
  Send(GameConstant::QualitySelect_analaytics);
  if (GameSettingManager* settings = Settings(); settings && qualityDropDown)
    settings->Quality(qualityDropDown->Value());
}

void SettingPanel::GoToHomeSceneButton() { Run(leaveLevel, "leaving the level"); }

// Time resumes and the banner is requested even when no hook is set and only the warning is
// logged.
void SettingPanel::ExitSettingButtonClick() {
  Run(hideLevelSettings, "hiding the level's settings");
  platform::Time::TimeScale(1.0f);
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowBaner();
}

void SettingPanel::OpenLanguagePanelButton() {
  Send(GameConstant::LanguageButtonSelect_analaytics);
  if (platform::GameObject* panel = LanguagePanel.Get()) panel->SetActive(true);
}

void SettingPanel::CloseLanguagePanelButton() {
  if (platform::GameObject* panel = LanguagePanel.Get()) panel->SetActive(false);
}

void SettingPanel::OpenUserAccountPanel() {
  UiHomeSceneController* stack = UiHomeSceneController::Instance();
  UiHomeSceneReferences* panels = UiHomeSceneReferences::Instance();
  if (!stack || !panels) {
    platform::Log::Warning("SettingPanel: the account panel is a home panel; no home panel stack here");
    return;
  }
  // This panel goes in as the closed one, so BackButton shows it again.
  stack->OpenClosePanel(panels->UserAccountPanel.Get(), &gameObject());
}

// Indexes outside the list are ignored; until InitValues has run the list is empty, so none
// passes.
void SettingPanel::SetButtonText(int index) {
  if (index < 0 || index >= static_cast<int>(a.size())) return;
  if (platform::ui::Text* caption = languageText.Get()) {
    caption->text(a[static_cast<size_t>(index)]);
    // The enumeration name is not translated, so it reads left to right in a right-to-left
    // language too.
    caption->rightToLeft = false;
  }
}

void SettingPanel::SetText() {
  if (!started_) return;  // the first frame fills the lists
  SetQualityText();
  SetControlsText();
  if (GameSettingManager* settings = GameSettingManager::Instance()) SetButtonText(settings->Language());
}

void SettingPanel::SetQualityText() {
  FillLocalized(qualityDropDown.Get(), qualityNames, qualityDropDownValues);
}

// The hook also runs here, so a language change reaches the car-control panel just as a new choice
// does.
void SettingPanel::SetControlsText() {
  FillLocalized(controlsDropDown.Get(), controlsNames, controlsDropDownValues);
  if (applyCarControls) applyCarControls();
}

}  // namespace TeamplateGame
