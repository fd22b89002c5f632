#include "scenes/PopUpBuilder.h"

#include "foundation/PopUpManager.h"
#include "foundation/PopUpPanel.h"
#include "localization/TextTranslator.h"
#include "platform/ui/UiFactory.h"
#include "scenes/DialogLayout.h"

namespace TeamplateGame {
namespace {

using namespace platform::ui;

// A label that shows, and follows, the meaning of its object's name.
void Translate(Text& label, const char* key) {
  label.gameObject().Name(key);
  label.gameObject().AddComponent<TextTranslator>();
}

Button* AnswerButton(platform::GameObject& row, const char* name, const char* key, ButtonStyle style) {
  Button* button = UiFactory::CreateButton(row, name, key, style);
  Translate(*button->gameObject().GetComponentInChildren<Text>(true), key);
  return button;
}

}  // namespace

PopUpManager* BuildPopUp(platform::GameObject& parent) {
  platform::GameObject* holder = UiFactory::CreateObject(parent, "PopUpManager");
  holder->GetComponent<RectTransform>()->Stretch();
  platform::GameObject& box = BuildDialogFrame(*holder, "FollowUsPopUp");
  Translate(*BuildDialogMessage(box), "FollowUs_Message");
  platform::GameObject& row = BuildDialogButtonRow(box);
  Button* later = AnswerButton(row, "LaterButton", "Later_Text", ButtonStyle::Secondary);
  Button* like = AnswerButton(row, "LikeButton", "Like_Text", ButtonStyle::Primary);

  platform::GameObject& popUp = box.transform().Parent()->gameObject();
  auto* panel = popUp.AddComponent<PopUpPanel>();
  panel->LikeButton = like;
  panel->LaterButton = later;
  panel->Link = kFollowUsLink;

  auto* manager = holder->AddComponent<PopUpManager>();
  manager->panels.emplace_back(&popUp);
  return manager;
}

}  // namespace TeamplateGame
