#pragma once
// The player's settings screen, in the home scene and in the levels: music and effects
// volume, language, control scheme and graphics quality. It holds no settings of its own;
// every change goes straight to GameSettingManager, and hiding the panel writes the record.
// Each scene wires only the widgets it has: all but the two sliders and the quality list
// are optional. The level's three actions (leave the level, hide the level's settings, apply
// the scheme to the car-control panel) are hooks the level sets.
#include <functional>
#include <string>
#include <vector>

#include "foundation/SingleInstance.h"
#include "foundation/TimeDuration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

class SettingPanel : public SingleInstance<SettingPanel, TimeDuration> {
 public:
  TIDECROSS_CLONEABLE(SettingPanel)

  platform::Ref<platform::ui::Slider> musicSlider, sfxSlider;
  platform::Ref<platform::ui::Dropdown> languageDropDown, controlsDropDown, qualityDropDown;
  platform::Ref<platform::ui::Button> goToHomeSceneButton, ExitSettingButton, SetLanguageButton,
      CloseLangugeButton, UserAccountButton;
  platform::Ref<platform::GameObject> LanguagePanel;

  // The level's actions; empty in the home scene. applyCarControls stands for the level's
  // car-control panel: set, it is asked to apply the current scheme.
  std::function<void()> leaveLevel;
  std::function<void()> hideLevelSettings;
  std::function<void()> applyCarControls;

  platform::Ref<platform::ui::Text> languageText;  // SetLanguageButton's caption
  std::vector<std::string> a;                      // the names of Languages
  std::vector<std::string> qualityNames, qualityDropDownValues;
  std::vector<std::string> controlsNames, controlsDropDownValues;

  // Attaches the handlers, then InitValues (so stored values run them as a choice would).
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void MusicSlider();
  void SfxSlider();
  void LanguageDropDown();
  void ControlsDropDown();
  void QualityDropDown();
  void GoToHomeSceneButton();
  void ExitSettingButtonClick();
  void OpenLanguagePanelButton();
  void CloseLanguagePanelButton();
  void OpenUserAccountPanel();
  // languageText <- a[index], the enumeration name (not localized).
  void SetButtonText(int index);
  // Both option lists re-localized (subscribed to the language change while shown).
  void SetText();
  void SetQualityText();
  void SetControlsText();
  void InitValues();

 private:
  void AttachHandlers();
  bool started_ = false;
  int languageSubscription_ = 0;
};

}  // namespace TeamplateGame
