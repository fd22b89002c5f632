// The on-screen part of a house ad: a banner strip, or a full-screen interstitial or rewarded
// ad with its close button (after closeDelay) and, for a rewarded ad, its countdown. While a
// full-screen ad with holdTime shows, the time scale stays 0; closing sets it back to what it
// was. The back key closes a full-screen ad once its close button shows and never reaches the
// game beneath while the ad is up.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseCreative.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"

namespace platform {
class GameObject;
}

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace platform::ads {

struct HouseAdSettings;

class HouseAdView : public Component {
 public:
  TIDECROSS_CLONEABLE(HouseAdView)

  // Builds the view of a creative on a canvas of its own; banners start hidden.
  static HouseAdView* Build(const HouseCreative& creative, std::shared_ptr<Texture> picture,
                            const HouseAdSettings& settings, AdSize bannerSize, AdPosition position);

  AdKind kind = AdKind::Interstitial;
  float closeDelay = 3.0f;
  float rewardedDuration = 10.0f;
  bool holdTime = false;           // full-screen: time scale 0 while shown
  std::function<void()> onTap;     // the creative's button
  std::function<void()> onClosed;  // after the close (the owner destroys the view)
  std::function<void()> onEarned;  // a rewarded ad ran to its end

  float Elapsed() const { return elapsed_; }
  bool Closable() const { return kind != AdKind::Banner && elapsed_ >= closeDelay; }
  bool Earned() const { return earned_; }
  // Closes a full-screen ad once closable; false (nothing happens) before.
  bool Close();

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Refresh();
  void ReleaseTime();

  std::shared_ptr<Texture> picture_;  // the sprite's pixels live here
  Ref<GameObject> closeButton_;
  Ref<ui::Text> countdown_;
  Ref<ui::Image> progress_;
  float elapsed_ = 0.0f;
  bool earned_ = false;
  bool holding_ = false;
  float heldScale_ = 1.0f;
  int backHandler_ = 0;
};

}  // namespace platform::ads
