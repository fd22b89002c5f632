/*
 * Connects the house ad network to the game: its labels to the language system, its clicks to
 * links or game panels. MakeHouseAdNetwork loads the creatives and hands over the functions above
 * it as callbacks. The panel opener is set separately through SetHousePanelOpener and read at each
 * click, so it may be set after the network is made.
 */
#include "services/ads/HouseAds.h"

#include "foundation/GameSettingManager.h"
#include "foundation/LocalizedText.h"
#include "localization/LanguageManager.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "services/links/GameLinks.h"
#include "services/links/OpenLinksHelper.h"

namespace TeamplateGame {
namespace {

HousePanelOpener& PanelOpener() {
  // Created on first use, so the opener can be set at any point of startup.
  static HousePanelOpener opener;
  return opener;
}

bool InWordList(const std::string& key) {
  const LanguageManager* languages = LanguageManager::HasInstance() ? LanguageManager::instance() : nullptr;
  // Without a language manager every key counts as present.
  return languages == nullptr || languages->Database().Contains(key);
}

}  // namespace

void LocalizeHouseAdLabel(platform::ui::Text& label, const std::string& key) {
  SetLanguageFont(&label);
  SetLocalizedText(&label, key);
  // An ad loaded before the player chose a language (the first launch) follows the choice.
  platform::Ref<platform::ui::Text> widget(&label);
  // The handler holds a Ref, so a label destroyed with its ad is skipped.
  GameSettingManager::OnChangeLanguage.Add(label, [widget, key] {
    if (platform::ui::Text* text = widget.Get()) {
      SetLanguageFont(text);
      SetLocalizedText(text, key);
    }
  });
}

void SetHousePanelOpener(HousePanelOpener opener) { PanelOpener() = std::move(opener); }

void RunHouseAdAction(const platform::ads::HouseCreative& creative) {
  // A link takes precedence: a creative that names one never opens its panel, even when the link
  // setting is missing.
  if (!creative.link.empty()) {
    const std::string* address = GameLinks::Current().Find(creative.link);
    if (address == nullptr) {
      platform::Log::Error("House ad \"{}\": no link setting \"{}\"", creative.id, creative.link);
      return;
    }
    OpenLinksHelper::OpenLink(*address);
    return;
  }
  // The opener is tested first because calling an empty std::function throws; a false result is
  // logged the same way.
  if (!PanelOpener() || !PanelOpener()(creative.panel))
    platform::Log::Info("House ad \"{}\": panel {} is not available here", creative.id, creative.panel);
}

std::unique_ptr<platform::ads::AdNetwork> MakeHouseAdNetwork(const std::filesystem::path& contentFolder) {
  platform::ads::HouseAdSettings settings;
  settings.creatives = platform::ads::HouseAdNetwork::LoadCreatives(contentFolder / "ads" / "house_ads.json");
  settings.contentFolder = contentFolder;
  settings.hasText = InWordList;
  settings.localize = LocalizeHouseAdLabel;
  settings.onAction = RunHouseAdAction;
  return std::make_unique<platform::ads::HouseAdNetwork>(std::move(settings));
}

}  // namespace TeamplateGame
