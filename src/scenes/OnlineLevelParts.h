#pragma once
// What every playable level carries for online play: the lost-connection handler (it removes
// itself outside an online room) and the room chat on the level's canvas (shown in a room).
namespace platform {
class GameObject;
}

namespace TeamplateGame {

void BuildOnlineLevelParts(platform::GameObject& canvas);

}  // namespace TeamplateGame
