#pragma once
// "SelectLanguages", the first-launch language choice. A fresh install's language is Arabic,
// which the player may not read, so the scene shows no word of any language but each
// language's own name in its own script, and the game's icon.
#include "platform/core/Routine.h"

namespace platform {
class Scene;
}

namespace TeamplateGame {

platform::Routine BuildSelectLanguagesScene(platform::Scene& scene);

}  // namespace TeamplateGame
