#include "localization/LanguageSetting.h"

#include "foundation/GameSettingManager.h"

namespace TeamplateGame {

namespace {

// Used only while no settings manager is registered (tools, localization fixtures).
int32_t& Stored() {
  static int32_t language = 0;
  return language;
}

}  // namespace

int32_t LanguageSetting::Current() {
  if (const GameSettingManager* settings = GameSettingManager::Instance()) return settings->Language();
  return Stored();
}

void LanguageSetting::Set(int32_t index) {
  if (GameSettingManager* settings = GameSettingManager::Instance()) {
    settings->Language(index);  // notifies, then writes "SettingData"
    return;
  }
  Stored() = index;
  OnChangeLanguage().Invoke();
}

platform::Event<>& LanguageSetting::OnChangeLanguage() { return GameSettingManager::OnChangeLanguage; }

void LanguageSetting::Reset() {
  Stored() = 0;
  OnChangeLanguage().Clear();
}

}  // namespace TeamplateGame
