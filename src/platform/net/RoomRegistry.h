#pragma once
// The shared room registry of a cluster of room servers: which nodes are alive and how loaded,
// which room names are taken, where each room lives, and single-use tickets that carry a
// client from one node to another. Every call completes later, through its callback, when the
// owner calls Poll() from its Tick: the server's one thread never waits on the registry. A call
// that has no answer within kRegistryCallDeadlineMs fails with ErrorCode::ServiceUnavailable.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/Protocol.h"
#include "platform/net/RoomRecords.h"
#include "platform/net/Ticket.h"

namespace platform::net {

inline constexpr std::int64_t kRegistryCallDeadlineMs = 500;
inline constexpr std::int64_t kNodeHeartbeatTtlMs = 3000;    // a node unseen this long is dead
inline constexpr std::int64_t kNodeHeartbeatEveryMs = 1000;  // how often a node refreshes itself
inline constexpr std::int64_t kTicketTtlMs = 10000;

// One server process of the cluster as it last reported itself.
struct NodeInfo {
  std::string id;
  std::string address;      // host:port clients are sent to
  std::uint64_t epoch = 0;  // random per start: a restarted node is a new life
  int clients = 0;
  int rooms = 0;
  int maxClients = 0;
  std::int64_t heartbeatMs = 0;  // registry time of the last heartbeat (set by the registry)
  // Rooms the registry placed here since that heartbeat (set by the registry): counted as load
  // until the node reports them itself, so a burst of creates spreads instead of piling up.
  int placed = 0;
};

// A new random epoch for a node that is starting.
std::uint64_t NewNodeEpoch();

// Where a room lives and what the lobby lists about it (entry.name is the room's name).
struct RoomRecord {
  std::string node;
  std::uint64_t epoch = 0;
  RoomListEntry entry;

  // The stored form, decoded with the wire limits like anything read from outside.
  Bytes Encode() const;
  static Result<RoomRecord> Decode(std::span<const std::uint8_t> data, const WireLimits& limits);
};

// The operations a ticket may authorise on the node it leads to.
enum class TicketOperation : std::uint8_t { CreateRoom, JoinRoom, JoinRandomRoom, RejoinRoom };

// What a ticket is bound to; presenting it for anything else fails and still uses it up.
struct TicketGrant {
  TicketOperation operation = TicketOperation::JoinRoom;
  std::string room;
  std::string nick;
  friend bool operator==(const TicketGrant&, const TicketGrant&) = default;
};

// One change of the room list, as the feed reports it to every node's lobby mirror.
struct RoomChange {
  RoomRecord record;  // entry.removed is set for a room that is gone
};

// What a sweep removed; a second sweep of the same state removes nothing.
struct SweepReport {
  std::vector<std::string> nodes;
  std::vector<std::string> rooms;
};

struct Done {};  // the value of a call that only succeeds or fails

template <class T>
struct RegistryResult {
  ErrorCode error = ErrorCode::None;
  std::string reason;  // for the log; never holds a ticket
  T value{};
  bool Ok() const { return error == ErrorCode::None; }
};

template <class T>
RegistryResult<T> RegistryRefusal(ErrorCode code, std::string reason) {
  RegistryResult<T> result;
  result.error = code;
  result.reason = std::move(reason);
  return result;
}

template <class T>
RegistryResult<T> RegistryAnswer(T value) {
  RegistryResult<T> result;
  result.value = std::move(value);
  return result;
}

template <class T>
using RegistryCallback = std::function<void(RegistryResult<T>)>;

class RoomRegistry {
 public:
  virtual ~RoomRegistry() = default;

  // Announces or refreshes this node (id, address, epoch, load). A heartbeat with a new epoch
  // starts a new life: rooms of the earlier epoch are not this node's any more.
  virtual void Heartbeat(const NodeInfo& node, RegistryCallback<Done> done) = 0;
  // Ends a node life on a clean stop: its node record goes at once, so no placement or redirect
  // picks it while its heartbeat would still run. Its rooms go through RemoveRoom first.
  virtual void RemoveNode(const std::string& node, std::uint64_t epoch, RegistryCallback<Done> done) = 0;
  // The live nodes, ordered by id.
  virtual void Nodes(RegistryCallback<std::vector<NodeInfo>> done) = 0;
  // The live node a new room should go to: the most free capacity (clients / maxClients, then
  // rooms), a tie going to `clientNode`. ServerFull when every node is full. Each placement
  // counts against its node until the node's next heartbeat.
  virtual void PlaceRoom(const std::string& clientNode, RegistryCallback<std::string> done) = 0;

  // Takes `name` cluster-wide for a room of `node`; NameTaken if anyone holds it already.
  virtual void ReserveName(const std::string& name, const std::string& node, std::uint64_t epoch,
                           RegistryCallback<Done> done) = 0;
  // Publishes a room's record; the name must be reserved by the record's node and epoch.
  virtual void PutRoom(const RoomRecord& record, RegistryCallback<Done> done) = 0;
  // Ends a room: its record and name go, and the feed reports the removal.
  virtual void RemoveRoom(const std::string& name, const std::string& node, std::uint64_t epoch,
                          RegistryCallback<Done> done) = 0;
  // The record of room `name`; RoomNotFound when the registry has none (or only a malformed one).
  virtual void FindRoom(const std::string& name, RegistryCallback<RoomRecord> done) = 0;
  // Every well-formed room record, ordered by name, for a full resync of a lobby mirror.
  virtual void Rooms(RegistryCallback<std::vector<RoomRecord>> done) = 0;
  // Receives each room change of the whole cluster from Poll(); replaces an earlier listener.
  virtual void Subscribe(std::function<void(const RoomChange&)> listener) = 0;
  // Counts the feed's subscriptions: when it moves, the feed was broken and changes may have been
  // missed meanwhile, so a lobby mirror resyncs in full. A feed that cannot break stays at 0.
  virtual std::uint64_t FeedGeneration() const { return 0; }
  // Removes the nodes whose heartbeat expired, with their rooms, names and records (and rooms
  // of a node's earlier epochs), and reports the removals on the feed. Idempotent.
  virtual void Sweep(RegistryCallback<SweepReport> done) = 0;

  // Issues a ticket bound to `grant`, valid for kTicketTtlMs.
  virtual void IssueTicket(const TicketGrant& grant, RegistryCallback<Ticket> done) = 0;
  // Uses a ticket up; NotAllowed if it is unknown, expired, already used or bound to another
  // grant than `presented`.
  virtual void RedeemTicket(const Ticket& ticket, const TicketGrant& presented,
                            RegistryCallback<Done> done) = 0;

  // Runs the callbacks of answered calls and the feed; fails calls past their deadline.
  virtual void Poll() = 0;
};

}  // namespace platform::net
