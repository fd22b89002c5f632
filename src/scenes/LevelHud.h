#pragma once
// The level's on-screen interface: the driving panel (pedals, left/right buttons, steering
// wheel, joystick, gears, reset, get-out), the on-foot panel (stick, jump, get-in), the
// dashboard, the timer, the start overlay, the pause and music buttons, the settings panel
// that serves as the pause screen and the result panel, registered with UIGamePlayReferenes.
namespace platform {
class GameObject;
}

namespace TeamplateGame {

struct LevelHud {
  platform::GameObject* canvas = nullptr;
  platform::GameObject* carControls = nullptr;
  platform::GameObject* characterControls = nullptr;
  platform::GameObject* timer = nullptr;       // holds PreviewTimeLevel; its LevelTimes are the caller's
  platform::GameObject* startPanel = nullptr;  // with the timer: the overlay the level waits on
};

// Builds the interface. `canUseNos` offers the boost button; `timer` adds the level clock and
// the start overlay.
LevelHud BuildLevelHud(bool canUseNos, bool timer);

}  // namespace TeamplateGame
