/*
 * Serves the program's own creatives as ads. The network and its ads hold one Shared record, so
 * settings, rotation and the pause flag stay valid for an ad that outlives the network. A load
 * chooses and prepares a creative at once, then posts the outcome to the main thread. HouseAd does
 * this and owns the view; the banner and the full-screen classes wrap it and turn the view's
 * callbacks into events. A full-screen ad must be loaded before Show, whereas a banner may be
 * shown first and appears once loaded.
 */
#include "platform/ads/HouseAdNetwork.h"

#include <map>
#include <optional>

#include "platform/ads/HouseAdView.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/core/Object.h"
#include "platform/render/Texture.h"
#include "platform/storage/Storage.h"

namespace platform::ads {

struct HouseAdNetwork::Shared {
  // A pending load keeps a pointer into creatives, so the vector must not change once ads exist.
  HouseAdSettings settings;
  std::map<std::string, std::size_t> next;  // per unit: the creative its next load tries
  bool pauseDuringFullScreen = false;

  // The unit's next creative of this kind, round the list; null when it has none.
  const HouseCreative* Next(const std::string& unit, AdKind kind) {
    std::vector<const HouseCreative*> served;
    for (const HouseCreative& creative : settings.creatives)
      if (creative.unit == unit && creative.kind == kind) served.push_back(&creative);
    if (served.empty()) return nullptr;
    // A new unit starts at 0; with three creatives the loads get 0, 1, 2 and then 0 again. The
    // position is shared by all kinds of one unit, whose lists can differ in length, so it is also
    // reduced when read.
    std::size_t& index = next[unit];
    const HouseCreative* creative = served[index % served.size()];
    index = (index + 1) % served.size();
    return creative;
  }

  // The creative's picture, or why it cannot show.
  Result<std::shared_ptr<Texture>> Prepare(const HouseCreative& creative) const {
    // All three keys are required for each kind, even for a banner, which draws no button label.
    for (const std::string* key : {&creative.titleKey, &creative.bodyKey, &creative.buttonKey}) {
      if (settings.hasText && !settings.hasText(*key))
        return Fail("house ad \"" + creative.id + "\": no text for \"" + *key + "\"");
    }
    const auto bytes = Storage::ReadFile(settings.contentFolder / creative.picture);
    if (!bytes) return Fail("house ad \"" + creative.id + "\": cannot read " + creative.picture);
    Result<std::shared_ptr<Texture>> picture = Texture::Decode(*bytes, true);
    if (!picture) return Fail("house ad \"" + creative.id + "\": " + creative.picture + " is not a picture");
    return picture;
  }
};

namespace {

using Shared = HouseAdNetwork::Shared;

// What every house ad does the same way: load a creative and report on a later frame, own its
// view, and go quiet once destroyed.
class HouseAd {
 public:
  HouseAd(std::shared_ptr<Shared> shared, std::string unit, AdKind kind)
      : shared_(std::move(shared)), unit_(std::move(unit)), kind_(kind) {}
  // alive_ goes with the object, so a report still in the queue finds its weak pointer expired and
  // does nothing.
  ~HouseAd() { DestroyView(); }

  // Picks the next creative now; `loaded` or `failed` runs on a later frame unless destroyed.
  template <class Loaded, class Failed>
  void Load(Loaded loaded, Failed failed) {
    // The old ad is dropped before the new one is known, so Loaded() is false until the report
    // arrives and stays false if the load fails.
    DestroyView();
    creative_.reset();
    const HouseCreative* creative = shared_->Next(unit_, kind_);
    Result<std::shared_ptr<Texture>> picture =
        creative != nullptr ? shared_->Prepare(*creative) : Fail("no house ad for unit \"" + unit_ + "\"");
    // The posted job captures this, which may be gone by the time it runs; the weak pointer is how
    // it finds out before touching any member.
    std::weak_ptr<bool> alive = alive_;
    MainThread::Post([this, alive, creative, picture = std::move(picture), loaded, failed]() mutable {
      if (alive.expired()) return;
      if (!picture) {
        failed(picture.Error());
        return;
      }
      // creative cannot be null here, as a null one comes with a failed picture. Both members are
      // set before loaded() runs, because the banner builds its view inside that callback.
      creative_ = *creative;
      picture_ = *picture;
      loaded();
    });
  }

