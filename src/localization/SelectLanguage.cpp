/*
 * Connects each language button to the number held by the IndexLanguage beside it, and carries out
 * the choice. A click goes through the chooser's Ref to SetLanguage, which stores the language
 * first and then either hides the chooser or reports the choice and opens the home scene. The
 * click handlers are kept with their buttons so that OnDestroy can take them off again.
 */
#include "localization/SelectLanguage.h"

#include <string>

#include "foundation/GameConstant.h"
#include "foundation/GameSettingManager.h"
#include "foundation/ScenesManager.h"
#include "localization/IndexLanguage.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "services/analytics/AnalyticsManager.h"

namespace TeamplateGame {

void SelectLanguage::Awake() {
  platform::Ref<SelectLanguage> self(this);
  for (const platform::Ref<platform::ui::Button>& button : SetLanguageButton) {
    if (!button) continue;
    const IndexLanguage* index = button->gameObject().GetComponent<IndexLanguage>();
    if (!index) {
      platform::Log::Warning("language button {} has no IndexLanguage; it selects nothing",
                             button->gameObject().Name());
      continue;
    }
    // Copied into the handler, so the number is fixed at wake-up and later edits of the component
    // have no effect.
    const int32_t language = index->index;
    handlers_.emplace_back(button, button->onClick.Add([self, language] {
      if (SelectLanguage* chooser = self.Get()) chooser->SetLanguage(language);
    }));
  }
}

void SelectLanguage::OnDestroy() {
  // An id is removed from the very button that issued it; a button that no longer exists is
  // skipped.
  for (auto& [button, id] : handlers_)
    if (button) button->onClick.Remove(id);
  handlers_.clear();
}

void SelectLanguage::SetLanguage(int32_t index) {
  GameSettingManager* settings = GameSettingManager::Instance();
  if (!settings) {
    platform::Log::Error("SelectLanguage: no GameSettingManager on the persistent root; language {} not set",
                         index);
    return;
  }
  settings->Language(index);  // notifies every label, then writes "SettingData"
  if (IsSetting) {
    gameObject().SetActive(false);
    return;
  }
  // Analytics is optional here: without its manager the home scene still opens.
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->SendEvent(std::string(GameConstant::Language_analaytics) + std::to_string(index));
  if (ScenesManager* scenes = ScenesManager::Instance())
    scenes->OpenSceneAfterIntermediate(std::string(GameConstant::HomeScene));
}

}  // namespace TeamplateGame
