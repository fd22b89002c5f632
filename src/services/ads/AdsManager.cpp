/*
 * Loads ads ahead of time, shows them on request and loads the next one after a close or a
 * failure. Start finds the network and requests one ad of each kind; the network's events then
 * drive the rest. Interstitial and rewarded handlers only schedule a reload, and Update makes the
 * request once it is due, because a request destroys the ad whose event may still be running. A
 * rewarded request keeps its two callbacks until FinishRewarded takes them.
 */
#include "services/ads/AdsManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace TeamplateGame {

using platform::Log;
namespace ads = platform::ads;

void AdsManager::Reload::Schedule() {
  // Uses the current delay, then doubles it for the next time: failures in a row wait 2, 4, 8 and
  // so on to 256 seconds, then 300. A second call before the reload is due only moves the due
  // time, so one reload at most is pending. Unscaled time keeps the wait independent of the game's
  // time scale.
  dueAt = platform::Time::UnscaledNow() + delay;
  delay = std::min(delay * 2.0, kMaxReloadDelay);
}

bool AdsManager::Reload::Due() const { return dueAt >= 0.0 && platform::Time::UnscaledNow() >= dueAt; }

void AdsManager::Awake() {
  SetInstance();
  count = 0;
}

void AdsManager::Update() {
  if (interstitialReload.Due()) {
    // Cleared before the request, because a load that fails at once schedules a new reload, and
    // clearing afterwards would wipe it out.
    interstitialReload.dueAt = -1.0;
    RequestInterstitialAdNet();
  }
  if (rewardedReload.Due()) {
    rewardedReload.dueAt = -1.0;
    RequestRewardedAdAdNet();
  }
}

void AdsManager::OnDestroy() {
  DestroyBannerAdNet();
  DestroyInterstitialAdNet();
  DestroyRewarded();
  onCompletedAd = nullptr;
  onSkipAd = nullptr;
}

void AdsManager::InitAdNetAds() {
  // Without a network the request methods return early and no ad object exists, so ShowRewarded
  // goes straight to onSkip. With one, Initialize has to come before the first request.
  live.network = platform::FindService<ads::AdNetwork>();
  if (live.network == nullptr) {
    Log::Info("Ads: no ad network was provided; no ad will show");
    return;
  }
  live.network->Initialize(appIdAdNet);
  RequestBannerAdNet();
  RequestInterstitialAdNet();
  RequestRewardedAdAdNet();
  live.network->SetPauseAppDuringFullScreenAds(true);
}

// ---- game-facing ----

void AdsManager::ShowBaner() {
  if (!ShowAds || !showbannerAds) return;
  if (priorityAds == PriorityAds::AdNet) {
    ShowBanerAdNet();
  } else {
    ShowBannerEngineAd();
  }
}

// Asks none of the switches, so a banner already on screen can be hidden after ShowAds is turned
// off.
void AdsManager::HideBanner() { HidebBannerAdNet(); }

void AdsManager::ShowInterstitial() {
  // Counted before the test and whatever the outcome: if no ad is loaded at the 2nd request, the
  // next chance is the 4th.
  ++count;
  if (count % 2 == 0 && CanShow(showInterstitialAds)) ShowInterstitialAdNet();
}

void AdsManager::ShowRewarded(OnCompletedAd onCompleted, OnSkipAdd onSkip) {
  // Stored before the ad is shown, so a report that arrives during Show already finds them.
  onCompletedAd = std::move(onCompleted);
  onSkipAd = std::move(onSkip);
  if (CanShow(showRewardedAds) && live.rewardedAd && live.rewardedAd->IsLoaded()) {
    ShowRewadedAdNetAd();
  } else {
    FinishRewarded(false);
  }
}

// ---- the first network ----

void AdsManager::RequestBannerAdNet() {
  if (live.network == nullptr) return;
  DestroyBannerAdNet();
  live.bannerView =
      live.network->CreateBanner(adUnitBannerIdAdNet, ads::AdSize::Banner(), ads::AdPosition::Top);
  if (!live.bannerView) return;
  // Subscribed before LoadAd, so a report made during the load is not missed; the other two kinds
  // keep the same order.
  SubscribeBanner();
  live.bannerView->LoadAd(ads::AdRequest{});
  // The banner loads out of sight and stays hidden until ShowBaner.
  live.bannerView->Hide();
}

void AdsManager::RequestInterstitialAdNet() {
  if (live.network == nullptr) return;
  DestroyInterstitialAdNet();
  live.interstitial = live.network->CreateInterstitial(adUnitInterstitialIdAdNet);
  if (!live.interstitial) return;
  SubscribeInterstitial();
  live.interstitial->LoadAd(ads::AdRequest{});
}

void AdsManager::RequestRewardedAdAdNet() {
  if (live.network == nullptr) return;
  DestroyRewarded();  // its handlers go with it: a stale ad can no longer call ours
  live.rewardedAd = live.network->CreateRewarded(adRewardedAdIdAdNet);
  if (!live.rewardedAd) return;
  SubscribeRewarded();
  live.rewardedAd->LoadAd(ads::AdRequest{});
}

void AdsManager::ShowBanerAdNet() {
  if (live.bannerView) live.bannerView->Show();
}

