#pragma once
// The playable map scenes "Level1".."Level3" (challenge maps of ten levels) and "FullMap"
// (free play): the map model with its physics and light, the level controller and layouts,
// the player's car, the on-foot character, the two cameras and the level's interface.
#include <string>

#include "platform/core/Routine.h"

namespace platform {
class Scene;
}

namespace TeamplateGame {

// Builds the map scene `mapName` (its model is content/models/Maps/<mapName>.glb).
platform::Routine BuildLevelScene(platform::Scene& scene, std::string mapName);

}  // namespace TeamplateGame
