#pragma once
// Every way the game creates a room, each with the options it sets. The paths differ
// on purpose (the home form lists its rooms with their creator and map, the synced
// lobby's rooms end when they empty); they all keep a player who dropped out for
// GameConstant::PlayerTtlMs, so that leaving inactive and rejoining work everywhere.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/RoomRecords.h"

namespace TeamplateGame::RoomCreation {

// "Room " followed by a number from 1000 to 9999.
std::string GeneratedRoomName();
// The typed name, or a generated one when nothing was typed.
std::string NameOrGenerated(std::string_view typed);

// The longest room or nick name the server takes, in bytes.
inline constexpr std::size_t kMaxNameBytes = 64;
// text cut at a character boundary so that it holds at most maxBytes bytes.
std::string CutToBytes(std::string_view text, std::size_t maxBytes = kMaxNameBytes);

// A player count typed or shown as text: an unsigned 8-bit decimal number, or nothing when
// the text is no such number (empty, letters, above 255).
std::optional<std::uint8_t> TryParseCount(std::string_view text);
// The same with 0 for a text that is no such number.
std::uint8_t ParseCount(std::string_view text);
// Room sizes the game offers: 2 to 8.
int ClampPlayers(int count);
// ParseCount then ClampPlayers: what doesn't parse becomes 2.
int PlayersFromText(std::string_view text);

// The home create-room form: listed with its creator's nick and map.
platform::net::RoomOptions HomeForm(int maxPlayers, std::string_view nickName, std::string_view mapName);
// The home online panel's Quick Play when no room is free.
platform::net::RoomOptions HomeQuickPlayFallback(std::string_view nickName, std::string_view mapName);
// The home online panel's own create button: the chosen option's caption as a count (its
// position in the list would tie the size to the order of the options).
platform::net::RoomOptions HomePanelCreate(std::string_view maxPlayersCaption);
// The stand-alone lobbies' join-random fallback: 8 players, nothing else.
platform::net::RoomOptions LobbyQuickPlayFallback();
// The non-synced lobby's create button.
platform::net::RoomOptions NoneSyncCreate(std::string_view maxPlayersText);
// The synced lobby's create button and the older create form: only the size.
platform::net::RoomOptions SizeOnly(std::string_view maxPlayersText);

}  // namespace TeamplateGame::RoomCreation
