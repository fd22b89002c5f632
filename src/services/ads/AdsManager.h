#pragma once
// The one front through which the game shows advertising: a banner, interstitials between
// screens and rewarded ads. Game code calls ShowBaner, HideBanner, ShowInterstitial and
// ShowRewarded; the manager decides whether an ad is really shown. Lives on the persistent
// root. The first network is the ad network the app provides (platform::ads::AdNetwork);
// the engine network is an empty placeholder. Without a provided network, or before the
// first frame, every operation does nothing.
#include <functional>
#include <memory>
#include <string>

#include "foundation/SingleInstance.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Routine.h"

namespace TeamplateGame {

enum class PriorityAds { AdNet = 0, engineAds = 1 };

using OnCompletedAd = std::function<void()>;
using OnSkipAdd = std::function<void()>;

class AdsManager : public SingleInstance<AdsManager> {
 public:
  TIDECROSS_CLONEABLE(AdsManager)

  // Unit names of the house network's creatives (content/ads/house_ads.json).
  std::string appIdAdNet = "tidecross-house";
  std::string adUnitBannerIdAdNet = "house/banner";
  std::string adUnitInterstitialIdAdNet = "house/interstitial";
  std::string adRewardedAdIdAdNet = "house/rewarded";
  std::string gameId = "1234567";  // engine network; nothing reads it
  PriorityAds priorityAds = PriorityAds::AdNet;
  bool ShowAds = true;
  bool showbannerAds = true;
  bool showInterstitialAds = true;
  bool showRewardedAds = true;
  int showAdsFirstOpenCount = 3;  // nothing reads it
  bool testModeEngine = true;     // nothing reads it
  int counterToStopAds = 0;       // nothing reads it
  std::string placemenVediodEngine = "video";
  std::string placementBannerIdEngine = "bannerPlacement";
  std::string placementRewardedEngineId = "rewardedVideo";

  // Reloads after a failure or a close wait this long, doubling per failure in a row up to
  // kMaxReloadDelay; a successful load brings the wait back to the first one.
  static constexpr double kFirstReloadDelay = 2.0;
  static constexpr double kMaxReloadDelay = 300.0;

  void Awake() override;
  void Start() override { InitAdNetAds(); }
  void Update() override;  // runs the reloads that are due
  void OnDestroy() override;

  void ShowBaner();
  void HideBanner();
  // Counts the request; every second one (2nd, 4th, ...) shows a loaded interstitial.
  void ShowInterstitial();
  // A watched ad calls onCompleted only; a close before the end calls onSkip only; when no ad
  // can be shown, onSkip is called at once. Both are dropped after one of them ran.
  void ShowRewarded(OnCompletedAd onCompleted, OnSkipAdd onSkip);

  void InitAds() { InitAdNetAds(); }
  void InitAdNetAds();
  void RequestBannerAdNet();
  void RequestInterstitialAdNet();
  void RequestRewardedAdAdNet();
  void ShowBanerAdNet();
  void HidebBannerAdNet();
  void DestroyBannerAdNet();
  void ShowInterstitialAdNet();
  void DestroyInterstitialAdNet();
  void ShowRewadedAdNetAd();

  // The engine network: placeholders.
  void InitEngineAds() {}
  void InitBannerEngine() {}
  void ShowBannerEngineAd();
  void ShowInteristitialEngine() {}
  void HideBannerEngineAd() {}
  void ShowRewardedAdEngineAd() {}
  platform::Routine ShowBannerWhenReady();
  void OnEngineAdsReady(const std::string& placementId);
  void OnEngineAdsDidError(const std::string&) {}
  void OnEngineAdsDidStart(const std::string&) {}

  // Interstitial requests since start.
  int Count() const { return count; }
  platform::ads::BannerView* BannerViewAd() const { return live.bannerView.get(); }
  platform::ads::InterstitialAd* Interstitial() const { return live.interstitial.get(); }
  platform::ads::RewardedAd* Rewarded() const { return live.rewardedAd.get(); }

 private:
  // A pending reload of one kind of ad.
  struct Reload {
    double delay = kFirstReloadDelay;
    double dueAt = -1.0;  // unscaled engine seconds; negative: none pending
    void Schedule();
    void Succeeded() { delay = kFirstReloadDelay; }
    bool Due() const;
  };

  void SubscribeBanner();
  void SubscribeInterstitial();
  void SubscribeRewarded();
  void DestroyRewarded();
  void FinishRewarded(bool earned);
  bool CanShow(bool kindSwitch) const { return ShowAds && kindSwitch && priorityAds == PriorityAds::AdNet; }

  // What a run holds; a clone starts without any of it.
  struct Live {
    Live() = default;
    Live(const Live&) {}
    Live& operator=(const Live&) { return *this; }
    platform::ads::AdNetwork* network = nullptr;
    std::unique_ptr<platform::ads::BannerView> bannerView;
    std::unique_ptr<platform::ads::InterstitialAd> interstitial;
    std::unique_ptr<platform::ads::RewardedAd> rewardedAd;
  };

  Live live;
  OnCompletedAd onCompletedAd;
  OnSkipAdd onSkipAd;
  int count = 0;
  Reload interstitialReload;
  Reload rewardedReload;
};

}  // namespace TeamplateGame
