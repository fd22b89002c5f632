#pragma once
// The loading bar of the start and loading scenes: a slider the player cannot drag, with the
// LoadNextScene that fills it while the next scene loads.
namespace platform {
class GameObject;
}

namespace TeamplateGame {

class LoadNextScene;

// "LoadingBar" under parent, across the lower part of the screen, with its "Loading_Text" caption.
LoadNextScene* BuildLoadingBar(platform::GameObject& parent);

}  // namespace TeamplateGame
