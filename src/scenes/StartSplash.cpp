/*
 * Puts up the first picture of the app: a canvas with a background, the game's title, an accent
 * line and a loading bar. It waits for nothing and returns nothing, and it sets no time for the
 * splash to end.
 */
#include "scenes/StartSplash.h"

#include "platform/text/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTheme.h"
#include "scenes/LoadingBar.h"

namespace TeamplateGame {

using namespace platform;
using namespace platform::ui;

void BuildStartSplash() {
  // Requests the UI system before the first canvas is created; the result itself is not used.
  Service<UiSystem>();
  const UiTheme& theme = UiTheme::Current();

  Canvas* canvas = UiFactory::CreateCanvas("SplashCanvas");
  GameObject& root = canvas->gameObject();
  ui::Image* background = UiFactory::CreateObject(root, "Background")->AddComponent<ui::Image>();
  background->gameObject().GetComponent<RectTransform>()->Stretch();
  background->color = theme.background;
  background->raycastTarget = false;

  // The title is a fixed name with no translator, so it reads the same in every language.
  Text* title =
      UiFactory::CreateText(root, "Title", "Tidecross", theme.fontTitle * 3.0f, TextAnchor::MiddleCenter);
  title->font(&FontLibrary::Shared().Slot(FontSlot::Default, FontWeight::Bold));
  title->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {1400.0f, 180.0f}, {0.0f, -20.0f});
  ui::Image* accent = UiFactory::CreateObject(root, "Accent")->AddComponent<ui::Image>();
  // The title is 180 high around -20 and so ends 70 below the middle; the 8-high line around 90
  // starts at 86, leaving a gap of 16.
  accent->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {360.0f, 8.0f}, {0.0f, 90.0f});
  accent->color = theme.primary;
  accent->raycastTarget = false;
  BuildLoadingBar(root, false);
}

}  // namespace TeamplateGame
