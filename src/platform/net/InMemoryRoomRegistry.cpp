/*
 * Keeps nodes, name reservations, encoded room records and tickets in one mutex-guarded store that
 * several connections share. A request runs against the store at once inside Call, but its
 * callback waits in the connection's own queue until Poll. Changes to room records are pushed as
 * bytes into the feed of every connection, the writer's own included, and Poll decodes them for
 * the listener. A room passes through Heartbeat, ReserveName and PutRoom in that order, since each
 * step checks what the one before it stored. RemoveRoom or Sweep then takes out name and record
 * together.
 */
#include "platform/net/InMemoryRoomRegistry.h"

#include <algorithm>
#include <random>

#include "platform/base/Log.h"
#include "platform/net/NodePlacement.h"

namespace platform::net {
namespace {

// The range constructor copies by length, so a zero byte inside a ticket does not cut the key
// short.
std::string TicketKey(const Ticket& ticket) { return std::string(ticket.bits.begin(), ticket.bits.end()); }

Ticket NewTicket() {
  std::random_device device;
  Ticket ticket;
  // Each 32-bit word fills four bytes, lowest first: 0x04030201 becomes 1, 2, 3, 4. The size of
  // bits must be a multiple of four, or the inner loop would write past its end.
  for (std::size_t i = 0; i < ticket.bits.size(); i += 4) {
    const std::uint32_t word = device();
    for (std::size_t b = 0; b < 4; ++b) ticket.bits[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
  }
  return ticket;
}

}  // namespace

// --- the store --------------------------------------------------------------------------------

void InMemoryRegistryStore::SetReachable(bool reachable) {
  // Affects only calls made from now on: answers already queued are still delivered, and a call
  // made during an outage is not answered when the store returns but fails at its deadline.
  std::lock_guard lock(mutex_);
  reachable_ = reachable;
}

void InMemoryRegistryStore::StoreRawRecord(const std::string& name, Bytes bytes) {
  std::lock_guard lock(mutex_);
  // Published before the move below, which would leave no bytes to send. names_ is left alone, so
  // Sweep, which walks names_, can drop such a record only if the name is also reserved.
  Publish(bytes);
  records_[name] = std::move(bytes);
}

// Needs mutex_ held. The epoch must match too, so a restarted node does not keep the rooms of its
// earlier life alive. A heartbeat exactly kNodeHeartbeatTtlMs old already counts as dead.
bool InMemoryRegistryStore::IsLive(const std::string& node, std::uint64_t epoch) const {
  auto it = nodes_.find(node);
  return it != nodes_.end() && it->second.epoch == epoch &&
         NowMs() - it->second.heartbeatMs < kNodeHeartbeatTtlMs;
}

void InMemoryRegistryStore::Publish(const Bytes& record) {
  // Runs with mutex_ held while Deliver takes each connection's feedMutex_. Code that took the two
  // in the opposite order could deadlock.
  for (InMemoryRoomRegistry* connection : connections_) connection->Deliver(record);
}

// Needs mutex_ held. `name` must not refer to the key inside names_, because the first erase would
// destroy it before its later uses. The removal keeps the node and epoch of `last`, but its entry
// carries just the name and the removed flag.
void InMemoryRegistryStore::RemoveRoomLocked(const std::string& name, const RoomRecord& last) {
  names_.erase(name);
  records_.erase(name);
  RoomRecord removal = last;
  removal.entry = RoomListEntry{};
  removal.entry.name = name;
  removal.entry.removed = true;
  Publish(removal.Encode());
}

// --- one node's connection --------------------------------------------------------------------

InMemoryRoomRegistry::InMemoryRoomRegistry(InMemoryRegistryStore& store) : store_(store) {
  std::lock_guard lock(store_.mutex_);
  store_.connections_.push_back(this);
}

InMemoryRoomRegistry::~InMemoryRoomRegistry() {
  // Taken so that no Publish is walking connections_ while this connection leaves the list. The
  // store must outlive its connections.
  std::lock_guard lock(store_.mutex_);
  std::erase(store_.connections_, this);
}

// `op` runs under the store's mutex, which is not recursive, so it must not call anything that
// locks it again, such as Call or SetReachable. `done` is only queued here and runs later from
// Poll without that lock, which is why callbacks may make new calls.
template <class T, class Op>
void InMemoryRoomRegistry::Call(RegistryCallback<T> done, Op op) {
  Pending call;
  call.deadlineMs = store_.NowMs() + kRegistryCallDeadlineMs;
  call.deliverUnavailable = [done] {
    done(RegistryRefusal<T>(ErrorCode::ServiceUnavailable, "the room registry did not answer in time"));
  };
  std::lock_guard lock(store_.mutex_);
  if (store_.reachable_) {
    call.answered = true;
    // op() is evaluated here, as the lambda is built, so the store changes now and only the result
    // waits. The result is moved out on delivery, so deliver can run once.
    call.deliver = [done, result = op()]() mutable { done(std::move(result)); };
  }
  pending_.push_back(std::move(call));
}

void InMemoryRoomRegistry::Deliver(const Bytes& record) {
  std::lock_guard lock(feedMutex_);
  feed_.push_back(record);
}

void InMemoryRoomRegistry::Heartbeat(const NodeInfo& node, RegistryCallback<Done> done) {
  Call(std::move(done), [this, node]() {
    if (node.id.empty() || node.address.empty() || node.epoch == 0 || node.maxClients <= 0)
      return RegistryRefusal<Done>(ErrorCode::InvalidOptions,
                                   "a node needs an id, an address, an epoch and a capacity");
    NodeInfo stored = node;
    stored.heartbeatMs = store_.NowMs();
    stored.placed = 0;  // the node's own counts now include what was placed on it
    store_.nodes_[node.id] = stored;
    return RegistryAnswer(Done{});
  });
}

// Ends only the node's own entry. Its names and records stay until RemoveRoom or a Sweep, and an
// epoch from an earlier life leaves a newer one untouched.
void InMemoryRoomRegistry::RemoveNode(const std::string& node, std::uint64_t epoch,
                                      RegistryCallback<Done> done) {
  Call(std::move(done), [this, node, epoch]() {
    auto it = store_.nodes_.find(node);
    if (it != store_.nodes_.end() && it->second.epoch == epoch) store_.nodes_.erase(it);
    return RegistryAnswer(Done{});  // a life that is gone already is just as ended
  });
}

void InMemoryRoomRegistry::Nodes(RegistryCallback<std::vector<NodeInfo>> done) {
  Call(std::move(done), [this]() {
    std::vector<NodeInfo> live;
    for (const auto& [id, node] : store_.nodes_)
      if (store_.IsLive(id, node.epoch)) live.push_back(node);
    return RegistryAnswer(std::move(live));
  });
}

void InMemoryRoomRegistry::PlaceRoom(const std::string& clientNode, RegistryCallback<std::string> done) {
  Call(std::move(done), [this, clientNode]() {
    std::vector<NodeInfo> live;
    for (const auto& [id, node] : store_.nodes_)
      if (store_.IsLive(id, node.epoch)) live.push_back(node);
    const NodeInfo* best = PickRoomNode(live, clientNode);
    if (best == nullptr)
      return RegistryRefusal<std::string>(ErrorCode::ServerFull, "no live node has a free place");
    // Counted on the stored node, not on the copy in `live`, so that later placements see it
    // before the node's next heartbeat resets it to 0.
    ++store_.nodes_[best->id].placed;
    return RegistryAnswer(best->id);
  });
}

void InMemoryRoomRegistry::ReserveName(const std::string& name, const std::string& node, std::uint64_t epoch,
                                       RegistryCallback<Done> done) {
  Call(std::move(done), [this, name, node, epoch]() {
    if (name.empty()) return RegistryRefusal<Done>(ErrorCode::InvalidOptions, "a room needs a name");
    if (!store_.IsLive(node, epoch))
      return RegistryRefusal<Done>(ErrorCode::NotAllowed, "node " + node + " is not live");
    // try_emplace leaves an existing holder as it is. A name held by a dead node, or by this node
    // under an earlier epoch, is therefore still taken until a Sweep frees it.
    auto [it, inserted] = store_.names_.try_emplace(name, InMemoryRegistryStore::Holder{node, epoch});
    // Asking again for a name this very node life holds succeeds, so a retried call is harmless.
    if (!inserted && (it->second.node != node || it->second.epoch != epoch))
      return RegistryRefusal<Done>(ErrorCode::NameTaken, "room " + name + " exists already");
    return RegistryAnswer(Done{});
  });
}

void InMemoryRoomRegistry::PutRoom(const RoomRecord& record, RegistryCallback<Done> done) {
  Call(std::move(done), [this, record]() {
    const std::string& name = record.entry.name;
    auto holder = store_.names_.find(name);
    if (record.entry.removed)
      return RegistryRefusal<Done>(ErrorCode::InvalidOptions, "a removal goes through RemoveRoom");
    // The end() test must come before holder is dereferenced. Matching the epoch as well stops a
    // late write from a node's earlier life from replacing the room of the current one.
    if (!store_.IsLive(record.node, record.epoch) || holder == store_.names_.end() ||
        holder->second.node != record.node || holder->second.epoch != record.epoch)
      return RegistryRefusal<Done>(ErrorCode::NotAllowed, "room " + name + " is not reserved by this node");
    Bytes bytes = record.Encode();
    store_.Publish(bytes);
    store_.records_[name] = std::move(bytes);
    return RegistryAnswer(Done{});
  });
}

void InMemoryRoomRegistry::RemoveRoom(const std::string& name, const std::string& node, std::uint64_t epoch,
                                      RegistryCallback<Done> done) {
  Call(std::move(done), [this, name, node, epoch]() {
    auto holder = store_.names_.find(name);
    if (holder == store_.names_.end())
      return RegistryRefusal<Done>(ErrorCode::RoomNotFound, "no room " + name);
    // Liveness is not asked for, so a node whose heartbeat has lapsed can still take out the rooms
    // it holds.
    if (holder->second.node != node || holder->second.epoch != epoch)
      return RegistryRefusal<Done>(ErrorCode::NotAllowed, "room " + name + " belongs to another node");
    RoomRecord last;
    last.node = node;
    last.epoch = epoch;
    store_.RemoveRoomLocked(name, last);
    return RegistryAnswer(Done{});
  });
}

void InMemoryRoomRegistry::FindRoom(const std::string& name, RegistryCallback<RoomRecord> done) {
  Call(std::move(done), [this, name]() {
    auto it = store_.records_.find(name);
    if (it == store_.records_.end())
      return RegistryRefusal<RoomRecord>(ErrorCode::RoomNotFound, "no room " + name);
    // Records are kept encoded and decoded on each read, so raw or broken bytes meet the same
    // checks as a record from a real service. One that names another room is treated as not found.
    Result<RoomRecord> record = RoomRecord::Decode(it->second, store_.limits_);
    if (!record || record->entry.name != name) {
      Log::Warning("room registry: skipping the malformed record of room '{}'", name);
      return RegistryRefusal<RoomRecord>(ErrorCode::RoomNotFound, "no usable record of room " + name);
    }
    return RegistryAnswer(std::move(*record));
  });
}

void InMemoryRoomRegistry::Rooms(RegistryCallback<std::vector<RoomRecord>> done) {
  Call(std::move(done), [this]() {
    std::vector<RoomRecord> rooms;
    for (const auto& [name, bytes] : store_.records_) {
      Result<RoomRecord> record = RoomRecord::Decode(bytes, store_.limits_);
      if (record && record->entry.name == name) {
        rooms.push_back(std::move(*record));
      } else {
        Log::Warning("room registry: skipping the malformed record of room '{}': {}", name,
                     record ? "it names another room" : record.Error());
      }
    }
    return RegistryAnswer(std::move(rooms));
  });
}

void InMemoryRoomRegistry::Subscribe(std::function<void(const RoomChange&)> listener) {
  listener_ = std::move(listener);
}

void InMemoryRoomRegistry::Sweep(RegistryCallback<SweepReport> done) {
  Call(std::move(done), [this]() {
    SweepReport report;
    for (auto it = store_.nodes_.begin(); it != store_.nodes_.end();) {
      if (store_.IsLive(it->first, it->second.epoch)) {
        ++it;
        continue;
      }
      report.nodes.push_back(it->first);
      it = store_.nodes_.erase(it);
    }
    // A room goes when its node is gone or lives on under a newer epoch.
    std::vector<std::pair<std::string, InMemoryRegistryStore::Holder>> dead;
    // Collected as copies first, because RemoveRoomLocked erases from names_, which would
    // invalidate both this loop's iterator and the name passed to it.
    for (const auto& [name, holder] : store_.names_)
      if (!store_.IsLive(holder.node, holder.epoch)) dead.emplace_back(name, holder);
    for (const auto& [name, holder] : dead) {
      RoomRecord last;
      last.node = holder.node;
      last.epoch = holder.epoch;
      store_.RemoveRoomLocked(name, last);
      report.rooms.push_back(name);
    }
    const std::int64_t now = store_.NowMs();
    // Uses the same boundary as RedeemTicket, where a ticket is expired from expiresMs onwards.
    // This clears out tickets that nobody presented.
    std::erase_if(store_.tickets_, [now](const auto& t) { return now >= t.second.expiresMs; });
    return RegistryAnswer(std::move(report));
  });
}

void InMemoryRoomRegistry::IssueTicket(const TicketGrant& grant, RegistryCallback<Ticket> done) {
  Call(std::move(done), [this, grant]() {
    if (grant.room.empty() || grant.nick.empty())
      return RegistryRefusal<Ticket>(ErrorCode::InvalidOptions, "a ticket needs a room and a nick");
    Ticket ticket = NewTicket();
    store_.tickets_[TicketKey(ticket)] = {grant, store_.NowMs() + kTicketTtlMs};
    return RegistryAnswer(ticket);
  });
}

void InMemoryRoomRegistry::RedeemTicket(const Ticket& ticket, const TicketGrant& presented,
                                        RegistryCallback<Done> done) {
  Call(std::move(done), [this, ticket, presented]() {
    auto it = store_.tickets_.find(TicketKey(ticket));
    if (it == store_.tickets_.end())
      return RegistryRefusal<Done>(ErrorCode::NotAllowed, "unknown or used ticket");
    // A copy, since the erase destroys the entry whose expiry and grant are checked below.
    const InMemoryRegistryStore::IssuedTicket issued = it->second;
    store_.tickets_.erase(it);  // used up whatever the outcome, like a read-and-delete
    if (store_.NowMs() >= issued.expiresMs)
      return RegistryRefusal<Done>(ErrorCode::NotAllowed, "expired ticket");
    if (!(issued.grant == presented))
      return RegistryRefusal<Done>(ErrorCode::NotAllowed,
                                   "the ticket was issued for another operation, room or nick");
    return RegistryAnswer(Done{});
  });
}

// Touches pending_ and listener_ without a lock, so a connection's calls and its Poll belong on
// one thread. Only feed_ is written by other connections. Answers are delivered before feed
// changes, and a change caused by a callback in the first loop still reaches the listener in this
// same Poll.
void InMemoryRoomRegistry::Poll() {
  const std::int64_t now = store_.NowMs();
  std::vector<Pending> calls;
  calls.swap(pending_);  // callbacks may call again
  for (Pending& call : calls) {
    if (call.answered) {
      call.deliver();
    } else if (now >= call.deadlineMs) {
      call.deliverUnavailable();
    } else {
      pending_.push_back(std::move(call));
    }
  }
  std::vector<Bytes> changes;
  {
    // Released before the listener runs: a listener that calls PutRoom gets back to Deliver, which
    // locks feedMutex_ again.
    std::lock_guard lock(feedMutex_);
    changes.swap(feed_);
  }
  for (const Bytes& bytes : changes) {
    Result<RoomRecord> record = RoomRecord::Decode(bytes, store_.limits_);
    if (!record) {
      Log::Warning("room registry: skipping a malformed room change: {}", record.Error());
    } else if (listener_) {
      listener_(RoomChange{std::move(*record)});
    }
  }
}

}  // namespace platform::net
