#include "platform/net/RoomRecords.h"

#include <fmt/format.h>

namespace tc::net {
namespace {

const Value* Find(const Map& map, std::string_view key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

template <class T>
bool Read(const Map& map, std::string_view key, T& out) {
  const Value* v = Find(map, key);
  if (!v || !v->Is<T>()) return false;
  out = *v->As<T>();
  return true;
}

Array FloatArray(const float* values, std::size_t n) {
  Array a;
  for (std::size_t i = 0; i < n; ++i) a.emplace_back(values[i]);
  return a;
}

}  // namespace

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

bool RoomOptions::FromValue(const Map& map, RoomOptions& out, std::string& error) {
  out = RoomOptions{};
  for (const auto& [key, v] : map) {
    bool ok = true;
    if (key == "visible")
      ok = v.Is<bool>() && (out.visible = *v.As<bool>(), true);
    else if (key == "open")
      ok = v.Is<bool>() && (out.open = *v.As<bool>(), true);
    else if (key == "maxPlayers")
      ok = v.Is<std::int32_t>() && (out.maxPlayers = *v.As<std::int32_t>(), true) && out.maxPlayers >= 0 &&
           out.maxPlayers <= 255;
    else if (key == "emptyTtl")
      ok = v.Is<std::int32_t>() && (out.emptyRoomTtlMs = *v.As<std::int32_t>(), true) &&
           out.emptyRoomTtlMs >= 0;
    else if (key == "playerTtl")
      ok = v.Is<std::int32_t>() && (out.playerTtlMs = *v.As<std::int32_t>(), true) && out.playerTtlMs >= 0;
    else if (key == "props")
      ok = v.Is<Map>() && (out.customProperties = *v.As<Map>(), true);
    else if (key == "lobbyKeys") {
      const Array* keys = v.As<Array>();
      ok = keys != nullptr;
      for (std::size_t i = 0; ok && i < keys->size(); ++i) {
        ok = (*keys)[i].Is<std::string>();
        if (ok) out.lobbyKeys.push_back(*(*keys)[i].As<std::string>());
      }
    } else {
      error = fmt::format("unknown room option \"{}\"", key);
      return false;
    }
    if (!ok) {
      error = fmt::format("room option \"{}\" has a wrong type or range", key);
      return false;
    }
  }
  return true;
}

Value RoomListEntry::ToValue() const {
  return Map{{"name", name},       {"open", open},           {"visible", visible},
             {"removed", removed}, {"players", playerCount}, {"maxPlayers", maxPlayers},
             {"props", properties}};
}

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
  Array pos, rot;
  return Read(*m, "view", out.viewId) && Read(*m, "owner", out.owner) &&
         Read(*m, "template", out.templateName) && Read(*m, "pos", pos) && ReadFloats(pos, out.position) &&
         Read(*m, "rot", rot) && ReadFloats(rot, out.rotation) && Read(*m, "group", out.group) &&
         Read(*m, "data", out.data);
}

}  // namespace tc::net
