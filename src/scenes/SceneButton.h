#pragma once
// Every button a scene makes goes through here: it clicks (ButtonClickSound), reports its
// presses under its object name (ButtonAnalytics), and that name is plain (letters, digits,
// '_') and unique among its siblings, since names are analytics events and word-list keys.
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFactory.h"

namespace TeamplateGame {

struct SceneButtonLook {
  std::string_view labelKey;  // word-list key of the caption (a localized label); empty: none
  std::string_view icon;      // content/sprites/Icons name; empty: none
  platform::ui::ButtonStyle style = platform::ui::ButtonStyle::Primary;
};

// A plain name: non-empty, letters, digits and '_' only.
bool IsPlainObjectName(std::string_view name);

// The button under parent. A name that is not plain or that a sibling already has is a
// programmer error (asserted). The caption is a child named by its key that follows the
// language; the icon sits at the start of the button.
platform::ui::Button* CreateSceneButton(platform::GameObject& parent, const std::string& name,
                                        const SceneButtonLook& look = {});

}  // namespace TeamplateGame
