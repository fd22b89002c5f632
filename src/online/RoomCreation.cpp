/*
 * Builds the options for each way of creating a room, and the names and player counts that go with
 * them. WithPlayers is the common base that sets the size and the time a dropped player is kept;
 * Listed adds visibility, a longer empty-room time and the lobby properties. Counts given as text
 * pass through PlayersFromText, so they end up between 2 and 8.
 */
#include "online/RoomCreation.h"

#include <algorithm>
#include <charconv>

#include "foundation/GameConstant.h"
#include "platform/core/Random.h"

namespace TeamplateGame::RoomCreation {
namespace {

constexpr int kEmptyRoomKeptLongMs = 90000;
constexpr int kEmptyRoomKeptMs = 50000;

platform::net::RoomOptions WithPlayers(int maxPlayers) {
  platform::net::RoomOptions options;
  options.maxPlayers = maxPlayers;
  options.playerTtlMs = GameConstant::PlayerTtlMs;
  return options;
}

platform::net::RoomOptions Listed(int maxPlayers, std::string_view nickName, std::string_view mapName) {
  platform::net::RoomOptions options = WithPlayers(maxPlayers);
  options.visible = true;
  options.open = true;
  options.emptyRoomTtlMs = kEmptyRoomKeptLongMs;
  options.customProperties[std::string(GameConstant::KeyPlayerName)] = std::string(nickName);
  options.customProperties[std::string(GameConstant::KeyMapName)] = std::string(mapName);
  options.lobbyKeys = {std::string(GameConstant::KeyPlayerName), std::string(GameConstant::KeyMapName)};
  return options;
}

}  // namespace

std::string GeneratedRoomName() { return "Room " + std::to_string(platform::Random::Range(1000, 10000)); }

std::string NameOrGenerated(std::string_view typed) {
  return typed.empty() ? GeneratedRoomName() : std::string(typed);
}

std::string CutToBytes(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // text[end] is the first byte to be dropped, and it exists because the text is longer than
  // maxBytes. For "aé" (3 bytes) and a limit of 2, that byte is the second half of "é", so end
  // moves back to 1 and "a" remains.
  std::size_t end = maxBytes;
  // Back off continuation bytes (10xxxxxx) so the cut never splits a character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

std::optional<std::uint8_t> TryParseCount(std::string_view text) {
  std::uint8_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so "8x" gives no error and is caught
  // by the end test; "300" overflows eight bits and is caught by the error.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::uint8_t ParseCount(std::string_view text) { return TryParseCount(text).value_or(0); }

int ClampPlayers(int count) { return std::clamp(count, 2, 8); }

// "6" stays 6, "12" becomes 8, and "300" fails to parse, counts as 0 and becomes 2.
int PlayersFromText(std::string_view text) { return ClampPlayers(ParseCount(text)); }

platform::net::RoomOptions HomeForm(int maxPlayers, std::string_view nickName, std::string_view mapName) {
  return Listed(ClampPlayers(maxPlayers), nickName, mapName);
}

platform::net::RoomOptions HomeQuickPlayFallback(std::string_view nickName, std::string_view mapName) {
  // This size skips ClampPlayers, so a new value must itself stay within 2 to 8.
  return Listed(5, nickName, mapName);
}

platform::net::RoomOptions HomePanelCreate(std::string_view maxPlayersCaption) {
  platform::net::RoomOptions options = WithPlayers(PlayersFromText(maxPlayersCaption));
  options.emptyRoomTtlMs = kEmptyRoomKeptMs;
  return options;
}

platform::net::RoomOptions LobbyQuickPlayFallback() { return WithPlayers(8); }

platform::net::RoomOptions NoneSyncCreate(std::string_view maxPlayersText) {
  platform::net::RoomOptions options = WithPlayers(PlayersFromText(maxPlayersText));
  options.emptyRoomTtlMs = kEmptyRoomKeptMs;
  return options;
}

platform::net::RoomOptions SizeOnly(std::string_view maxPlayersText) {
  return WithPlayers(PlayersFromText(maxPlayersText));
}

}  // namespace TeamplateGame::RoomCreation
