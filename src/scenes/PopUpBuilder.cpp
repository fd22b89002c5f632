/*
 * Nests a dialog with a message and two buttons in a holder stretched over the parent. The buttons
 * and the page link go to a panel component on the dialog's outer frame, and that frame is entered
 * in the list of the manager on the holder. The caller receives the manager.
 */
#include "scenes/PopUpBuilder.h"

#include "foundation/PopUpManager.h"
#include "foundation/PopUpPanel.h"
#include "localization/TextTranslator.h"
#include "platform/ui/UiFactory.h"
#include "scenes/DialogLayout.h"
#include "scenes/SceneButton.h"
#include "services/links/GameLinks.h"

namespace TeamplateGame {
namespace {

using namespace platform::ui;

// A label that shows, and follows, the meaning of its object's name.
void Translate(Text& label, const char* key) {
  // The object's name is the translation key, so it is set before the translator that reads it is
  // added.
  label.gameObject().Name(key);
  label.gameObject().AddComponent<TextTranslator>();
}

}  // namespace

PopUpManager* BuildPopUp(platform::GameObject& parent) {
  platform::GameObject* holder = UiFactory::CreateObject(parent, "PopUpManager");
  holder->GetComponent<RectTransform>()->Stretch();
  platform::GameObject& box = BuildDialogFrame(*holder, "FollowUsPopUp");
  Translate(*BuildDialogMessage(box), "FollowUs_Message");
  platform::GameObject& row = BuildDialogButtonRow(box);
  Button* later =
      CreateSceneButton(row, "LaterButton", {.labelKey = "Later_Text", .style = ButtonStyle::Secondary});
  Button* like =
      CreateSceneButton(row, "LikeButton", {.labelKey = "Like_Text", .style = ButtonStyle::Primary});

  // BuildDialogFrame hands back the inner box; the panel component belongs on its parent, the same
  // object the manager's list holds below.
  platform::GameObject& popUp = box.transform().Parent()->gameObject();
  auto* panel = popUp.AddComponent<PopUpPanel>();
  panel->LikeButton = like;
  panel->LaterButton = later;
  panel->Link = GameLinks::Current().ourFaceBookPageWeb;

  auto* manager = holder->AddComponent<PopUpManager>();
  manager->panels.emplace_back(&popUp);
  return manager;
}

}  // namespace TeamplateGame
