/*
 * Fills the screen shown between two scenes, from back to front in three steps with a frame given
 * up between them. The scene name held by ScenesManager picks the picture: a map card if that name
 * has one, otherwise the app icon. The tip follows, and the loading bar comes last. The manager
 * must already hold the coming scene's name when this runs.
 */
#include "scenes/IntermediateLoadingSceneBuilder.h"

#include "foundation/IntermediateLoadingScene.h"
#include "foundation/LoadingTip.h"
#include "foundation/ScenesManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTheme.h"
#include "scenes/LoadingBar.h"
#include "scenes/SceneSprites.h"

namespace TeamplateGame {

using namespace platform::ui;

platform::Routine BuildIntermediateLoadingScene(platform::Scene&) {
  platform::GameObject::Create("IntermediateLoadingScene")->AddComponent<IntermediateLoadingScene>();
  Canvas* canvas = UiFactory::CreateCanvas("LoadingCanvas");
  platform::GameObject& root = canvas->gameObject();
  Image* background = UiFactory::CreateObject(root, "Background")->AddComponent<Image>();
  background->gameObject().GetComponent<RectTransform>()->Stretch();
  background->color = UiTheme::Current().background;
  background->raycastTarget = false;

  const ScenesManager* scenes = ScenesManager::Instance();
  const std::string next = scenes ? scenes->CurrentScene() : std::string();
  const std::string map = MapCardOf(next);
  // An empty map name skips the sprite lookup, and a card that is not valid ends in the same else
  // branch, so a map without a picture still shows the app icon.
  if (Sprite card = map.empty() ? Sprite{} : MapSprite(map); card.Valid()) {
    Image* image = UiFactory::CreateObject(root, "MapCard")->AddComponent<Image>();
    image->sprite = card;
    image->preserveAspect = true;
    image->raycastTarget = false;
    image->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.42f}, {760.0f, 428.0f});
  } else {
    Image* icon = UiFactory::CreateObject(root, "AppIcon")->AddComponent<Image>();
    icon->sprite = AppIconSprite();
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    icon->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.42f}, {240.0f, 240.0f});
  }
  co_await platform::NextFrame{};

  Text* tip = UiFactory::CreateText(root, "Tip", "", 0.0f, TextAnchor::MiddleCenter);
  tip->gameObject().GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {1400.0f, 80.0f}, {0.0f, -250.0f});
  auto* tips = tip->gameObject().AddComponent<LoadingTip>();
  tips->tipKeys = {"Tip1_Message", "Tip2_Message", "Tip3_Message"};
  co_await platform::NextFrame{};
  // The bar drives the load, so the picture and tip are in place before it is added.
  BuildLoadingBar(root, true);
}

}  // namespace TeamplateGame
