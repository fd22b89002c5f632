#pragma once
// The home scene's launch pop-up: a PopUpManager with one PopUpPanel, "FollowUs_Message",
// whose Like opens the maker's social page (GameLinks). The panel starts hidden; the manager decides.
namespace platform {
class GameObject;
}

namespace TeamplateGame {

class PopUpManager;

// Builds the manager and its panel under parent (a home canvas, above the home panels).
PopUpManager* BuildPopUp(platform::GameObject& parent);

}  // namespace TeamplateGame
