/*
 * Converts rooms, players and networked objects to and from maps with short keys, and applies
 * property updates. Each ToValue has a FromValue that reads the same keys, so a key renamed on one
 * side must be renamed on the other. Room options are decoded by walking the map, which lets keys
 * be absent but rejects unknown ones; the other records look up each key they need, so a missing
 * one fails and an extra one is ignored.
 */
#include "platform/net/RoomRecords.h"

#include <fmt/format.h>

#include <cstdint>

namespace platform::net {
namespace {

const Value* Find(const Map& map, std::string_view key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

// Leaves `out` as it was when the key is missing or holds another type, so a caller's default
// survives a failed read.
template <class T>
bool Read(const Map& map, std::string_view key, T& out) {
  const Value* v = Find(map, key);
  if (!v || !v->Is<T>()) return false;
  out = *v->As<T>();
  return true;
}

template <class T>
bool ReadValue(const Value& v, T& out) {
  if (!v.Is<T>()) return false;
  out = *v.As<T>();
  return true;
}

bool ReadInt(const Value& v, int low, int high, int& out) {
  const std::int32_t* i = v.As<std::int32_t>();
  if (!i || *i < low || *i > high) return false;
  out = *i;
  return true;
}

// Appends to `out` as it goes, so a wrong item late in the list leaves the earlier ones behind;
// the caller has to discard `out` on false.
bool ReadTexts(const Value& v, std::vector<std::string>& out) {
  const Array* items = v.As<Array>();
  if (!items) return false;
  for (const Value& item : *items) {
    if (!item.Is<std::string>()) return false;
    out.push_back(*item.As<std::string>());
  }
  return true;
}

Array FloatArray(const float* values, std::size_t n) {
  Array a;
  for (std::size_t i = 0; i < n; ++i) a.emplace_back(values[i]);
  return a;
}

}  // namespace

// Merging {a: null, c: 3} into {a: 1, b: 2} gives {b: 2, c: 3}. A null for a key the target lacks
// changes nothing.
void MergeProperties(Properties& target, const Properties& changes) {
  for (const auto& [key, value] : changes) {
    if (value.IsNull())
      target.erase(key);
    else
      target.insert_or_assign(key, value);
  }
}

Value RoomOptions::ToValue() const {
  Array keys;
  for (const std::string& k : lobbyKeys) keys.emplace_back(k);
  return Map{{"visible", visible},          {"open", open},
             {"maxPlayers", maxPlayers},    {"emptyTtl", emptyRoomTtlMs},
             {"playerTtl", playerTtlMs},    {"props", customProperties},
             {"lobbyKeys", std::move(keys)}};
}

// Starts from the defaults, so an empty map gives a visible, open room without a player limit. The
// first bad field ends the decoding, and the partly filled options are never returned.
Result<RoomOptions> RoomOptions::FromValue(const Map& map) {
  RoomOptions out;
  for (const auto& [key, v] : map) {
    bool ok = false;
    if (key == "visible")
      ok = ReadValue(v, out.visible);
    else if (key == "open")
      ok = ReadValue(v, out.open);
    else if (key == "maxPlayers")
      ok = ReadInt(v, 0, 255, out.maxPlayers);
    else if (key == "emptyTtl")
      ok = ReadInt(v, 0, INT32_MAX, out.emptyRoomTtlMs);
    else if (key == "playerTtl")
      ok = ReadInt(v, 0, INT32_MAX, out.playerTtlMs);
    else if (key == "props")
      ok = ReadValue(v, out.customProperties);
    else if (key == "lobbyKeys")
      ok = ReadTexts(v, out.lobbyKeys);
    else
      return Fail(fmt::format("unknown room option \"{}\"", key));
    // One check serves every branch above: maxPlayers 255 passes, while 256, -1 or a text ends
    // here with the key in the message.
    if (!ok) return Fail(fmt::format("room option \"{}\" has a wrong type or range", key));
  }
  return out;
}

Value RoomListEntry::ToValue() const {
  return Map{{"name", name},       {"open", open},           {"visible", visible},
             {"removed", removed}, {"players", playerCount}, {"maxPlayers", maxPlayers},
             {"props", properties}};
}

// A value that is not a map leaves `out` untouched. Otherwise `out` is reset first, so nothing of
// an earlier entry remains, but a failure part way leaves it half filled: use it only when this
// returns true.
bool RoomListEntry::FromValue(const Value& value, RoomListEntry& out) {
  const Map* m = value.As<Map>();
  if (!m) return false;
  out = RoomListEntry{};
  std::int32_t players = 0, maxPlayers = 0;
  bool ok = Read(*m, "name", out.name) && Read(*m, "open", out.open) && Read(*m, "visible", out.visible) &&
            Read(*m, "removed", out.removed) && Read(*m, "players", players) &&
            Read(*m, "maxPlayers", maxPlayers) && Read(*m, "props", out.properties);
  out.playerCount = players;
  out.maxPlayers = maxPlayers;
  return ok;
}

Value PlayerInfo::ToValue() const {
  return Map{{"actor", actor}, {"nick", nickName}, {"props", properties}, {"inactive", inactive}};
}

bool PlayerInfo::FromValue(const Value& value, PlayerInfo& out) {
  const Map* m = value.As<Map>();
  if (!m) return false;
  out = PlayerInfo{};
  return Read(*m, "actor", out.actor) && Read(*m, "nick", out.nickName) &&
         Read(*m, "props", out.properties) && Read(*m, "inactive", out.inactive);
}

Value NetObject::ToValue() const {
  return Map{{"view", viewId},
             {"owner", owner},
             {"template", templateName},
             {"pos", FloatArray(position.data(), 3)},
             {"rot", FloatArray(rotation.data(), 4)},
             {"group", group},
             {"data", data}};
}

bool NetObject::FromValue(const Value& value, NetObject& out) {
  const Map* m = value.As<Map>();
  if (!m) return false;
  out = NetObject{};
  // The && chain below fills each array before ReadFloats checks it, so that order matters. A
  // position needs exactly 3 numbers and a rotation exactly 4.
  Array pos, rot;
  return Read(*m, "view", out.viewId) && Read(*m, "owner", out.owner) &&
         Read(*m, "template", out.templateName) && Read(*m, "pos", pos) && ReadFloats(pos, out.position) &&
         Read(*m, "rot", rot) && ReadFloats(rot, out.rotation) && Read(*m, "group", out.group) &&
         Read(*m, "data", out.data);
}

}  // namespace platform::net
