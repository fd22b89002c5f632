#pragma once
// Readiness inside a room before the game starts, the players' colours, and the player
// properties the lobbies put on the wire.
#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/Color.h"
#include "platform/net/RoomRecords.h"

namespace platform::net {
class RoomClient;
}

namespace TeamplateGame {

struct PlayerKeys {
  static constexpr std::string_view IsPlayerReady = "IsPlayerReady";
  static constexpr std::string_view PlayerLives = "PlayerLives";
  static constexpr std::string_view Score = "score";
  static constexpr std::string_view PlayerLoadedLevel = "PlayerLoadedLevel";
  static constexpr std::string_view GamePlay = "GamePlay";
  static constexpr std::int32_t StartLives = 3;
};

// The colour of a player number: red, green, blue, yellow, cyan, grey, magenta, white, and
// black from 8 on (and for a number that is not a member's).
Color PlayerColor(int playerNumber);
// The member's number in the room ("pNr", given by the server), if it has arrived.
std::optional<int> PlayerNumber(const platform::net::PlayerInfo& player);
// The member's "IsPlayerReady", if it has arrived and is a boolean.
std::optional<bool> ReadyProperty(const platform::net::PlayerInfo& player);

// True only on the master client, and only when every member of the room says it is
// ready; a member whose properties have not arrived yet is not ready.
bool CheckPlayersReady(const platform::net::RoomClient& client);

}  // namespace TeamplateGame
