#include "scenes/ScreenShotPanelBuilder.h"

#include "foundation/MainMenuPanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTheme.h"
#include "scenes/HomePanels.h"
#include "scenes/SceneButton.h"
#include "services/share/NativeAndroidTextShare.h"
#include "services/share/NativeScreenshotShare.h"
#include "services/share/ShareImageCanvas.h"
#include "services/share/SharePanel.h"

namespace TeamplateGame {
namespace {

using namespace platform::ui;

RectTransform& RectOf(platform::GameObject& object) { return *object.GetComponent<RectTransform>(); }

// The main menu's screenshot button opens this frame (the menu leaves it for the scene to bind).
void BindMainMenuButton(platform::GameObject& parent) {
  platform::Transform* main = parent.transform().Find("MainHomeScenePanel");
  MainMenuPanel* menu = main != nullptr ? main->gameObject().GetComponent<MainMenuPanel>() : nullptr;
  Button* button = menu != nullptr ? menu->shareScreenShotButton.Get() : nullptr;
  if (button != nullptr) button->onClick.Add(*menu, [menu] { menu->ScreenShotButtonClick(); });
}

}  // namespace

platform::GameObject* BuildScreenShotPanel(platform::GameObject& parent, const HomePanelRow& row) {
  const UiTheme& theme = UiTheme::Current();
  platform::GameObject* frame = BuildPanelFrame(parent, row);
  auto* panel = frame->AddComponent<SharePanel>();

  platform::GameObject* buttons = UiFactory::CreateObject(*frame, "ShareButtons");
  RectOf(*buttons).Place({0.5f, 0.5f}, {3 * 360.0f + 2 * theme.spaceLarge, 120.0f});
  auto* rowLayout = buttons->AddComponent<HorizontalLayoutGroup>();
  rowLayout->spacing = theme.spaceLarge;
  const auto button = [&](const char* name, std::string_view key, std::string_view icon) {
    Button* created = CreateSceneButton(*buttons, name, {.labelKey = key, .icon = icon});
    RectOf(created->gameObject()).sizeDelta = {360.0f, 120.0f};
    return created;
  };
  Button* picture = button("ShareImageButton", "Share_Text", "Screenshot");
  auto* imageShare = picture->gameObject().AddComponent<ShareImageCanvas>();
  imageShare->buttonShare = picture;
  picture->onClick.Add(*imageShare, [imageShare] { imageShare->ButtonShare(); });
  imageShare->onShared.Add(*panel,
                           [panel](const platform::ShareResult& result) { panel->ShowToast(result); });

  Button* challenge = button("ChallengeShareButton", "Challenge_Text", "Photo");
  challenge->gameObject().AddComponent<NativeScreenshotShare>()->shareButton = challenge;
  Button* text = button("TextShareButton", "Share_Text", "ShareLink");
  text->gameObject().AddComponent<NativeAndroidTextShare>()->shareButton = text;

  Image* toast = UiFactory::CreatePanel(*frame, "SavedPictureToast");
  RectOf(toast->gameObject()).Place({0.5f, 1.0f}, {1200.0f, 130.0f}, {0.0f, -48.0f}, {0.5f, 1.0f});
  toast->raycastTarget = false;
  Text* message = UiFactory::CreateText(toast->gameObject(), "SavedPicture_Message", "", theme.fontBody,
                                        TextAnchor::MiddleCenter);
  RectOf(message->gameObject()).Place({0.5f, 0.0f}, {1140.0f, 48.0f}, {0.0f, 14.0f}, {0.5f, 0.0f});
  Text* path = UiFactory::CreateText(toast->gameObject(), "SavedPicturePath", "", theme.fontCaption,
                                     TextAnchor::MiddleCenter);
  path->color = theme.textMuted;
  RectOf(path->gameObject()).Place({0.5f, 0.0f}, {1140.0f, 40.0f}, {0.0f, 72.0f}, {0.5f, 0.0f});
  toast->gameObject().SetActive(false);
  panel->toast = &toast->gameObject();
  panel->toastMessage = message;
  panel->toastPath = path;

  BindMainMenuButton(parent);
  return frame;
}

}  // namespace TeamplateGame
