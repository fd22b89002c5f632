// An advertising network: a banner view, interstitials (full-screen between screens) and
// rewarded ads, each reporting what happens to it through its events. Every report reaches
// the main thread on a later frame, never inside the call that caused it.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace platform::ads {

// Where a banner sits: the top or bottom edge of the screen's safe area.
enum class AdPosition { Top, Bottom };

// A banner's size in reference pixels; Banner() is the standard 320x50 strip.
struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize Banner() { return {320, 50}; }
};

// What a load asks for; the empty request asks for any creative of the unit.
struct AdRequest {};

// What a watched rewarded ad earns.
struct Reward {
  double amount = 0.0;
  std::string type;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  // A banner shown before its creative has loaded appears once it has.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual bool IsShowing() const = 0;

  Event<> OnAdLoaded;
  Event<const std::string&> OnAdFailedToLoad;  // the reason
  Event<> OnAdOpening;                         // the player tapped the banner
  Event<> OnAdClosed;
  Event<> OnAdLeavingApplication;  // its action sends the player out of the game
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Covers the screen until the player closes it; does nothing unless loaded.
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  Event<> OnAdLoaded;
  Event<const std::string&> OnAdFailedToLoad;
  Event<> OnAdOpening;  // on screen
  Event<> OnAdClosed;
  Event<> OnAdLeavingApplication;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Covers the screen; earns its reward once watched to the end. Reports OnAdFailedToShow
  // when it cannot show.
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  Event<> OnAdLoaded;
  Event<const std::string&> OnAdFailedToLoad;
  Event<> OnAdOpening;
  Event<const std::string&> OnAdFailedToShow;
  Event<const Reward&> OnUserEarnedReward;
  Event<> OnAdClosed;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual void Initialize(const std::string& appId) = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
  // While on, the game's time scale is held at 0 as long as a full-screen ad shows, and set
  // back to what it was when the ad closes.
  virtual void SetPauseAppDuringFullScreenAds(bool pause) = 0;
};

}  // namespace platform::ads
