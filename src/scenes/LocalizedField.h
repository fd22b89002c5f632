#pragma once
// A text input whose empty-field hint is a word-list key, so it follows the language like
// every other label.
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/ui/InputField.h"

namespace TeamplateGame {

platform::ui::InputField* CreateLocalizedField(platform::GameObject& parent, const std::string& name,
                                               std::string_view hintKey, int characterLimit = 0);

}  // namespace TeamplateGame
