/*
 * Keeps one room server in step with a registry shared by a cluster, and decides whether a
 * client's request is handled here, refused or redirected to another node. Tick drives the work:
 * it polls the registry, sends what has fallen due and then flushes lobby changes. hosted_ holds
 * the rooms here with the state of their names, while mirror_ holds rooms elsewhere, filled by the
 * feed and corrected by full reads. A route ends in a Settle call on the core, at once or when the
 * registry answers. Losing the registry starts a new epoch, under which the rooms are registered
 * again.
 */
#include "platform/net/ClusterNode.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "platform/base/Log.h"
#include "platform/net/Room.h"

namespace platform::net {
namespace {

// Used both to issue and to redeem a ticket, so the two sides describe an operation alike. The
// default covers JoinRoom.
TicketOperation TicketOperationOf(MessageCode op) {
  switch (op) {
    case MessageCode::CreateRoom:
      return TicketOperation::CreateRoom;
    case MessageCode::RejoinRoom:
      return TicketOperation::RejoinRoom;
    case MessageCode::JoinRandomRoom:
      return TicketOperation::JoinRandomRoom;
    default:
      return TicketOperation::JoinRoom;
  }
}

// Compares the serialized forms, so a difference that ToValue leaves out does not count as a
// change.
bool SameEntry(const RoomListEntry& a, const RoomListEntry& b) { return a.ToValue() == b.ToValue(); }

// A maximum of 0 means no limit; otherwise 3 of 4 has a place and 4 of 4 has none.
bool HasFreePlace(const RoomListEntry& e) { return e.maxPlayers == 0 || e.playerCount < e.maxPlayers; }

// "host:port" as a node advertises itself; false when it is not one.
bool SplitAddress(const std::string& address, std::string& host, std::uint16_t& port) {
  // The last colon is the separator, so the colons inside a bracketed IPv6 host stay with the
  // host.
  const std::size_t colon = address.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  int value = 0;
  const char* end = address.data() + address.size();
  // The port must fill the rest of the text: "80x" and an empty port are refused. Parsing into an
  // int lets 70000 fail the range test instead of wrapping in 16 bits.
  auto [ptr, ec] = std::from_chars(address.data() + colon + 1, end, value);
  if (ec != std::errc() || ptr != end || value < 1 || value > 65535) return false;
  host = address.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  port = static_cast<std::uint16_t>(value);
  return true;
}

// Why a record another node published could not have come from the room rules (empty: it could).
std::string RecordFault(const RoomRecord& r, std::size_t maxNameBytes) {
  if (r.entry.name.size() > maxNameBytes) return "its room name is too long";
  if (r.entry.maxPlayers < 0 || r.entry.maxPlayers > 255) return "its maximum players is out of 0..255";
  if (r.entry.playerCount < 0) return "its player count is negative";
  return {};
}

RoomRoute Unavailable() {
  return RoomRoute::Refuse(ErrorCode::ServiceUnavailable, "the room registry is unreachable");
}

// The failure a client sees for a registry call that failed.
template <class T>
RoomRoute Refusal(const RegistryResult<T>& r, const std::string& room) {
  // Other errors reach the client as an unreachable registry, so a caller that wants to tell one
  // apart must test for it first, as Redeem does with NotAllowed.
  switch (r.error) {
    case ErrorCode::NameTaken:
      return RoomRoute::Refuse(ErrorCode::NameTaken, fmt::format("a room named \"{}\" exists", room));
    case ErrorCode::ServerFull:
      return RoomRoute::Refuse(ErrorCode::ServerFull, "every server of the cluster is full");
    default:
      return Unavailable();
  }
}

}  // namespace

const char* RegistryStateName(RegistryState state) {
  switch (state) {
    case RegistryState::Connecting:
      return "connecting";
    case RegistryState::Up:
      return "up";
    case RegistryState::Down:
      return "down";
  }
  return "unknown";
}

std::string ClusterStatus::Summary() const {
  return fmt::format("node {}, registry {}, {} rooms hosted ({} unlisted), {} elsewhere, {} nodes", nodeId,
                     RegistryStateName(registry), roomsHosted, roomsUnlisted, roomsElsewhere, liveNodes);
}

ClusterNode::ClusterNode(RoomRegistry& registry, RoomServerCore& core, const Clock& clock,
                         ClusterNodeConfig config)
    : registry_(registry),
      core_(core),
      clock_(clock),
      config_(std::move(config)),
      self_(std::make_shared<ClusterNode*>(this)),
      epoch_(NewNodeEpoch()),
      feedGeneration_(registry.FeedGeneration()) {
  // The callback captures a bare `this`, which is why the destructor has to replace it.
  registry_.Subscribe([this](const RoomChange& change) { OnFeed(change.record); });
  core_.AttachCluster(this);
}

// Detaches from the core and the feed so that neither calls into a destroyed node; answers still
// on their way are dropped by Bound. Nothing is sent to the registry here, as that is the work of
// Leave.
ClusterNode::~ClusterNode() {
  core_.AttachCluster(nullptr);
  registry_.Subscribe({});
}

template <class T, class F>
RegistryCallback<T> ClusterNode::Bound(F f) {
  // The weak pointer tracks the node's lifetime through self_, and an answer that comes after the
  // node is gone is dropped. It does not tell epochs apart, so Reserve and Put compare those
  // themselves.
  return [weak = std::weak_ptr<ClusterNode*>(self_), f = std::move(f)](RegistryResult<T> result) mutable {
    if (weak.lock()) f(std::move(result));
  };
}

template <class T>
bool ClusterNode::Failed(const RegistryResult<T>& result, const char* call) {
  // True for any error, but only an unreachable registry takes the node down. NameTaken, for
  // example, is an answer from a registry that works.
  if (result.Ok()) return false;
  if (result.error == ErrorCode::ServiceUnavailable) GoDown(fmt::format("{}: {}", call, result.reason));
  return true;
}

void ClusterNode::GoDown(const std::string& reason) {
  // Several calls may fail in the same outage; the first one does the work, and the rest must not
  // change the epoch again.
  if (state_ == RegistryState::Down) return;
  Log::Warning("cluster node {}: the room registry is unreachable ({}); rooms play on, reconnecting",
               config_.nodeId, reason);
  state_ = RegistryState::Down;
  // Whatever the registry still holds of this life may be swept meanwhile: the next one starts clean.
  epoch_ = NewNodeEpoch();
  reserved_.clear();
  for (auto& [name, room] : hosted_) {
    // A lost name stays lost, because another node holds it. The other rooms go back to None, so
    // that PublishDue asks for their names again under the new epoch.
    if (room.reservation != Hosted::Reservation::Lost) room.reservation = Hosted::Reservation::None;
    room.dirty = true;
    // Put ignores answers from an earlier epoch, so the flag has to be cleared here or the room
    // would not be published again.
    room.putInFlight = false;
  }
}

void ClusterNode::Tick() {
  // Polling comes first, so that the decisions below can use what it brings in.
  registry_.Poll();
  // A leaving node keeps polling for the answer to its removal but sends no more heartbeats or
  // records, which would register it again.
  if (leaving_) return FlushLobby();
  const std::int64_t now = clock_.NowMs();
  if (registry_.FeedGeneration() != feedGeneration_) OnFeedMended();
  // Runs in whatever state the registry is, since a successful heartbeat is the one way back to
  // Up. The other periodic calls wait for that.
  if (!heartbeatInFlight_ && now >= nextHeartbeatMs_) Heartbeat();
  if (state_ == RegistryState::Up) {
    if (now >= nextSweepMs_) Sweep();
    if (now >= nextResyncMs_) Resync();
    PublishDue();
  }
  FlushLobby();
}

void ClusterNode::Leave() {
  if (leaving_) return;
  leaving_ = true;
  if (state_ != RegistryState::Up) {
    left_ = true;  // nothing to reach: the sweep of the other nodes ends this life
    return;
  }
  Log::Info("cluster node {}: leaving the cluster with {} rooms", config_.nodeId, hosted_.size());
  std::vector<std::string> names;
  // Asked counts as well as Held: the registry may grant the name before it sees the removal. A
  // Lost name belongs to another node and is left alone.
  for (const auto& [name, room] : hosted_)
    if (room.reservation == Hosted::Reservation::Held || room.reservation == Hosted::Reservation::Asked)
      names.push_back(name);
  // Names reserved for a create whose room has not appeared yet are not in hosted_ and have to be
  // given back too.
  for (const std::string& name : reserved_) names.push_back(name);
  for (const std::string& name : names)
    registry_.RemoveRoom(name, config_.nodeId, epoch_, [](RegistryResult<Done>) {});
  // The registry answers in order: once the node is out, so are the rooms before it.
  registry_.RemoveNode(config_.nodeId, epoch_, Bound<Done>([this](RegistryResult<Done> r) {
                         if (!r.Ok())
                           Log::Warning(
                               "cluster node {}: left without the registry's word ({}); the sweep of "
                               "the other nodes removes its rooms",
                               config_.nodeId, r.reason);
                         // Set whatever the answer was, so a failed removal does not keep the node
                         // from having left.
                         left_ = true;
                       }));
}

// A feed that broke may have lost changes, and a registry that restarted has lost this node's
// rooms: the mirror is read again in full and every room here is published again.
void ClusterNode::OnFeedMended() {
  // Taken over first, so that one break in the feed is handled once.
  feedGeneration_ = registry_.FeedGeneration();
  nextResyncMs_ = clock_.NowMs();
  for (auto& [name, room] : hosted_) {
    // Back to None makes PublishDue reserve the name before it puts the record. Asked is left
    // alone because its answer is still to come.
    if (room.reservation == Hosted::Reservation::Held) room.reservation = Hosted::Reservation::None;
    room.dirty = true;
  }
}

ClusterStatus ClusterNode::Status() const {
  ClusterStatus status;
  status.nodeId = config_.nodeId;
  status.registry = state_;
  status.roomsHosted = hosted_.size();
  // Counts the rooms that lost their name to another node; those still waiting for a reservation
  // are not included.
  status.roomsUnlisted =
      static_cast<std::size_t>(std::count_if(hosted_.begin(), hosted_.end(), [](const auto& h) {
        return h.second.reservation == Hosted::Reservation::Lost;
      }));
  status.roomsElsewhere = mirror_.size();
  status.liveNodes = nodes_.size();
  return status;
}

// --- staying alive --------------------------------------------------------------------------------

void ClusterNode::Heartbeat() {
  NodeInfo self;
  self.id = config_.nodeId;
  self.address = fmt::format("{}:{}", config_.advertisedHost, config_.advertisedPort);
  self.epoch = epoch_;
  self.clients = static_cast<int>(core_.Stats().clients);
  self.rooms = static_cast<int>(hosted_.size());
  self.maxClients = config_.maxClients;
  // Holds back a second heartbeat, as the next due time is not moved until the answer comes. It is
  // set before the call, so an answer delivered inside the call would still clear it.
  heartbeatInFlight_ = true;
  registry_.Heartbeat(self, Bound<Done>([this](RegistryResult<Done> r) { OnHeartbeat(r); }));
}

void ClusterNode::OnHeartbeat(const RegistryResult<Done>& result) {
  heartbeatInFlight_ = false;
  const std::int64_t now = clock_.NowMs();
  if (!result.Ok()) {
    // The registry answered, so it is reachable: the state stays as it is and the normal interval
    // applies.
    if (result.error != ErrorCode::ServiceUnavailable) {
      Log::Error("cluster node {}: the room registry refused its heartbeat: {}", config_.nodeId,
                 result.reason);
      nextHeartbeatMs_ = now + kNodeHeartbeatEveryMs;
    } else {
      GoDown("heartbeat: " + result.reason);
      // Waits the current backoff and then doubles it for the next failure, up to the maximum: a
      // first wait of w is followed by 2w and 4w. A success resets it.
      nextHeartbeatMs_ = now + backoffMs_;
      backoffMs_ = std::min(2 * backoffMs_, kRegistryMaxBackoffMs);
    }
    return;
  }
  const RegistryState before = state_;
  state_ = RegistryState::Up;
  backoffMs_ = kRegistryFirstBackoffMs;
  nextHeartbeatMs_ = now + kNodeHeartbeatEveryMs;
  if (before != RegistryState::Up) {
    if (before == RegistryState::Down)
      Log::Info("cluster node {}: the room registry is reachable again; re-registering {} rooms",
                config_.nodeId, hosted_.size());
    // The sweep goes first, so that the names of this node's earlier life are free to take again.
    Sweep();
    // Changes may have been missed before the registry was up, so the mirror is read in full on
    // the next Tick.
    nextResyncMs_ = now;
  }
  RefreshNodes();
}

void ClusterNode::RefreshNodes() {
  // Runs after each successful heartbeat. If the call fails, the previous list stays in use, so
  // redirects can still find addresses.
  registry_.Nodes(Bound<std::vector<NodeInfo>>([this](RegistryResult<std::vector<NodeInfo>> r) {
    if (Failed(r, "node list")) return;
    nodes_.clear();
    for (NodeInfo& node : r.value) nodes_.emplace(node.id, std::move(node));
  }));
}

void ClusterNode::Sweep() {
  // Set when the sweep is sent, so a failed one also waits for the interval, and the extra sweep
  // on reconnecting pushes the regular one back.
  nextSweepMs_ = clock_.NowMs() + kRegistrySweepEveryMs;
  registry_.Sweep(Bound<SweepReport>([this](RegistryResult<SweepReport> r) {
    if (Failed(r, "sweep") || r.value.nodes.empty()) return;
    Log::Info("cluster node {}: swept {} dead nodes and their {} rooms", config_.nodeId, r.value.nodes.size(),
              r.value.rooms.size());
  }));
}

// --- this node's rooms ------------------------------------------------------------------------------

void ClusterNode::OnRoomChanged(const Room& room) {
  auto [it, added] = hosted_.try_emplace(room.Name());
  Hosted& h = it->second;
  // A created room had its name reserved before it existed. Moving the name from reserved_ to Held
  // saves asking for it again; a room without such a reservation is picked up by PublishDue.
  if (added && reserved_.erase(room.Name())) h.reservation = Hosted::Reservation::Held;
  h.entry = room.ListEntry();
  // Changes made between two puts collapse into one record with the latest entry.
  h.dirty = true;
}

void ClusterNode::OnRoomEnded(const std::string& name) {
  // A name can still be in reserved_ if the create was let through but no room came of it.
  const bool reservedForCreate = reserved_.erase(name) > 0;
  auto it = hosted_.find(name);
  // Worked out before the entry is erased. A Lost room must not ask for removal, since the name is
  // another node's.
  const bool holdsName =
      reservedForCreate || (it != hosted_.end() && (it->second.reservation == Hosted::Reservation::Held ||
                                                    it->second.reservation == Hosted::Reservation::Asked));
  if (it != hosted_.end()) hosted_.erase(it);
  if (!holdsName || state_ != RegistryState::Up) return;  // an outage's sweep takes it
  registry_.RemoveRoom(name, config_.nodeId, epoch_,
                       Bound<Done>([this](RegistryResult<Done> r) { Failed(r, "room removal"); }));
}

void ClusterNode::PublishDue() {
  const std::int64_t now = clock_.NowMs();
  // The name comes first and the record second, so a record goes out only for a name this node
  // holds. A room has at most one put in flight, and a change inside the interval stays dirty
  // until it has passed. Neither call adds or erases entries of hosted_, so the loop stays valid.
  for (auto& [name, room] : hosted_) {
    if (room.reservation == Hosted::Reservation::None) {
      Reserve(name);
    } else if (room.reservation == Hosted::Reservation::Held && room.dirty && !room.putInFlight &&
               now - room.lastPutMs >= kRoomPublishEveryMs) {
      Put(name, room);
    }
  }
}

void ClusterNode::Reserve(const std::string& name) {
  // Keeps the next Tick from asking again while the answer is on its way.
  hosted_.at(name).reservation = Hosted::Reservation::Asked;
  registry_.ReserveName(
      name, config_.nodeId, epoch_, Bound<Done>([this, name, epoch = epoch_](RegistryResult<Done> r) {
        auto it = hosted_.find(name);
        if (it == hosted_.end() || epoch != epoch_) return;  // ended meanwhile, or an earlier life's answer
        Hosted& h = it->second;
        if (r.Ok()) {
          h.reservation = Hosted::Reservation::Held;
        } else if (r.error == ErrorCode::NameTaken) {
          // Final for as long as the room lives: PublishDue skips it, and neither an outage nor a
          // mended feed resets it.
          h.reservation = Hosted::Reservation::Lost;
          Log::Warning("cluster node {}: room \"{}\" plays on unlisted: another node took its name meanwhile",
                       config_.nodeId, name);
        } else {
          h.reservation = Hosted::Reservation::None;
          Failed(r, "name reservation");
        }
      }));
}

void ClusterNode::Put(const std::string& name, Hosted& room) {
  // Cleared before sending, so a change that comes while the put is in flight marks the room again
  // and gets a put of its own.
  room.dirty = false;
  room.putInFlight = true;
  room.lastPutMs = clock_.NowMs();
  RoomRecord record{config_.nodeId, epoch_, room.entry};
  registry_.PutRoom(record, Bound<Done>([this, name, epoch = epoch_](RegistryResult<Done> r) {
                      auto it = hosted_.find(name);
                      if (it == hosted_.end() || epoch != epoch_) return;
                      Hosted& h = it->second;
                      h.putInFlight = false;
                      if (r.Ok()) return;
                      // The failed record goes out again later, but not before the publish
                      // interval counted from lastPutMs is over.
                      h.dirty = true;
                      // The registry dropped this life's name (the node was silent past its heartbeat): take
                      // it again.
                      if (r.error == ErrorCode::NotAllowed) h.reservation = Hosted::Reservation::None;
                      Failed(r, "room record");
                    }));
}

// --- operations -------------------------------------------------------------------------------------

void ClusterNode::Route(std::uint64_t id, const RoomRequest& request) {
  // A ticket means another node already sent the client here. Handling it first keeps the request
  // from being redirected again.
  if (request.ticket) return Redeem(id, request);
  if (request.operation == MessageCode::CreateRoom) return RouteCreate(id, request);
  RouteElsewhere(id, request);
}

void ClusterNode::RouteCreate(std::uint64_t id, const RoomRequest& request) {
  // These names are known to be taken without asking the registry, so the answer is the same
  // during an outage.
  if (mirror_.count(request.room) || hosted_.count(request.room) || reserved_.count(request.room))
    return core_.Settle(
        id, RoomRoute::Refuse(ErrorCode::NameTaken, fmt::format("a room named \"{}\" exists", request.room)));
  if (state_ != RegistryState::Up) return core_.Settle(id, Unavailable());
  // The request is captured by copy, because the answer may come after the caller's object is
  // gone.
  registry_.PlaceRoom(config_.nodeId, Bound<std::string>([this, id, request](RegistryResult<std::string> r) {
                        if (Failed(r, "placement")) return core_.Settle(id, Refusal(r, request.room));
                        // A node this one has no address of yet takes no redirect: the room stays here.
                        if (r.value == config_.nodeId || !nodes_.count(r.value))
                          return ReserveForCreate(id, request.room);
                        SendElsewhere(id, request, r.value);
                      }));
}

// Join by name, rejoin and join random without a ticket: the room is not here (or, for join
// random, no room here has a place), so the lobby mirror says where it is.
void ClusterNode::RouteElsewhere(std::uint64_t id, const RoomRequest& request) {
  const Mirrored* found = nullptr;
  if (request.operation == MessageCode::JoinRandomRoom) {
    found = MatchRandom();
  } else if (auto it = mirror_.find(request.room); it != mirror_.end()) {
    found = &it->second;
    const RoomListEntry& e = found->record.entry;
    // A rejoin skips the open and full tests and leaves the decision to the node that hosts the
    // room.
    if (request.operation == MessageCode::JoinRoom && !e.open)
      return core_.Settle(id, RoomRoute::Refuse(ErrorCode::RoomClosed, "the room is closed"));
    if (request.operation == MessageCode::JoinRoom && !HasFreePlace(e))
      return core_.Settle(id, RoomRoute::Refuse(ErrorCode::RoomFull, "the room is full"));
  }
  // A room made on another node moments ago may not have reached the mirror yet: the registry
  // is asked once before the server answers as it would alone (room not found, no match).
  if (!found && request.operation == MessageCode::JoinRoom && state_ == RegistryState::Up)
    return LookUpThenRoute(id, request);
  if (!found) return core_.Settle(id, RoomRoute::GoHere());
  // The room is known to be elsewhere, but without the registry there is no ticket to send the
  // client with.
  if (state_ != RegistryState::Up) return core_.Settle(id, Unavailable());
  RoomRequest forwarded = request;
  // A random join has to name the room that was matched, because the ticket is issued for that
  // name.
  forwarded.room = found->record.entry.name;
  SendElsewhere(id, forwarded, found->record.node);
}

void ClusterNode::LookUpThenRoute(std::uint64_t id, const RoomRequest& request) {
  registry_.FindRoom(request.room, Bound<RoomRecord>([this, id, request](RegistryResult<RoomRecord> r) {
                       // A missing room is an ordinary answer here, so it is tested before Failed.
                       // A record that names this node gets the same reply, which avoids
                       // redirecting the client back to where it is.
                       if (r.error == ErrorCode::RoomNotFound || (r.Ok() && r.value.node == config_.nodeId))
                         return core_.Settle(id, RoomRoute::GoHere());
                       if (Failed(r, "room lookup")) return core_.Settle(id, Refusal(r, request.room));
                       if (!RecordFault(r.value, core_.Limits().maxNameBytes).empty())
                         return core_.Settle(id, RoomRoute::GoHere());
                       const RoomListEntry& e = r.value.entry;
                       if (!e.open)
                         return core_.Settle(id,
                                             RoomRoute::Refuse(ErrorCode::RoomClosed, "the room is closed"));
                       if (!HasFreePlace(e))
                         return core_.Settle(id, RoomRoute::Refuse(ErrorCode::RoomFull, "the room is full"));
                       SendElsewhere(id, request, r.value.node);
                     }));
}

// Takes the first fitting room in the mirror's order. Rooms on nodes missing from nodes_ are
// passed over, since there would be no address to send the client to.
const ClusterNode::Mirrored* ClusterNode::MatchRandom() const {
  for (const auto& [name, m] : mirror_) {
    const RoomListEntry& e = m.record.entry;
    if (e.open && e.visible && HasFreePlace(e) && nodes_.count(m.record.node)) return &m;
  }
  return nullptr;
}

void ClusterNode::SendElsewhere(std::uint64_t id, const RoomRequest& request, const std::string& node) {
  auto target = nodes_.find(node);
  std::string host;
  std::uint16_t port = 0;
  if (target == nodes_.end() || !SplitAddress(target->second.address, host, port)) {
    Log::Warning("cluster node {}: node {} has no usable address to send clients to", config_.nodeId, node);
    return core_.Settle(id, Unavailable());
  }
  // Redeem builds the same three values on the target node from the client's request, so what is
  // granted here must match what the client presents there.
  const TicketGrant grant{TicketOperationOf(request.operation), request.room, request.nick};
  // Host and port are copied because nodes_ may be rebuilt before the ticket arrives.
  registry_.IssueTicket(grant, Bound<Ticket>([this, id, request, host, port](RegistryResult<Ticket> r) {
                          if (Failed(r, "ticket")) return core_.Settle(id, Refusal(r, request.room));
                          core_.Settle(id, RoomRoute::SendTo(net::Redirect{request.operation, host, port,
                                                                           r.value, request.room}));
                        }));
}

void ClusterNode::Redeem(std::uint64_t id, const RoomRequest& request) {
  if (state_ != RegistryState::Up) return core_.Settle(id, Unavailable());
  const TicketGrant presented{TicketOperationOf(request.operation), request.room, request.nick};
  registry_.RedeemTicket(*request.ticket, presented, Bound<Done>([this, id, request](RegistryResult<Done> r) {
    // Tested before Failed, because Refusal would report it to the client as an unreachable
    // registry.
    if (r.error == ErrorCode::NotAllowed)
      return core_.Settle(id,
                          RoomRoute::Refuse(ErrorCode::NotAllowed,
                                            "the ticket is unknown, used, expired or for another operation"));
    if (Failed(r, "ticket")) return core_.Settle(id, Refusal(r, request.room));
    // The ticket admits the client but does not hold the name, which this node still has to
    // reserve for itself.
    if (request.operation == MessageCode::CreateRoom) return ReserveForCreate(id, request.room);
    core_.Settle(id, RoomRoute::GoHere());
  }));
}

void ClusterNode::ReserveForCreate(std::uint64_t id, const std::string& name) {
  registry_.ReserveName(name, config_.nodeId, epoch_, Bound<Done>([this, id, name](RegistryResult<Done> r) {
                          if (Failed(r, "name reservation")) return core_.Settle(id, Refusal(r, name));
                          // Must come before Settle: if the core creates the room inside that
                          // call, OnRoomChanged looks for the name here to mark it Held.
                          reserved_.insert(name);
                          core_.Settle(id, RoomRoute::GoHere());
                        }));
}

// --- the lobby mirror -------------------------------------------------------------------------------

bool ClusterNode::KnowsRoom(const std::string& name) const { return mirror_.count(name) > 0; }

std::vector<RoomListEntry> ClusterNode::RemoteListing() const {
  std::vector<RoomListEntry> listed;
  // Hidden rooms are left out of the listing but stay in the mirror, where a join by name can find
  // them.
  for (const auto& [name, m] : mirror_)
    if (m.record.entry.visible) listed.push_back(m.record.entry);
  return listed;
}

void ClusterNode::OnFeed(const RoomRecord& record) {
  if (record.node == config_.nodeId) return;  // this node's own rooms reach its lobby through the core
  if (std::string fault = RecordFault(record, core_.Limits().maxNameBytes); !fault.empty()) {
    Log::Warning("cluster node {}: skipping a room record of node {}: {}", config_.nodeId, record.node,
                 fault);
    return;
  }
  const std::string& name = record.entry.name;
  if (!record.entry.removed) return Mirror(record);
  // Only the room's own life removes it: a sweep of an earlier epoch leaves the newer room listed.
  auto it = mirror_.find(name);
  if (it != mirror_.end() && it->second.record.node == record.node && it->second.record.epoch == record.epoch)
    Unmirror(name);
}

void ClusterNode::Resync() {
  nextResyncMs_ = clock_.NowMs() + kMirrorResyncEveryMs;
  registry_.Rooms(Bound<std::vector<RoomRecord>>([this](RegistryResult<std::vector<RoomRecord>> r) {
    if (Failed(r, "room list")) return;
    std::set<std::string> present;
    for (const RoomRecord& record : r.value) {
      if (record.node == config_.nodeId || !RecordFault(record, core_.Limits().maxNameBytes).empty())
        continue;
      present.insert(record.entry.name);
      Mirror(record);
    }
    const std::int64_t now = clock_.NowMs();
    std::vector<std::string> gone;
    for (auto& [name, m] : mirror_) {
      if (present.count(name)) continue;
      // One read without the room only notes the time, so a room the feed announced while the list
      // was on its way is not dropped. The next read is brought forward, and the room goes if it
      // is still missing after kMirrorConfirmGoneMs. Being seen again through Mirror resets the
      // mark to -1.
      if (m.missingSinceMs < 0) {
        m.missingSinceMs = now;
        nextResyncMs_ = std::min(nextResyncMs_, now + kMirrorConfirmGoneMs);
      } else if (now - m.missingSinceMs >= kMirrorConfirmGoneMs) {
        gone.push_back(name);
      }
    }
    // Done after the loop because Unmirror erases from the map being walked.
    for (const std::string& name : gone) Unmirror(name);
  }));
}

// As a single server does: a changed room goes to the lobby while it is visible, and once more
// when it stops being visible, so that lobby caches drop it.
void ClusterNode::Mirror(const RoomRecord& record) {
  auto [it, added] = mirror_.try_emplace(record.entry.name);
  Mirrored& m = it->second;
  m.missingSinceMs = -1;
  // Has to be worked out before the stored record is overwritten.
  const bool changed = added || !SameEntry(m.record.entry, record.entry);
  m.record = record;  // a new life of the same room changes nothing a lobby shows
  if (!changed) return;
  // `listed` remembers whether the lobby was last told of a visible room. When such a room turns
  // hidden its entry is sent once more, and later changes stay silent until it is visible again.
  if (record.entry.visible || m.listed) lobbyChanges_.push_back(record.entry);
  m.listed = record.entry.visible;
}

void ClusterNode::Unmirror(const std::string& name) {
  auto it = mirror_.find(name);
  if (it == mirror_.end()) return;
  // A room the lobby does not show goes without a notice.
  if (it->second.listed) {
    RoomListEntry gone;
    gone.name = name;
    gone.removed = true;
    lobbyChanges_.push_back(gone);
  }
  mirror_.erase(it);
}

void ClusterNode::FlushLobby() {
  if (lobbyChanges_.empty()) return;
  std::vector<RoomListEntry> changes;
  // Swapping empties the member before the core is called, so a change raised during that call
  // goes into the next batch.
  changes.swap(lobbyChanges_);
  core_.SendLobbyChanges(std::move(changes));
}

}  // namespace platform::net
