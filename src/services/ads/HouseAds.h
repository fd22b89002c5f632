#pragma once
// The house-ad network as the game sets it up: the creatives of content/ads/house_ads.json,
// texts from the word list in the player's language, and actions that open one of the
// game's link settings or a home panel.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseCreative.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

// Shows a home panel by its frame name; true when it was shown.
using HousePanelOpener = std::function<bool(const std::string& panel)>;

// The network the app provides; its creatives are read now, from contentFolder.
std::unique_ptr<platform::ads::AdNetwork> MakeHouseAdNetwork(const std::filesystem::path& contentFolder);

// Fills an ad's label from its key in the player's language, and again at every language change.
void LocalizeHouseAdLabel(platform::ui::Text& label, const std::string& key);

// The home scene registers how its panels are shown; until then a panel action only logs.
void SetHousePanelOpener(HousePanelOpener opener);

// What tapping a creative does: its link setting opened, or its panel shown.
void RunHouseAdAction(const platform::ads::HouseCreative& creative);

}  // namespace TeamplateGame
