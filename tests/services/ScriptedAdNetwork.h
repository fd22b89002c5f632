#pragma once
// An ad network for tests: every ad it makes keeps a record (loads, shows, destroyed) that
// outlives it, and the test decides what the network reports and when, as a real network
// would on a later frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"

namespace TeamplateGame::test {

namespace ads = platform::ads;

struct AdRecord {
  std::string unitId;
  int loads = 0;
  int shows = 0;
  int hides = 0;
  bool destroyed = false;  // Destroy() was called
  bool deleted = false;    // the object is gone
  bool loaded = false;
  bool showing = false;
  bool failEveryLoad = false;  // each load fails inside the call, as a broken network might
};

// The parts every kind shares: the record and the calls that only count.
template <class Base>
class Scripted : public Base {
 public:
  explicit Scripted(std::shared_ptr<AdRecord> record) : record(std::move(record)) {}
  ~Scripted() override { record->deleted = true; }
  void LoadAd(const ads::AdRequest&) override {
    ++record->loads;
    if (record->failEveryLoad) Failed("no fill");
  }
  void Destroy() override { record->destroyed = true; }
  void Loaded() {
    record->loaded = true;
    this->OnAdLoaded.Invoke();
  }
  void Failed(const std::string& message) {
    record->loaded = false;
    this->OnAdFailedToLoad.Invoke(message);
  }
  std::shared_ptr<AdRecord> record;
};

class ScriptedBanner final : public Scripted<ads::BannerView> {
 public:
  using Scripted::Scripted;
  void Show() override {
    ++record->shows;
    record->showing = true;
  }
  void Hide() override {
    ++record->hides;
    record->showing = false;
  }
  bool IsShowing() const override { return record->showing; }
};

class ScriptedInterstitial final : public Scripted<ads::InterstitialAd> {
 public:
  using Scripted::Scripted;
  bool IsLoaded() const override { return record->loaded; }
  void Show() override { ++record->shows; }
  void Close() { OnAdClosed.Invoke(); }
};

class ScriptedRewarded final : public Scripted<ads::RewardedAd> {
 public:
  using Scripted::Scripted;
  bool IsLoaded() const override { return record->loaded; }
  void Show() override { ++record->shows; }
  void Earn(double amount, const std::string& type) { OnUserEarnedReward.Invoke(ads::Reward{amount, type}); }
  void Close() { OnAdClosed.Invoke(); }
};

class ScriptedAdNetwork final : public ads::AdNetwork {
 public:
  void Initialize(const std::string& appId) override { initializedWith.push_back(appId); }
  std::unique_ptr<ads::BannerView> CreateBanner(const std::string& unitId, ads::AdSize size,
                                                ads::AdPosition position) override {
    bannerSize = size;
    bannerPosition = position;
    return Make<ScriptedBanner>(unitId, banners, banner);
  }
  std::unique_ptr<ads::InterstitialAd> CreateInterstitial(const std::string& unitId) override {
    return Make<ScriptedInterstitial>(unitId, interstitials, interstitial);
  }
  std::unique_ptr<ads::RewardedAd> CreateRewarded(const std::string& unitId) override {
    return Make<ScriptedRewarded>(unitId, rewardeds, rewarded);
  }
  void SetPauseAppDuringFullScreenAds(bool pause) override { pauseDuringFullScreen = pause; }

  std::vector<std::string> initializedWith;
  ads::AdSize bannerSize;
  ads::AdPosition bannerPosition = ads::AdPosition::Bottom;
  bool pauseDuringFullScreen = false;
  bool failEveryLoad = false;
  // Every ad made, oldest first; the records outlive the ads.
  std::vector<std::shared_ptr<AdRecord>> banners, interstitials, rewardeds;
  // The newest ad of each kind, valid while its record is not deleted.
  ScriptedBanner* banner = nullptr;
  ScriptedInterstitial* interstitial = nullptr;
  ScriptedRewarded* rewarded = nullptr;

 private:
  template <class Ad, class Newest>
  std::unique_ptr<Ad> Make(const std::string& unitId, std::vector<std::shared_ptr<AdRecord>>& made,
                           Newest*& newest) {
    auto record = std::make_shared<AdRecord>();
    record->unitId = unitId;
    record->failEveryLoad = failEveryLoad;
    made.push_back(record);
    auto ad = std::make_unique<Ad>(record);
    newest = ad.get();
    return ad;
  }
};

}  // namespace TeamplateGame::test
