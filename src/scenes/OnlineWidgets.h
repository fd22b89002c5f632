#pragma once
// The room chat and the account panel, as scene parts: the level scenes of online play take
// the chat, the home panel table the account panel.
namespace platform {
class GameObject;
}

namespace TeamplateGame {

struct HomePanelRow;

// A "ChatPanel" in the lower right of the canvas holding the chat box on view 500 (lines,
// input, send button), shown while in a room. Returns the panel.
platform::GameObject* BuildChat(platform::GameObject& canvas);
// The home's account frame with the name and age fields and an OK button.
platform::GameObject* BuildUserAccountPanel(platform::GameObject& parent, const HomePanelRow& row);

}  // namespace TeamplateGame