void AdsManager::HidebBannerAdNet() {
  if (live.bannerView) live.bannerView->Hide();
}

void AdsManager::DestroyBannerAdNet() {
  if (!live.bannerView) return;
  live.bannerView->Destroy();
  live.bannerView.reset();
}

void AdsManager::ShowInterstitialAdNet() {
  if (live.interstitial && live.interstitial->IsLoaded()) live.interstitial->Show();
}

void AdsManager::DestroyInterstitialAdNet() {
  if (!live.interstitial) return;
  live.interstitial->Destroy();
  live.interstitial.reset();
}

void AdsManager::ShowRewadedAdNetAd() {
  if (live.rewardedAd && live.rewardedAd->IsLoaded()) live.rewardedAd->Show();
}

void AdsManager::DestroyRewarded() {
  if (!live.rewardedAd) return;
  live.rewardedAd->Destroy();
  live.rewardedAd.reset();
}

// Runs the callback the outcome asks for and forgets both, so each request ends exactly once.
void AdsManager::FinishRewarded(bool earned) {
  // Both members are emptied before a callback runs, so a callback may call ShowRewarded again
  // without its new pair being cleared here.
  OnCompletedAd completed = std::exchange(onCompletedAd, nullptr);
  OnSkipAdd skipped = std::exchange(onSkipAd, nullptr);
  if (earned && completed) completed();
  if (!earned && skipped) skipped();
}

// ---- the engine network ----

void AdsManager::ShowBannerEngineAd() { StartCoroutine(ShowBannerWhenReady()); }

platform::Routine AdsManager::ShowBannerWhenReady() { co_await platform::WaitSeconds{0.5f}; }

void AdsManager::OnEngineAdsReady(const std::string& placementId) {
  [[maybe_unused]] const bool rewarded = placementId == placementRewardedEngineId;
}

// ---- the networks' reports: the logs, then the reloads they call for ----

void AdsManager::SubscribeBanner() {
  ads::BannerView& view = *live.bannerView;
  view.OnAdLoaded.Add(*this, [] { Log::Info("HandleAdLoaded event received"); });
  // A failure is only logged: the banner has no Reload, so another attempt needs a new
  // RequestBannerAdNet.
  view.OnAdFailedToLoad.Add(*this, [](const std::string& message) {
    Log::Info("HandleFailedToReceiveAd event received with message: {}", message);
  });
  view.OnAdOpening.Add(*this, [] { Log::Info("HandleAdOpened event received"); });
  view.OnAdClosed.Add(*this, [] { Log::Info("HandleAdClosed event received"); });
  view.OnAdLeavingApplication.Add(*this, [] { Log::Info("HandleAdLeftApplication event received"); });
}

void AdsManager::SubscribeInterstitial() {
  ads::InterstitialAd& ad = *live.interstitial;
  ad.OnAdLoaded.Add(*this, [this] {
    Log::Info("HandleInterstitialLoaded event received");
    // Resets the delay only, so the wait after the next close is 2 seconds again.
    interstitialReload.Succeeded();
  });
  ad.OnAdFailedToLoad.Add(*this, [this](const std::string& message) {
    Log::Info("HandleInterstitialFailedToLoad event received with message: {}", message);
    interstitialReload.Schedule();
  });
  ad.OnAdOpening.Add(*this, [] { Log::Info("HandleInterstitialOpened event received"); });
  ad.OnAdClosed.Add(*this, [this] {
    Log::Info("HandleInterstitialClosed event received");
    interstitialReload.Schedule();
  });
  ad.OnAdLeavingApplication.Add(*this, [] { Log::Info("HandleInterstitialLeftApplication event received"); });
}

void AdsManager::SubscribeRewarded() {
  ads::RewardedAd& ad = *live.rewardedAd;
  ad.OnAdLoaded.Add(*this, [this] {
    Log::Info("HandleRewardedAdLoaded event received");
    rewardedReload.Succeeded();
  });
  ad.OnAdFailedToLoad.Add(*this, [this](const std::string& message) {
    Log::Info("HandleRewardedAdFailedToLoad event received with message: {}", message);
    rewardedReload.Schedule();
  });
  ad.OnAdOpening.Add(*this, [] { Log::Info("HandleRewardedAdOpening event received"); });
  ad.OnAdFailedToShow.Add(*this, [this](const std::string& message) {
    Log::Info("HandleRewardedAdFailedToShow event received with message: {}", message);
    FinishRewarded(false);  // nothing was shown: the request ends as skipped
    rewardedReload.Schedule();
  });
  // The completed callback runs at the reward report, not at the close; the reload still waits for
  // the close.
  ad.OnUserEarnedReward.Add(*this, [this](const ads::Reward& reward) {
    FinishRewarded(true);
    Log::Info("HandleRewardedAdRewarded event received for {} {}", reward.amount, reward.type);
  });
  ad.OnAdClosed.Add(*this, [this] {
    Log::Info("HandleRewardedAdClosed event received");
    FinishRewarded(false);  // after a reward both callbacks are gone: nothing runs
    rewardedReload.Schedule();
  });
}

}  // namespace TeamplateGame
