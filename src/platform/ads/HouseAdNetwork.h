// The house-ad network: serves the program's own creatives (HouseCreative) as banner,
// interstitial and rewarded ads drawn with the UI toolkit, so the ads front works with no
// outside network. Each unit rotates through its creatives; a creative whose picture or text
// is missing fails to load with a message. Every report arrives on a later frame.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseCreative.h"

namespace platform::ui {
class Text;
}

namespace platform::ads {

struct HouseAdSettings {
  std::vector<HouseCreative> creatives;
  std::filesystem::path contentFolder;  // pictures are read relative to it
  // Whether a text key can be shown; empty: every key can.
  std::function<bool(const std::string& key)> hasText;
  // Fills a label from its key (text, font, direction); empty: the key itself is shown.
  std::function<void(ui::Text& label, const std::string& key)> localize;
  // Carries out a creative's action (its link or panel) when the player taps it.
  std::function<void(const HouseCreative& creative)> onAction;
  float closeDelay = 3.0f;         // seconds before a full-screen ad can be closed
  float rewardedDuration = 10.0f;  // seconds a rewarded ad runs before it earns
};

class HouseAdNetwork final : public AdNetwork {
 public:
  explicit HouseAdNetwork(HouseAdSettings settings);
  ~HouseAdNetwork() override;

  void Initialize(const std::string& appId) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;
  void SetPauseAppDuringFullScreenAds(bool pause) override;

  // The creatives of a house-ads file; a missing or damaged file gives none (logged).
  static std::vector<HouseCreative> LoadCreatives(const std::filesystem::path& file);

  struct Shared;  // what the network and its ads share (HouseAdNetwork.cpp)

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace platform::ads
