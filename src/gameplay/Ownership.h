#pragma once
// The one "is it mine" question of gameplay: an object this device plays. A car or character
// without a room view (all of offline play) is the local player's; a networked one is when
// this client owns its view.
namespace platform {
class GameObject;
}

namespace TeamplateGame {

bool IsLocalPlayers(const platform::GameObject& object);

}  // namespace TeamplateGame
