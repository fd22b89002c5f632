/*
 * Holds the state of one room: members by actor number, the objects they own, the options and the
 * current master. Inactive members stay in the table, so they keep their place and can be found
 * again by token. Changes do not cascade: after a member is added, removed or switched between
 * active and inactive, UpdateMaster and UpdateNumbering have to run to bring the master and the
 * player numbers into line, and both return what changed.
 */
#include "platform/net/Room.h"

#include <set>

namespace platform::net {

Room::Room(std::string name, RoomOptions options) : name_(std::move(name)), options_(std::move(options)) {}

RoomMember& Room::AddMember(ClientId client, std::string nickName, Bytes token) {
  // The counter only goes up here, so a departed member's actor number is not handed to a
  // newcomer.
  std::int32_t actor = nextActor_++;
  RoomMember& m = members_[actor];
  m.actor = actor;
  m.client = client;
  m.nickName = std::move(nickName);
  m.rejoinToken = std::move(token);
  emptySinceMs = -1;
  return m;
}

// Leaves the member's objects in place; RemoveObjectsOf takes them out separately.
void Room::RemoveMember(std::int32_t actor) { members_.erase(actor); }

RoomMember* Room::Member(std::int32_t actor) {
  auto it = members_.find(actor);
  return it == members_.end() ? nullptr : &it->second;
}

RoomMember* Room::MemberByToken(const Bytes& token) {
  // Without this, an empty token would match a member whose stored token is empty.
  if (token.empty()) return nullptr;
  for (auto& [actor, m] : members_) {
    if (m.rejoinToken.size() != token.size()) continue;
    // Constant-time compare: the token is the only proof of who is rejoining.
    std::uint8_t diff = 0;
    for (std::size_t i = 0; i < token.size(); ++i)
      diff |= static_cast<std::uint8_t>(m.rejoinToken[i] ^ token[i]);
    if (diff == 0) return &m;
  }
  return nullptr;
}

int Room::ActiveCount() const {
  int n = 0;
  for (const auto& [actor, m] : members_) n += m.inactive ? 0 : 1;
  return n;
}

bool Room::HasInactive() const {
  for (const auto& [actor, m] : members_)
    if (m.inactive) return true;
  return false;
}

bool Room::HasFreePlace() const {
  // A limit of 0 means no limit. Inactive members count, so their places stay reserved.
  return options_.maxPlayers == 0 || static_cast<int>(members_.size()) < options_.maxPlayers;
}

std::vector<ClientId> Room::ActiveClients(ClientId except) const {
  std::vector<ClientId> out;
  ActiveClients(except, out);
  return out;
}

void Room::ActiveClients(ClientId except, std::vector<ClientId>& out) const {
  // Whatever the caller's vector held is dropped, so one buffer can serve many calls.
  out.clear();
  for (const auto& [actor, m] : members_)
    if (!m.inactive && m.client != except) out.push_back(m.client);
}

bool Room::UpdateMaster() {
  std::int32_t next = 0;
  for (const auto& [actor, m] : members_) {
    if (!m.inactive) {
      next = actor;
      break;
    }
  }
  // Keep a master that is still active: only its leaving switches.
  if (master_ != 0) {
    auto it = members_.find(master_);
    if (it != members_.end() && !it->second.inactive) return false;
  }
  // If master 1 goes inactive while 2 and 3 stay active, 2 takes over and keeps the role when 1
  // returns. With nobody active the master becomes 0.
  bool changed = next != master_;
  master_ = next;
  return changed;
}

std::vector<std::int32_t> Room::UpdateNumbering() {
  std::vector<std::int32_t> changed;
  std::set<int> taken;
  // This pass must finish before numbers are given out, or one held by a later member would look
  // free.
  for (auto& [actor, m] : members_) {
    if (m.inactive && m.number >= 0) {
      m.number = -1;
      m.properties.erase(kPlayerNumberKey);
      changed.push_back(actor);
    } else if (!m.inactive && m.number >= 0) {
      taken.insert(m.number);
    }
  }
  for (auto& [actor, m] : members_) {
    if (m.inactive || m.number >= 0) continue;
    // The lowest free number wins: with 0 and 2 taken, the next member gets 1.
    int n = 0;
    while (taken.count(n)) ++n;
    taken.insert(n);
    m.number = n;
    m.properties.insert_or_assign(kPlayerNumberKey, Value(static_cast<std::int32_t>(n)));
    changed.push_back(actor);
  }
  return changed;
}

std::vector<std::int32_t> Room::RemoveObjectsOf(std::int32_t actor) {
  std::vector<std::int32_t> removed;
  for (auto it = objects_.begin(); it != objects_.end();) {
    if (it->second.owner == actor) {
      removed.push_back(it->first);
      it = objects_.erase(it);
    } else {
      ++it;
    }
  }
  return removed;
}

RoomListEntry Room::ListEntry() const {
  RoomListEntry e;
  e.name = name_;
  e.open = options_.open;
  e.visible = options_.visible;
  // Inactive members keep their places for a rejoin, so they count: the list shows a room
  // as full exactly when a join would be refused as full.
  e.playerCount = static_cast<int>(members_.size());
  e.maxPlayers = options_.maxPlayers;
  for (const std::string& key : options_.lobbyKeys) {
    auto it = options_.customProperties.find(key);
    // Listed keys the room has no value for are left out, not sent as null.
    if (it != options_.customProperties.end()) e.properties.insert_or_assign(key, it->second);
  }
  return e;
}

}  // namespace platform::net