  bool Loaded() const { return creative_.has_value(); }
  // Call only while Loaded() is true; the optional is read without a test.
  const HouseCreative& Creative() const { return *creative_; }

  // The view of the loaded creative, built on first use.
  HouseAdView* View(AdSize size = {}, AdPosition position = AdPosition::Top) {
    // Size and position count only on the call that builds the view; later calls return the same
    // one. Without a loaded creative the result is null.
    if (!view_ && creative_) {
      HouseAdView* view = HouseAdView::Build(*creative_, picture_, shared_->settings, size, position);
      // Copied at build time, so changing the pause setting later does not reach a view that
      // exists already.
      view->holdTime = shared_->pauseDuringFullScreen;
      view_ = view;
    }
    return view_.Get();
  }
  void DestroyView() {
    if (HouseAdView* view = view_.Get()) platform::Destroy(&view->gameObject());
    view_ = nullptr;
  }
  void Act() {
    if (creative_ && shared_->settings.onAction) shared_->settings.onAction(*creative_);
  }
  // With alive_ empty, a waiting report is dropped, and a Load made after this stays silent too,
  // since its weak pointer is expired from the start.
  void Kill() {
    alive_.reset();
    DestroyView();
    creative_.reset();
  }

 private:
  std::shared_ptr<Shared> shared_;
  std::string unit_;
  AdKind kind_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::optional<HouseCreative> creative_;
  std::shared_ptr<Texture> picture_;
  Ref<HouseAdView> view_;
};

class HouseBanner final : public BannerView {
 public:
  HouseBanner(std::shared_ptr<Shared> shared, const std::string& unit, AdSize size, AdPosition position)
      : ad_(std::move(shared), unit, AdKind::Banner), size_(size), position_(position) {}

  void LoadAd(const AdRequest&) override {
    ad_.Load(
        [this] {
          // Comes before the event, so a banner already asked for is active when listeners hear of
          // the load.
          Wire();
          OnAdLoaded.Invoke();
        },
        [this](const std::string& message) { OnAdFailedToLoad.Invoke(message); });
  }
  void Show() override {
    // Remembered even when nothing is loaded; the load callback runs Wire again and applies it.
    wanted_ = true;
    Wire();
  }
  void Hide() override {
    wanted_ = false;
    Wire();
  }
  void Destroy() override { ad_.Kill(); }
  bool IsShowing() const override {
    // View can build the view on demand, hence the cast. A new view starts inactive, so asking
    // never puts a banner on screen.
    HouseAdView* view = const_cast<HouseAd&>(ad_).View(size_, position_);
    return view != nullptr && view->gameObject().ActiveSelf();
  }

 private:
  // Puts the view in the state asked for, once a creative has loaded.
  void Wire() {
    HouseAdView* view = ad_.View(size_, position_);
    if (view == nullptr) return;
    // Each view starts without a handler, so it is attached once per view, however often Show and
    // Hide run.
    if (!view->onTap) {
      view->onTap = [this] {
        OnAdOpening.Invoke();
        if (!ad_.Creative().link.empty()) OnAdLeavingApplication.Invoke();
        ad_.Act();
      };
    }
    view->gameObject().SetActive(wanted_);
  }

  HouseAd ad_;
  AdSize size_;
  AdPosition position_;
  bool wanted_ = false;
};

// Interstitials and rewarded ads: a full-screen view shown once per load.
template <class Base>
class FullScreen : public Base {
 public:
  FullScreen(std::shared_ptr<Shared> shared, const std::string& unit, AdKind kind)
      : ad_(std::move(shared), unit, kind) {}

  void LoadAd(const AdRequest&) override {
    ad_.Load([this] { this->OnAdLoaded.Invoke(); },
             [this](const std::string& message) { this->OnAdFailedToLoad.Invoke(message); });
  }
  bool IsLoaded() const override { return ad_.Loaded() && !shown_; }
  void Destroy() override { ad_.Kill(); }

