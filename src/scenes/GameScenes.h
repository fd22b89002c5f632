#pragma once
// The game's build list: every scene the game can load, in build order ("StartScene" first).
// The app and the tests that run the real flow register the same list.
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"

namespace TeamplateGame {

struct GameScene {
  std::string name;
  platform::SceneBuilder build;
};

const std::vector<GameScene>& GameScenes();
// Adds every scene of GameScenes() to the engine's build list.
void AddGameScenesToBuild();

}  // namespace TeamplateGame
