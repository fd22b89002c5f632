/*
 * Builds a house ad from UI objects and runs it while it is on screen. Build makes a separate
 * canvas, switched off, and fills it as a banner strip or a full-screen card; the owner then
 * attaches its callbacks and activates it. From there a full-screen view counts real time in
 * Update, reports the reward when it is due, and lets Refresh bring the close button, countdown
 * and bar up to date. It can hold the game's time scale at 0 meanwhile and gives it back on
 * closing or disabling. A banner skips all of this.
 */
#include "platform/ads/HouseAdView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads/HouseAdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTheme.h"

namespace platform::ads {
namespace {

constexpr int kBannerOrder = 900;       // over the game's panels
constexpr int kFullScreenOrder = 1000;  // over everything, the banner included
// The standard 320x50 strip becomes 768x120.
constexpr float kBannerScale = 2.4f;    // reference units per banner unit on a 1920x1080 canvas
constexpr glm::vec2 kCardSize{1000.0f, 800.0f};
constexpr glm::vec4 kBackdrop{0.02f, 0.03f, 0.05f, 0.86f};
constexpr const char* kCloseKey = "Close_Text";
constexpr glm::vec4 kBadge{1.0f, 0.82f, 0.4f, 1.0f};

// Only for objects that have a RectTransform; the pointer is dereferenced without a test.
ui::RectTransform& RectOf(GameObject& object) { return *object.GetComponent<ui::RectTransform>(); }

ui::Text* Label(GameObject& parent, const std::string& name, const std::string& key, float size,
                ui::TextAnchor alignment, const HouseAdSettings& settings) {
  ui::Text* label = ui::UiFactory::CreateText(parent, name, key, size, alignment);
  if (settings.localize) settings.localize(*label, key);
  return label;
}

// The small "AD" tag every creative carries, so a player never takes it for the game's own UI.
void Badge(GameObject& parent, glm::vec2 anchor, glm::vec2 position) {
  ui::Image* badge = ui::UiFactory::CreateObject(parent, "AdBadge")->AddComponent<ui::Image>();
  badge->color = kBadge;
  badge->cornerRadius = 6.0f;
  // Off, so a tap on the badge reaches the button beneath it.
  badge->raycastTarget = false;
  RectOf(badge->gameObject()).Place(anchor, {56.0f, 30.0f}, position);
  ui::Text* text =
      ui::UiFactory::CreateText(badge->gameObject(), "Text", "AD", 20.0f, ui::TextAnchor::MiddleCenter);
  text->color = {0.1f, 0.1f, 0.1f, 1.0f};
  RectOf(text->gameObject()).Stretch();
}

// A button's label from a text key.
void Caption(ui::Button& button, const std::string& key, const HouseAdSettings& settings) {
  // The button's label is found by its child name; if there is none, the button simply keeps no
  // caption.
  Transform* label = button.gameObject().transform().Find("Text");
  ui::Text* caption = label != nullptr ? label->gameObject().GetComponent<ui::Text>() : nullptr;
  if (caption == nullptr) return;
  caption->text(key);
  if (settings.localize) settings.localize(*caption, key);
}

ui::Image* Picture(GameObject& parent, const std::shared_ptr<Texture>& picture) {
  ui::Image* image = ui::UiFactory::CreateObject(parent, "Picture")->AddComponent<ui::Image>();
  // The sprite holds a plain address, so the texture must outlive the image. The view's picture_
  // keeps it alive.
  image->sprite.texture = &picture->GetImage();
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

// The root every view hangs under: a canvas that survives scene loads and a safe-area rect.
GameObject& SafeRoot(const std::string& name, int order) {
  ui::Canvas* canvas = ui::UiFactory::CreateCanvas(name, order);
  SceneManager::DontDestroyOnLoad(&canvas->gameObject());
  GameObject* safe = ui::UiFactory::CreateObject(canvas->gameObject(), "SafeArea");
  RectOf(*safe).Stretch();
  RectOf(*safe).useSafeArea = true;
  return *safe;
}

void BuildBanner(HouseAdView& view, GameObject& safe, const HouseCreative& creative,
                 const std::shared_ptr<Texture>& picture, const HouseAdSettings& settings, AdSize size,
                 AdPosition position) {
  const glm::vec2 bannerSize{size.width * kBannerScale, size.height * kBannerScale};
  const bool top = position == AdPosition::Top;
  ui::Button* strip = ui::UiFactory::CreateButton(safe, "Banner", "", ui::ButtonStyle::Secondary);
  // Anchor and pivot name the same edge, 0 for the top and 1 for the bottom, so the strip sits
  // flush against it at offset 0.
  RectOf(strip->gameObject())
      .Place({0.5f, top ? 0.0f : 1.0f}, bannerSize, {0.0f, 0.0f}, {0.5f, top ? 0.0f : 1.0f});
  // onTap is looked up at the tap, because the owner sets it only after Build has returned.
  strip->onClick.Add(view, [&view] {
    if (view.onTap) view.onTap();
  });
  GameObject& body = strip->gameObject();
  // The strip has its own title and body labels, so the button's empty caption is switched off.
  if (Transform* text = body.transform().Find("Text")) text->gameObject().SetActive(false);
  ui::Image* image = Picture(body, picture);
  RectOf(image->gameObject())
      .Place({0.0f, 0.5f}, {bannerSize.y * 1.6f, bannerSize.y - 16.0f}, {8.0f, 0.0f}, {0.0f, 0.5f});
  // On a 768x120 strip the picture is 192 wide, from 8 to 200, so the text starts at 216. The
  // labels are then 768 - 216 - 80 = 472 wide, which leaves the right end to the badge.
  const float textLeft = bannerSize.y * 1.6f + 24.0f;
  ui::Text* title =
      Label(body, creative.titleKey, creative.titleKey, 32.0f, ui::TextAnchor::MiddleLeft, settings);
  RectOf(title->gameObject())
      .Place({0.0f, 0.0f}, {bannerSize.x - textLeft - 80.0f, 48.0f}, {textLeft, 10.0f}, {0.0f, 0.0f});
  ui::Text* text =
      Label(body, creative.bodyKey, creative.bodyKey, 22.0f, ui::TextAnchor::UpperLeft, settings);
  text->color = ui::UiTheme::Current().textMuted;
  RectOf(text->gameObject())
      .Place({0.0f, 0.0f}, {bannerSize.x - textLeft - 80.0f, 56.0f}, {textLeft, 58.0f}, {0.0f, 0.0f});
  Badge(body, {1.0f, 0.0f}, {-36.0f, 22.0f});
}

// The three Refs are the view's own members, passed in so that this function outside the class can
// fill them. progress stays empty unless the ad is rewarded.
void BuildFullScreen(HouseAdView& view, GameObject& safe, const HouseCreative& creative,
                     const std::shared_ptr<Texture>& picture, const HouseAdSettings& settings,
                     Ref<GameObject>& closeButton, Ref<ui::Text>& countdown, Ref<ui::Image>& progress) {
  const ui::UiTheme& theme = ui::UiTheme::Current();
  // The backdrop covers the whole screen (notch included) and takes every touch.
  GameObject& canvas = safe.transform().Parent()->gameObject();
  ui::Image* backdrop = ui::UiFactory::CreateObject(canvas, "Backdrop")->AddComponent<ui::Image>();
  backdrop->color = kBackdrop;
  RectOf(backdrop->gameObject()).Stretch();
  // Created after the safe area, so it is moved to the front of the child list to lie behind the
  // card.
  backdrop->gameObject().transform().SetSiblingIndex(0);

  ui::Image* card = ui::UiFactory::CreatePanel(safe, "Card");
  RectOf(card->gameObject()).Place({0.5f, 0.5f}, kCardSize);
  GameObject& body = card->gameObject();
  // Distances from the card's top: picture 24 to 444, progress bar 448 to 456, title 460 to 524,
  // body 530 to 630. Changing one height means moving what follows.
  ui::Image* image = Picture(body, picture);
  RectOf(image->gameObject()).Place({0.5f, 0.0f}, {kCardSize.x - 48.0f, 420.0f}, {0.0f, 24.0f}, {0.5f, 0.0f});
  ui::Text* title = Label(body, creative.titleKey, creative.titleKey, theme.fontTitle,
                          ui::TextAnchor::MiddleCenter, settings);
  RectOf(title->gameObject()).Place({0.5f, 0.0f}, {kCardSize.x - 80.0f, 64.0f}, {0.0f, 460.0f}, {0.5f, 0.0f});
  ui::Text* text =
      Label(body, creative.bodyKey, creative.bodyKey, theme.fontBody, ui::TextAnchor::UpperCenter, settings);
  text->color = theme.textMuted;
  RectOf(text->gameObject())
      .Place({0.5f, 0.0f}, {kCardSize.x - 120.0f, 100.0f}, {0.0f, 530.0f}, {0.5f, 0.0f});
  ui::Button* open = ui::UiFactory::CreateButton(body, "OpenButton", "", ui::ButtonStyle::Primary);
  RectOf(open->gameObject()).Place({0.5f, 1.0f}, {420.0f, theme.controlHeight}, {0.0f, -40.0f}, {0.5f, 1.0f});
  Caption(*open, creative.buttonKey, settings);
  open->onClick.Add(view, [&view] {
    if (view.onTap) view.onTap();
  });
  Badge(body, {0.0f, 0.0f}, {52.0f, 40.0f});

  ui::Button* close = ui::UiFactory::CreateButton(body, "CloseButton", "", ui::ButtonStyle::Secondary);
  RectOf(close->gameObject()).Place({1.0f, 0.0f}, {200.0f, 56.0f}, {-24.0f, 24.0f}, {1.0f, 0.0f});
  Caption(*close, kCloseKey, settings);
  close->onClick.Add(view, [&view] { view.Close(); });
  // Hidden at first; Refresh turns it on when Closable() allows.
  close->gameObject().SetActive(false);
  closeButton = &close->gameObject();

  ui::Text* count = ui::UiFactory::CreateText(body, "Countdown", "", 30.0f, ui::TextAnchor::MiddleCenter);
  // A rewarded ad's countdown stays under the close button until the reward is earned.
  const float countdownY = creative.kind == AdKind::Rewarded ? 88.0f : 24.0f;
  // The close button spans 24 to 80, so 88 clears it. Other ads reuse its place at 24, since
  // Refresh shows either the button or the countdown.
  RectOf(count->gameObject()).Place({1.0f, 0.0f}, {200.0f, 56.0f}, {-24.0f, countdownY}, {1.0f, 0.0f});
  countdown = count;
  if (creative.kind == AdKind::Rewarded) {
    ui::Image* bar = ui::UiFactory::CreateObject(body, "Progress")->AddComponent<ui::Image>();
    bar->color = theme.primary;
    bar->type = ui::ImageType::Filled;
    bar->fillAmount = 0.0f;
    bar->raycastTarget = false;
    RectOf(bar->gameObject()).Place({0.5f, 0.0f}, {kCardSize.x - 48.0f, 8.0f}, {0.0f, 448.0f}, {0.5f, 0.0f});
    progress = bar;
  }
}

}  // namespace

HouseAdView* HouseAdView::Build(const HouseCreative& creative, std::shared_ptr<Texture> picture,
                                const HouseAdSettings& settings, AdSize bannerSize, AdPosition position) {
  const bool banner = creative.kind == AdKind::Banner;
  GameObject& safe = SafeRoot("HouseAd_" + creative.id, banner ? kBannerOrder : kFullScreenOrder);
  GameObject& root = safe.transform().Parent()->gameObject();
  root.SetActive(false);  // nothing wakes until the ad is shown
  // The view sits on the canvas object, so switching that one object shows or hides the whole ad,
  // backdrop included.
  auto* view = root.AddComponent<HouseAdView>();
  // Set before anything is activated, as OnEnable already depends on kind.
  view->kind = creative.kind;
  view->closeDelay = settings.closeDelay;
  view->rewardedDuration = settings.rewardedDuration;
  view->picture_ = picture;
  if (banner) {
    BuildBanner(*view, safe, creative, picture, settings, bannerSize, position);
  } else {
    BuildFullScreen(*view, safe, creative, picture, settings, view->closeButton_, view->countdown_,
                    view->progress_);
  }
  return view;
}

// Each activation starts the clock and the reward afresh. A banner needs no clock, time hold or
// back key, so it leaves early.
void HouseAdView::OnEnable() {
  elapsed_ = 0.0f;
  earned_ = false;
  if (kind == AdKind::Banner) return;
  // Saving the scale twice would record the 0 set here, and the game would stay frozen after the
  // ad; holding_ prevents that.
  if (holdTime && !holding_) {
    heldScale_ = Time::TimeScale();
    holding_ = true;
    Time::TimeScale(0.0f);
  }
  backHandler_ = Service<ui::UiSystem>().Events().PushBackHandler(*this, [this] {
    Close();
    return true;  // the game beneath never sees the back key while the ad is up
  });
  // Without this the empty countdown text from the build would stand until the first Update.
  Refresh();
}

void HouseAdView::OnDisable() {
  if (backHandler_ != 0) {
    // Looked up with a null test, so disabling the view also works when the UI system is no longer
    // there.
    if (auto* ui = FindService<ui::UiSystem>()) ui->Events().RemoveBackHandler(backHandler_);
    backHandler_ = 0;
  }
  // Covers a view that is switched off without Close; after a Close nothing is held and this does
  // nothing.
  ReleaseTime();
}

void HouseAdView::Update() {
  if (kind == AdKind::Banner) return;
  // Scaled time would stand still while the ad holds the scale at 0, and neither the reward nor
  // the close button would come.
  elapsed_ += Time::UnscaledDeltaTime();
  // Repeated each frame in case other code has changed the scale; heldScale_ still has the value
  // from before the ad.
  if (holding_) Time::TimeScale(0.0f);
  if (kind == AdKind::Rewarded && !earned_ && elapsed_ >= rewardedDuration) {
    // Set before the callback, so one showing earns at most one reward.
    earned_ = true;
    if (onEarned) onEarned();
  }
  Refresh();
}

bool HouseAdView::Close() {
  if (!Closable()) return false;
  // Done before onClosed, because the owner's handler destroys the view and its listeners should
  // find the game's own time scale restored.
  ReleaseTime();
  if (onClosed) onClosed();
  return true;
}

void HouseAdView::Refresh() {
  if (GameObject* close = closeButton_.Get()) close->SetActive(Closable());
  // An unearned rewarded ad counts down to its reward, any other ad to the moment it can be
  // closed.
  const float remaining = kind == AdKind::Rewarded && !earned_ ? rewardedDuration - elapsed_
                          : Closable()                         ? 0.0f
                                                               : closeDelay - elapsed_;
  if (ui::Text* countdown = countdown_.Get()) {
    countdown->gameObject().SetActive(kind == AdKind::Rewarded ? !earned_ : !Closable());
    // Rounded up, so 6.8 seconds left reads 7 and 0 appears only when the wait is over. The max
    // stops a late frame from showing a negative number.
    countdown->text(std::to_string(static_cast<int>(std::ceil(std::max(remaining, 0.0f)))));
  }
  if (ui::Image* progress = progress_.Get())
    progress->fillAmount = std::min(elapsed_ / rewardedDuration, 1.0f);
}

// Both Close and OnDisable come here. Clearing holding_ makes the second call do nothing, so it
// cannot overwrite a scale the game has set since.
void HouseAdView::ReleaseTime() {
  if (!holding_) return;
  holding_ = false;
  Time::TimeScale(heldScale_);
}

}  // namespace platform::ads
