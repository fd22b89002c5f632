/*
 * Builds two online interface parts from code: the room chat and the account form. Both follow the
 * same pattern: lay out the controls, then store them in the component that runs them. Positions
 * are measured from the edge named by the anchor, with y growing downwards, so parts at the bottom
 * or right use negative offsets.
 */
#include "scenes/OnlineWidgets.h"

#include "localization/TextTranslator.h"
#include "online/ChatBox.h"
#include "online/UserInfoPanel.h"
#include "platform/core/GameObject.h"
#include "platform/netview/NetworkView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTheme.h"
#include "scenes/HomePanels.h"
#include "scenes/LocalizedField.h"
#include "scenes/SceneButton.h"

namespace TeamplateGame {
namespace {

using namespace platform::ui;

RectTransform& RectOf(platform::GameObject& object) { return *object.GetComponent<RectTransform>(); }

// A caption (a word-list key) above a field, at y from the card's top.
InputField* LabelledField(platform::GameObject& card, const char* key, const char* name, float y) {
  // The caption takes 50 from y and the field starts at y + 55, a gap of 5. For y = 40 the caption
  // covers 40 to 90 and the field begins at 95. The key is also the caption's object name, where
  // the translator finds it, while name goes to the input field.
  const UiTheme& theme = UiTheme::Current();
  Text* label = UiFactory::CreateText(card, key, "", theme.fontBody);
  label->gameObject().AddComponent<TextTranslator>();
  RectOf(label->gameObject()).Place({0.5f, 0.0f}, {700.0f, 50.0f}, {0.0f, y}, {0.5f, 0.0f});
  InputField* field = UiFactory::CreateInputField(card, name, "");
  RectOf(field->gameObject())
      .Place({0.5f, 0.0f}, {700.0f, theme.controlHeight}, {0.0f, y + 55.0f}, {0.5f, 0.0f});
  return field;
}

}  // namespace

platform::GameObject* BuildChat(platform::GameObject& canvas) {
  const UiTheme& theme = UiTheme::Current();
  platform::GameObject* panelObject = UiFactory::CreateObject(canvas, "ChatPanel");
  RectOf(*panelObject).Place({1.0f, 1.0f}, {620.0f, 460.0f}, {-24.0f, -24.0f}, {1.0f, 1.0f});
  Image* box = UiFactory::CreatePanel(*panelObject, "ChatBox");
  RectOf(box->gameObject()).Stretch();
  platform::GameObject& boxObject = box->gameObject();
  // The view is put on the same object as the chat box and takes its id from ChatBox, so the two
  // cannot disagree about it.
  boxObject.AddComponent<platform::netview::NetworkView>()->SetSceneViewId(ChatBox::kViewId);
  auto* chat = boxObject.AddComponent<ChatBox>();

  ScrollRect* scroll = UiFactory::CreateScrollView(boxObject, "ChatScroll");
  // The bottom margin leaves room for the input line: 16 below it, its own height, and 12 between
  // it and the messages.
  RectOf(scroll->gameObject()).Stretch(16.0f, 16.0f, 16.0f, 16.0f + theme.controlHeight + 12.0f);
  Text* lines = UiFactory::CreateText(scroll->content.Get()->gameObject(), "ChatText", "", theme.fontBody,
                                      TextAnchor::LowerLeft);
  // The panel's 620 minus the 16 margins on both sides gives the 588 width.
  RectOf(lines->gameObject()).Place({0.0f, 0.0f}, {588.0f, 360.0f});
  InputField* input = CreateLocalizedField(boxObject, "ChatInput", "TypeMessage_Text", 400);
  // Input and send button share the bottom line: the input covers 16 to 436 of the 620 and the
  // button 454 to 604.
  RectOf(input->gameObject())
      .Place({0.0f, 1.0f}, {420.0f, theme.controlHeight}, {16.0f, -16.0f}, {0.0f, 1.0f});
  Button* send = CreateSceneButton(boxObject, "SendButton", {.labelKey = "Send_Text"});
  RectOf(send->gameObject())
      .Place({1.0f, 1.0f}, {150.0f, theme.controlHeight}, {-16.0f, -16.0f}, {1.0f, 1.0f});

  chat->SendButton = send;
  chat->textChatInputField = input;
  chat->ChatText = lines;
  chat->scrollRect = scroll;
  // ChatPanel sits on the outer object and refers to the box inside it, so hiding the box does not
  // deactivate ChatPanel itself.
  panelObject->AddComponent<ChatPanel>()->chatBox = &boxObject;
  return panelObject;
}

platform::GameObject* BuildUserAccountPanel(platform::GameObject& parent, const HomePanelRow& row) {
  platform::GameObject* frame = BuildPanelFrame(parent, row);
  const UiTheme& theme = UiTheme::Current();
  Image* card = UiFactory::CreatePanel(*frame, "Card");
  RectOf(card->gameObject()).Place({0.5f, 0.5f}, {820.0f, 480.0f});
  InputField* name = LabelledField(card->gameObject(), "Name_Text", "NameInputField", 40.0f);
  // CreateInputField was called without a limit, so it is set afterwards, from the constant of the
  // panel that reads the name.
  name->characterLimit = static_cast<int>(UserInfoPanel::kMaxNameLength);
  // Starting at 190 keeps the same layout as the name above, shifted down by 150.
  InputField* age = LabelledField(card->gameObject(), "Age_Text", "AgeInputField", 190.0f);
  // Three characters allow ages of up to three digits.
  age->characterLimit = 3;
  Button* ok = CreateSceneButton(card->gameObject(), "OkButton", {.labelKey = "Ok_Text"});
  RectOf(ok->gameObject()).Place({0.5f, 1.0f}, {300.0f, theme.controlHeight}, {0.0f, -40.0f}, {0.5f, 1.0f});
  auto* panel = frame->AddComponent<UserInfoPanel>();
  panel->OkButton = ok;
  panel->NameInputField = name;
  panel->AgeInputField = age;
  return frame;
}

}  // namespace TeamplateGame
