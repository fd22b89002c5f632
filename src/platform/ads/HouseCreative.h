// A house ad: the program's own creative, served by HouseAdNetwork from a JSON list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"

namespace platform::ads {

enum class AdKind { Banner, Interstitial, Rewarded };

struct HouseCreative {
  std::string id;
  AdKind kind = AdKind::Interstitial;
  std::string unit;     // the ad unit that serves it
  std::string picture;  // a file under the content folder
  std::string titleKey;
  std::string bodyKey;
  std::string buttonKey = "Play_Text";  // the label of its button
  std::string link;                     // the action: the name of a link setting to open...
  std::string panel;                    // ...or a panel of the program to show
  double rewardAmount = 0.0;            // rewarded creatives only
  std::string rewardType;
};

// The creatives of a house-ads file ({"creatives": [...]}); an error names the entry and the
// field that is wrong (every entry needs an id, a known kind, a unit, a picture, a title and
// a body key, one action, and a rewarded one a positive amount and a type).
Result<std::vector<HouseCreative>> ParseHouseCreatives(std::string_view text);

}  // namespace platform::ads
