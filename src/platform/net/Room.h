#pragma once
// One room on the server: its options, members, networked objects and scene, and the
// bookkeeping rules that need no messages (actor numbers, master, numbering, lifetime).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/RoomRecords.h"
#include "platform/net/ServerTransport.h"

namespace platform::net {

struct RoomMember {
  std::int32_t actor = 0;
  ClientId client = 0;  // 0 while inactive
  std::string nickName;
  Properties properties;
  bool inactive = false;
  std::int64_t inactiveUntilMs = 0;
  Bytes rejoinToken;  // issued by the server when the player joined
  int number = -1;    // player numbering; -1 while not numbered

  PlayerInfo Info() const { return {actor, nickName, properties, inactive}; }
};

class Room {
 public:
  Room(std::string name, RoomOptions options);

  const std::string& Name() const { return name_; }
  RoomOptions& Options() { return options_; }
  const RoomOptions& Options() const { return options_; }

  // Adds an active member with the next actor number (numbers are never reused in a room).
  RoomMember& AddMember(ClientId client, std::string nickName, Bytes token);
  void RemoveMember(std::int32_t actor);
  RoomMember* Member(std::int32_t actor);
  RoomMember* MemberByToken(const Bytes& token);
  const std::map<std::int32_t, RoomMember>& Members() const { return members_; }
  std::map<std::int32_t, RoomMember>& Members() { return members_; }

  int ActiveCount() const;
  bool HasInactive() const;
  // Inactive members keep their place, so a rejoin always fits.
  bool HasFreePlace() const;
  std::vector<ClientId> ActiveClients(ClientId except = 0) const;
  // The same into `out`, whose storage a caller on a hot path keeps.
  void ActiveClients(ClientId except, std::vector<ClientId>& out) const;

  std::int32_t Master() const { return master_; }
  // The master is the lowest active actor; true when that changed.
  bool UpdateMaster();

  // Gives each active member a distinct number from 0: members keep theirs, newcomers
  // take the lowest free one, inactive members give theirs up. Returns changed actors.
  std::vector<std::int32_t> UpdateNumbering();

  std::map<std::int32_t, NetObject>& Objects() { return objects_; }
  const std::map<std::int32_t, NetObject>& Objects() const { return objects_; }
  // Removes the objects an actor owns; returns their view ids.
  std::vector<std::int32_t> RemoveObjectsOf(std::int32_t actor);

  std::optional<std::string> scene;  // last synchronized scene load
  std::int64_t emptySinceMs = -1;    // when the last active member left; -1 while someone is in
  bool listed = false;               // whether lobby caches were last told it is listable

  RoomListEntry ListEntry() const;

 private:
  std::string name_;
  RoomOptions options_;
  std::map<std::int32_t, RoomMember> members_;
  std::map<std::int32_t, NetObject> objects_;
  std::int32_t nextActor_ = 1;
  std::int32_t master_ = 0;
};

}  // namespace platform::net
