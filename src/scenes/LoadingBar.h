#pragma once
// The loading bar of the start and loading scenes: a slider the player cannot drag, with the
// LoadNextScene that fills it while the next scene loads.
namespace platform {
class GameObject;
}

namespace TeamplateGame {

class LoadNextScene;

// "LoadingBar" under parent, across the lower part of the screen, with a "Loading_Text" caption
// when asked (the first splash shows no word: the player has not chosen a language yet).
LoadNextScene* BuildLoadingBar(platform::GameObject& parent, bool caption);

}  // namespace TeamplateGame
