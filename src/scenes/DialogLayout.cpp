/*
 * Builds the parts of a modal dialog beneath a parent the caller supplies. The frame comes first,
 * and its box is then handed to the message and button-row builders, which share one margin and
 * row height so that text and buttons do not overlap. Captioned buttons go into that row.
 */
#include "scenes/DialogLayout.h"

#include "localization/TextTranslator.h"
#include "platform/core/Object.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/PanelTransition.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTheme.h"
#include "scenes/SceneButton.h"

namespace TeamplateGame {
namespace {

using namespace platform::ui;

constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr float kButtonsHeight = 88.0f;
constexpr float kMargin = 48.0f;

RectTransform& RectOf(platform::GameObject& object) { return *object.GetComponent<RectTransform>(); }

}  // namespace

platform::GameObject& BuildDialogFrame(platform::GameObject& parent, const char* name) {
  platform::GameObject* dim = UiFactory::CreateObject(parent, name);
  RectOf(*dim).Stretch();
  dim->AddComponent<Image>()->color = kDim;  // catches every pointer meant for what lies below
  dim->AddComponent<PanelTransition>()->duration = UiTheme::Current().transitionFade;
  // The box is a child of the dim, so hiding the dim keeps the whole dialog out of sight until it
  // is activated.
  dim->SetActive(false);
  Image* box = UiFactory::CreatePanel(*dim, "Box");
  RectOf(box->gameObject()).Place({0.5f, 0.5f}, kDialogBoxSize);
  return box->gameObject();
}

Text* BuildDialogMessage(platform::GameObject& box) {
  Text* text =
      UiFactory::CreateText(box, "Message", "", UiTheme::Current().fontHeading, TextAnchor::MiddleCenter);
  // The bottom inset is 2 * 48 + 88 = 184, the row with a margin above and below, which leaves 460
  // - 48 - 184 = 228 for the text.
  RectOf(text->gameObject()).Stretch(kMargin, kMargin, kMargin, kMargin * 2.0f + kButtonsHeight);
  return text;
}

platform::GameObject& BuildDialogButtonRow(platform::GameObject& box) {
  platform::GameObject* row = UiFactory::CreateObject(box, "Buttons");
  RectOf(*row).Place({0.5f, 1.0f}, {kDialogBoxSize.x - 2.0f * kMargin, kButtonsHeight}, {0.0f, -kMargin},
                     {0.5f, 1.0f});
  auto* layout = row->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = UiTheme::Current().spaceLarge;
  layout->axis.expandHeight = true;
  layout->childAlignment = TextAnchor::MiddleCenter;
  return *row;
}

Button* CreateCaptionedButton(platform::GameObject& parent, const char* name, ButtonStyle style) {
  Button* button = CreateSceneButton(parent, name, {.labelKey = "Text", .style = style});
  Text* caption = button->gameObject().GetComponentInChildren<Text>(true);
  // Removed at once, so that the translator cannot later replace a caption set by the code.
  platform::DestroyImmediate(caption->gameObject().GetComponent<TextTranslator>());
  return button;
}

}  // namespace TeamplateGame
