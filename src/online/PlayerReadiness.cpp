/*
 * Reads readiness and numbers out of members' room properties and turns a number into a colour. A
 * missing or wrongly typed property comes back as nullopt, and CheckPlayersReady counts that as
 * not ready.
 */
#include "online/PlayerReadiness.h"

#include <array>
#include <string>

#include "platform/net/Protocol.h"
#include "platform/net/RoomClient.h"

namespace TeamplateGame {

Color PlayerColor(int playerNumber) {
  static constexpr std::array<Color, 8> kColors = {{
      {1.0f, 0.0f, 0.0f, 1.0f},
      {0.0f, 1.0f, 0.0f, 1.0f},
      {0.0f, 0.0f, 1.0f, 1.0f},
      {1.0f, 0.92156863f, 0.015686275f, 1.0f},
      {0.0f, 1.0f, 1.0f, 1.0f},
      {0.5f, 0.5f, 0.5f, 1.0f},
      {1.0f, 0.0f, 1.0f, 1.0f},
      {1.0f, 1.0f, 1.0f, 1.0f},
  }};
  // The range test comes before the cast, since -1 turned into a size_t would be a huge index.
  if (playerNumber < 0 || playerNumber >= static_cast<int>(kColors.size())) return {0.0f, 0.0f, 0.0f, 1.0f};
  return kColors[static_cast<std::size_t>(playerNumber)];
}

std::optional<int> PlayerNumber(const platform::net::PlayerInfo& player) {
  const auto it = player.properties.find(platform::net::kPlayerNumberKey);
  std::int64_t number = 0;
  if (it == player.properties.end() || !it->second.AsInteger(number)) return std::nullopt;
  return static_cast<int>(number);
}

std::optional<bool> ReadyProperty(const platform::net::PlayerInfo& player) {
  const auto it = player.properties.find(PlayerKeys::IsPlayerReady);
  if (it == player.properties.end() || !it->second.Is<bool>()) return std::nullopt;
  return *it->second.As<bool>();
}

bool CheckPlayersReady(const platform::net::RoomClient& client) {
  if (!client.IsMasterClient()) return false;
  // One member without a true value ends the loop with false; an empty list falls through to true.
  for (const platform::net::PlayerInfo& member : client.PlayerList())
    if (!ReadyProperty(member).value_or(false)) return false;
  return true;
}

}  // namespace TeamplateGame
