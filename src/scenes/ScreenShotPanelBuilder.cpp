/*
 * Builds the share frame and wires its buttons to their share components, then extends the main
 * menu with what belongs to it. A press on the picture button runs the image share, whose result
 * comes back to the panel as a toast. The last two steps look up the main menu under the same
 * parent, so that menu has to be built before this frame. If it is not there, its buttons are left
 * out and the rest is still made.
 */
#include "scenes/ScreenShotPanelBuilder.h"

#include "foundation/MainMenuPanel.h"
#include "foundation/UiHomeSceneController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTheme.h"
#include "scenes/HomePanels.h"
#include "scenes/SceneButton.h"
#include "services/notify/MessageNotfication.h"
#include "services/notify/NotficationGameManager.h"
#include "services/rewards/DailyReward.h"
#include "services/rewards/DailyRewardPanel.h"
#include "services/share/NativeAndroidTextShare.h"
#include "services/share/NativeScreenshotShare.h"
#include "services/share/ShareImageCanvas.h"
#include "services/share/SharePanel.h"

namespace TeamplateGame {
namespace {

using namespace platform::ui;

// Only for objects that have a RectTransform; there is no null check.
RectTransform& RectOf(platform::GameObject& object) { return *object.GetComponent<RectTransform>(); }

// The main menu's screenshot button opens this frame (the menu leaves it for the scene to bind).
void BindMainMenuButton(platform::GameObject& parent) {
  // Each step allows for the one before it finding nothing: without the panel, its component or
  // its button, no handler is added.
  platform::Transform* main = parent.transform().Find("MainHomeScenePanel");
  MainMenuPanel* menu = main != nullptr ? main->gameObject().GetComponent<MainMenuPanel>() : nullptr;
  Button* button = menu != nullptr ? menu->shareScreenShotButton.Get() : nullptr;
  if (button != nullptr) button->onClick.Add(*menu, [menu] { menu->ScreenShotButtonClick(); });
}

// The daily-reward panel, opened by a round button in the main menu's upper right corner; the
// notification manager that sends its reminders lives on past the home scene.
void BuildDailyRewardPanel(platform::GameObject& parent) {
  const UiTheme& theme = UiTheme::Current();
  // The row's last field is the builder function. It is null here because the frame is built by
  // this direct call and not through the table.
  platform::GameObject* frame = BuildPanelFrame(parent, {"DailyRewardPanel", "DailyReward_Text", nullptr});
  auto* panel = frame->AddComponent<DailyRewardPanel>();
  // The reward logic sits on the same object as the panel that shows it, so the two live and die
  // together.
  panel->reward = frame->AddComponent<DailyReward>();
  Image* card = UiFactory::CreatePanel(*frame, "Card");
  RectOf(card->gameObject()).Place({0.5f, 0.5f}, {760.0f, 460.0f});
  Text* day =
      UiFactory::CreateText(card->gameObject(), "Day", "", theme.fontHeading, TextAnchor::MiddleCenter);
  day->color = theme.textMuted;
  // Measured from the top of the 460-high card, the day covers 40 to 96 and the prize 110 to 250.
  // The buttons are placed from the bottom edge instead, ending 48 above it.
  RectOf(day->gameObject()).Place({0.5f, 0.0f}, {600.0f, 56.0f}, {0.0f, 40.0f}, {0.5f, 0.0f});
  Text* prize = UiFactory::CreateText(card->gameObject(), "Prize", "", 96.0f, TextAnchor::MiddleCenter);
  prize->color = theme.focus;
  RectOf(prize->gameObject()).Place({0.5f, 0.0f}, {600.0f, 140.0f}, {0.0f, 110.0f}, {0.5f, 0.0f});
  Button* claim = CreateSceneButton(card->gameObject(), "ClaimButton", {.labelKey = "Claim_Text"});
  // Two buttons 320 wide with centres at 170 and -170 leave 20 between them and 50 to each side of
  // the 760-wide card.
  RectOf(claim->gameObject())
      .Place({0.5f, 1.0f}, {320.0f, theme.controlHeight}, {170.0f, -48.0f}, {0.5f, 1.0f});
  Button* remind = CreateSceneButton(card->gameObject(), "RemindButton",
                                     {.labelKey = "Reminder_Text", .style = ButtonStyle::Secondary});
  RectOf(remind->gameObject())
      .Place({0.5f, 1.0f}, {320.0f, theme.controlHeight}, {-170.0f, -48.0f}, {0.5f, 1.0f});
  panel->prizeText = prize;
  panel->dayText = day;
  panel->claimButton = claim;
  panel->remindButton = remind;

  platform::Transform* main = parent.transform().Find("MainHomeScenePanel");
  // Only the opening button depends on the main menu; the panel above and the notification object
  // below are made either way.
  if (main != nullptr) {
    // With no label key the caption is destroyed, leaving just the icon.
    Button* open = CreateSceneButton(main->gameObject(), "dailyRewardButton",
                                     {.icon = "Active", .style = ButtonStyle::Secondary});
    RectOf(open->gameObject()).Place({1.0f, 0.0f}, {96.0f, 96.0f}, {-48.0f, 48.0f}, {1.0f, 0.0f});
    // Half of the 96-unit side, which rounds the square into a circle.
    open->gameObject().GetComponent<Image>()->cornerRadius = 48.0f;
    open->onClick.Add(*frame, [frame, main = &main->gameObject()] {
      // The controller is looked up at each press and not captured, so a press while there is none
      // does nothing.
      if (UiHomeSceneController* stack = UiHomeSceneController::Instance())
        stack->OpenClosePanel(frame, main);
    });
  }
  // Both notification components share one object that is not placed under the home canvas.
  platform::GameObject* notifications = platform::GameObject::Create("NotficationGameManager");
  notifications->AddComponent<NotficationGameManager>();
  notifications->AddComponent<MessageNotfication>();
}

}  // namespace

platform::GameObject* BuildScreenShotPanel(platform::GameObject& parent, const HomePanelRow& row) {
  const UiTheme& theme = UiTheme::Current();
  platform::GameObject* frame = BuildPanelFrame(parent, row);
  auto* panel = frame->AddComponent<SharePanel>();

  platform::GameObject* buttons = UiFactory::CreateObject(*frame, "ShareButtons");
  // The width is exactly three buttons and the two gaps between them, so it must change together
  // with the button size and the number of buttons.
  RectOf(*buttons).Place({0.5f, 0.5f}, {3 * 360.0f + 2 * theme.spaceLarge, 120.0f});
  auto* rowLayout = buttons->AddComponent<HorizontalLayoutGroup>();
  rowLayout->spacing = theme.spaceLarge;
  // Captures the local buttons pointer by reference, so it may be used only within this function.
  const auto button = [&](const char* name, std::string_view key, std::string_view icon) {
    Button* created = CreateSceneButton(*buttons, name, {.labelKey = key, .icon = icon});
    RectOf(created->gameObject()).sizeDelta = {360.0f, 120.0f};
    return created;
  };
  Button* picture = button("ShareImageButton", "Share_Text", "Screenshot");
  auto* imageShare = picture->gameObject().AddComponent<ShareImageCanvas>();
  imageShare->buttonShare = picture;
  // The press starts the share, and onShared then brings the result to the panel's toast. The
  // other two buttons get no handler here; their components are only given the button.
  picture->onClick.Add(*imageShare, [imageShare] { imageShare->ButtonShare(); });
  imageShare->onShared.Add(*panel,
                           [panel](const platform::ShareResult& result) { panel->ShowToast(result); });

  Button* challenge = button("ChallengeShareButton", "Challenge_Text", "Photo");
  challenge->gameObject().AddComponent<NativeScreenshotShare>()->shareButton = challenge;
  Button* text = button("TextShareButton", "Share_Text", "ShareLink");
  text->gameObject().AddComponent<NativeAndroidTextShare>()->shareButton = text;

  Image* toast = UiFactory::CreatePanel(*frame, "SavedPictureToast");
  // The toast sits 48 above the frame's bottom edge. Inside its 130 units of height the message
  // covers 14 to 62 and the path 72 to 112.
  RectOf(toast->gameObject()).Place({0.5f, 1.0f}, {1200.0f, 130.0f}, {0.0f, -48.0f}, {0.5f, 1.0f});
  // The toast's background does not catch presses meant for what lies under it.
  toast->raycastTarget = false;
  Text* message = UiFactory::CreateText(toast->gameObject(), "SavedPicture_Message", "", theme.fontBody,
                                        TextAnchor::MiddleCenter);
  RectOf(message->gameObject()).Place({0.5f, 0.0f}, {1140.0f, 48.0f}, {0.0f, 14.0f}, {0.5f, 0.0f});
  Text* path = UiFactory::CreateText(toast->gameObject(), "SavedPicturePath", "", theme.fontCaption,
                                     TextAnchor::MiddleCenter);
  path->color = theme.textMuted;
  RectOf(path->gameObject()).Place({0.5f, 0.0f}, {1140.0f, 40.0f}, {0.0f, 72.0f}, {0.5f, 0.0f});
  // Hidden once its children are in place; the panel keeps pointers to the toast and both texts so
  // that it can fill and show them later.
  toast->gameObject().SetActive(false);
  panel->toast = &toast->gameObject();
  panel->toastMessage = message;
  panel->toastPath = path;

  // Must follow the building of the main menu, as must the next call.
  BindMainMenuButton(parent);
  BuildDailyRewardPanel(parent);
  return frame;
}

}  // namespace TeamplateGame
