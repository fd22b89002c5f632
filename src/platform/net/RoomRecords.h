#pragma once
// The plain records both ends exchange about rooms, players and networked objects,
// and their wire form (maps with short keys).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "platform/net/Value.h"

namespace platform::net {

// Options given when a room is created.
struct RoomOptions {
  bool visible = true;                 // listed in the lobby
  bool open = true;                    // others may join
  int maxPlayers = 0;                  // 0..255, 0 = no limit
  int emptyRoomTtlMs = 0;              // how long an empty room is kept
  int playerTtlMs = 0;                 // how long a player who left inactive may rejoin
  Properties customProperties;         // stored with the room
  std::vector<std::string> lobbyKeys;  // the properties the lobby's room list carries

  Value ToValue() const;
  // The options a client asked for, or which field has an unknown name, type or range.
  static Result<RoomOptions> FromValue(const Map& map);
};

// One room of a room-list update.
struct RoomListEntry {
  std::string name;
  bool open = true;
  bool visible = true;
  bool removed = false;  // the room is gone
  int playerCount = 0;
  int maxPlayers = 0;
  Properties properties;  // only the lobby-listed ones

  Value ToValue() const;
  static bool FromValue(const Value& value, RoomListEntry& out);
};

// A member of a room as the others see it.
struct PlayerInfo {
  std::int32_t actor = 0;
  std::string nickName;
  Properties properties;
  bool inactive = false;

  Value ToValue() const;
  static bool FromValue(const Value& value, PlayerInfo& out);
};

// A networked object created through the room: every member, late joiners too, creates it.
struct NetObject {
  std::int32_t viewId = 0;
  std::int32_t owner = 0;  // actor number
  std::string templateName;
  std::array<float, 3> position{};
  std::array<float, 4> rotation{0.0f, 0.0f, 0.0f, 1.0f};  // x, y, z, w
  std::uint8_t group = 0;
  Array data;  // instantiation values

  Value ToValue() const;
  static bool FromValue(const Value& value, NetObject& out);
};

// Applies a property update: a null value deletes its key.
void MergeProperties(Properties& target, const Properties& changes);

// Reads an array of numbers into floats; false when the count or a type is wrong.
template <std::size_t N>
bool ReadFloats(const Array& values, std::array<float, N>& out) {
  if (values.size() != N) return false;
  for (std::size_t i = 0; i < N; ++i) {
    double d = 0.0;
    if (!values[i].AsNumber(d)) return false;
    out[i] = static_cast<float>(d);
  }
  return true;
}

}  // namespace platform::net
