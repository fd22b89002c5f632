#pragma once
// "HomeScene": the showroom with the preview car under its cinematic camera, the home music,
// the home panels of HomePanelTable() with their stack, and the launch pop-up. Built in steps
// (showroom, camera and car, panels, pop-up) so the loading bar shows real progress; the same
// scene headless and in a window.
#include "platform/core/Routine.h"

namespace platform {
class Scene;
}

namespace TeamplateGame {

platform::Routine BuildHomeScene(platform::Scene& scene);

// The home menu takes a tap: "HomeScene" is active and a tap on the Play button's centre
// reaches that button (no fade, dialog or pop-up over it).
bool HomeIsInteractive();

}  // namespace TeamplateGame
