#pragma once
// The language chooser as the first-launch scene and the settings panel both use it: a
// grid of sixteen buttons "Language_0".."Language_15", each captioned with its language's
// own name in that language's font.
namespace platform {
class GameObject;
}

namespace TeamplateGame {

class SelectLanguage;

// Builds the chooser under parent. In setting mode it starts hidden (the caller shows it)
// and a choice hides it again; otherwise it is shown and a choice leads on to the home scene.
SelectLanguage* BuildLanguageChooser(platform::GameObject& parent, bool isSetting);

}  // namespace TeamplateGame
