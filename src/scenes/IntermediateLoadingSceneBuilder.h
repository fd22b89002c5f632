#pragma once
// "IntermediateLoadingScene", the loading scene between two scenes: the card of the map being
// loaded (none for home), a rotating tip and the bar that loads the scene.
#include "platform/core/Routine.h"

namespace platform {
class Scene;
}

namespace TeamplateGame {

platform::Routine BuildIntermediateLoadingScene(platform::Scene& scene);

}  // namespace TeamplateGame
