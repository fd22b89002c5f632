#pragma once
// The achievements list: the provided achievements in a scrolling column, with the filters
// all / achieved / not achieved as three buttons above it.
namespace platform {
class GameObject;
}

namespace TeamplateGame {

// Builds the list under `parent` (stretched over it) and returns its root.
platform::GameObject* BuildAchievementsPanel(platform::GameObject& parent);

}  // namespace TeamplateGame
