/*
 * Makes a themed button, checks its name, and fits it out with an optional icon, an optional
 * translated caption, the click sound and the press report. The name checks run before anything is
 * created. The caption's colour is borrowed for the icon before an unwanted caption is destroyed,
 * so those steps must keep their order.
 */
#include "scenes/SceneButton.h"

#include <algorithm>

#include "foundation/ButtonClickSound.h"
#include "localization/TextTranslator.h"
#include "platform/base/Assert.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneSprites.h"
#include "services/analytics/ButtonAnalytics.h"

namespace TeamplateGame {

using namespace platform::ui;

// The empty test is needed because all_of is true for an empty range. "Later_Text" passes; "Later
// Text" fails on the space.
bool IsPlainObjectName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

namespace {

// Looks at direct children only, so the same name may be used again deeper down or under another
// parent.
bool SiblingNamed(const platform::GameObject& parent, std::string_view name) {
  const platform::Transform& own = parent.transform();
  for (int i = 0; i < own.ChildCount(); ++i)
    if (own.GetChild(i)->gameObject().Name() == name) return true;
  return false;
}

}  // namespace

Button* CreateSceneButton(platform::GameObject& parent, const std::string& name,
                          const SceneButtonLook& look) {
  TIDECROSS_ASSERT(IsPlainObjectName(name), "scene button name \"" + name + "\" is not plain");
  // This has to come before CreateButton, or the new button would be found as its own namesake.
  TIDECROSS_ASSERT(!SiblingNamed(parent, name),
                   "scene button name \"" + name + "\" is taken under " + parent.Name());
  Button* button = UiFactory::CreateButton(parent, name, "", look.style);
  platform::GameObject& object = button->gameObject();
  Text* label = object.GetComponentInChildren<Text>(true);
  const float iconSpace = look.icon.empty() ? 0.0f : 64.0f;
  if (!look.icon.empty()) {
    Image* icon = UiFactory::CreateObject(object, "Icon")->AddComponent<Image>();
    icon->sprite = IconSprite(look.icon);
    icon->preserveAspect = true;
    // Presses on the icon pass through to the button behind it.
    icon->raycastTarget = false;
    icon->color = label->color;
    icon->gameObject().GetComponent<RectTransform>()->Place({0.0f, 0.5f}, {48.0f, 48.0f},
                                                            {16.0f + 24.0f, 0.0f});
  }
  if (look.labelKey.empty()) {
    platform::DestroyImmediate(&label->gameObject());
  } else {
    label->gameObject().Name(std::string(look.labelKey));
    // The caption's left inset is 12 without an icon and 12 + 64 = 76 with one, which keeps the
    // text clear of the picture.
    label->gameObject().GetComponent<RectTransform>()->Stretch(12.0f + iconSpace, 0.0f, 12.0f, 0.0f);
    label->gameObject().AddComponent<TextTranslator>();
  }
  object.AddComponent<ButtonClickSound>();
  object.AddComponent<ButtonAnalytics>();
  return button;
}

}  // namespace TeamplateGame
