/*
 * Builds the scene in two steps across a frame: first a canvas with a plain background and the
 * game's icon, then the language chooser on the same canvas. The background is created first, so
 * it is the first child and the rest follow it.
 */
#include "scenes/SelectLanguagesScene.h"

#include "localization/SelectLanguage.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTheme.h"
#include "scenes/LanguageChooser.h"
#include "scenes/SceneSprites.h"

namespace TeamplateGame {

using namespace platform::ui;

platform::Routine BuildSelectLanguagesScene(platform::Scene&) {
  Canvas* canvas = UiFactory::CreateCanvas("SelectLanguagesCanvas");
  platform::GameObject& root = canvas->gameObject();
  Image* background = UiFactory::CreateObject(root, "Background")->AddComponent<Image>();
  background->gameObject().GetComponent<RectTransform>()->Stretch();
  background->color = UiTheme::Current().background;
  // A purely decorative image, kept out of hit testing.
  background->raycastTarget = false;
  Image* icon = UiFactory::CreateObject(root, "AppIcon")->AddComponent<Image>();
  icon->sprite = AppIconSprite();
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  icon->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {160.0f, 160.0f}, {0.0f, 60.0f});
  // Suspends until the next frame, so the background and icon exist one frame before the chooser
  // is built.
  co_await platform::NextFrame{};
  // The false asks for the first-launch form of the chooser; the settings panel passes true.
  platform::GameObject& chooser = BuildLanguageChooser(root, false)->gameObject();
  // Moves the chooser down from the place its builder gave it, away from the icon at the top.
  chooser.GetComponent<RectTransform>()->anchoredPosition.y = 90.0f;
}

}  // namespace TeamplateGame