 protected:
  // Shows the view; false when nothing is loaded or it was shown already.
  bool Open() {
    if (!IsLoaded()) return false;
    HouseAdView* view = ad_.View();
    // Set before the view wakes, so a Show called from an OnAdOpening listener is refused.
    shown_ = true;
    view->onClosed = [this] {
      // The view is let go before the event, so view_ is already empty when listeners run.
      ad_.DestroyView();
      this->OnAdClosed.Invoke();
    };
    view->onTap = [this] { Tapped(); };
    // The callbacks are all attached while the view is inactive; activating it starts its clock,
    // and from then on it may call them.
    Extend(*view);
    view->gameObject().SetActive(true);
    this->OnAdOpening.Invoke();
    return true;
  }
  // Hooks for the derived ads: Extend adds callbacks before the view is activated, and Tapped
  // decides what a tap does.
  virtual void Extend(HouseAdView&) {}
  virtual void Tapped() { ad_.Act(); }

  HouseAd ad_;
  bool shown_ = false;
};

class HouseInterstitial final : public FullScreen<InterstitialAd> {
 public:
  HouseInterstitial(std::shared_ptr<Shared> shared, const std::string& unit)
      : FullScreen(std::move(shared), unit, AdKind::Interstitial) {}
  void Show() override { Open(); }

 private:
  // RewardedAd has no OnAdLeavingApplication, so this event cannot be raised from the shared base.
  void Tapped() override {
    if (!ad_.Creative().link.empty()) OnAdLeavingApplication.Invoke();
    ad_.Act();
  }
};

class HouseRewarded final : public FullScreen<RewardedAd> {
 public:
  HouseRewarded(std::shared_ptr<Shared> shared, const std::string& unit)
      : FullScreen(std::move(shared), unit, AdKind::Rewarded) {}
  void Show() override {
    // shown_ is read only after Open has refused, so true means an earlier showing.
    if (!Open()) OnAdFailedToShow.Invoke(shown_ ? "this ad was shown already" : "no ad is loaded");
  }

 private:
  void Extend(HouseAdView& view) override {
    view.onEarned = [this] {
      const HouseCreative& creative = ad_.Creative();
      OnUserEarnedReward.Invoke(Reward{creative.rewardAmount, creative.rewardType});
    };
  }
};

}  // namespace

HouseAdNetwork::HouseAdNetwork(HouseAdSettings settings) : shared_(std::make_shared<Shared>()) {
  shared_->settings = std::move(settings);
}

HouseAdNetwork::~HouseAdNetwork() = default;

// Nothing has to be started; appId is used for the log line alone.
void HouseAdNetwork::Initialize(const std::string& appId) {
  Log::Info("House ads for {}: {} creatives", appId, shared_->settings.creatives.size());
}

std::unique_ptr<BannerView> HouseAdNetwork::CreateBanner(const std::string& unitId, AdSize size,
                                                         AdPosition position) {
  return std::make_unique<HouseBanner>(shared_, unitId, size, position);
}

std::unique_ptr<InterstitialAd> HouseAdNetwork::CreateInterstitial(const std::string& unitId) {
  return std::make_unique<HouseInterstitial>(shared_, unitId);
}

std::unique_ptr<RewardedAd> HouseAdNetwork::CreateRewarded(const std::string& unitId) {
  return std::make_unique<HouseRewarded>(shared_, unitId);
}

void HouseAdNetwork::SetPauseAppDuringFullScreenAds(bool pause) { shared_->pauseDuringFullScreen = pause; }

// Either failure ends in an empty list, so the game carries on and each load reports that its unit
// has no house ad.
std::vector<HouseCreative> HouseAdNetwork::LoadCreatives(const std::filesystem::path& file) {
  const auto text = Storage::ReadFile(file);
  if (!text) {
    Log::Error("{}: cannot read the house ads ({}); no house ad will show", file.string(), text.Error());
    return {};
  }
  Result<std::vector<HouseCreative>> creatives = ParseHouseCreatives(*text);
  if (!creatives) {
    Log::Error("{}: {}; no house ad will show", file.string(), creatives.Error());
    return {};
  }
  return std::move(*creatives);
}

}  // namespace platform::ads
