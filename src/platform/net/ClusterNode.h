#pragma once
// One room server as a node of a cluster that shares a RoomRegistry. The node keeps itself
// alive in the registry (heartbeat with its load, a random epoch per life), reserves room names
// before rooms exist, publishes its rooms, places creates on the node with the most room,
// redirects operations whose room lives elsewhere (with a single-use ticket) and redeems the
// tickets of clients sent here. Its lobby lists the whole cluster: a mirror of the other nodes'
// rooms fed by the registry's change feed turns into the same room-list deltas a single server
// sends. When the registry is unreachable, rooms play on, lists stay as last known and what
// needs the registry fails at once with ServiceUnavailable until a reconnect (with backoff)
// re-registers the live rooms under a new epoch.
//
// Runs on the server's one thread: call Tick() from the service loop, after the core's Tick.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/net/MillisecondClock.h"
#include "platform/net/RoomCluster.h"
#include "platform/net/RoomRegistry.h"
#include "platform/net/RoomServerCore.h"

namespace platform::net {

struct ClusterNodeConfig {
  std::string nodeId;
  std::string advertisedHost;  // where clients sent to this node connect
  std::uint16_t advertisedPort = kDefaultPort;
  int maxClients = 512;
};

inline constexpr std::int64_t kRoomPublishEveryMs = 250;     // at most 4 records per room per second
inline constexpr std::int64_t kMirrorResyncEveryMs = 30000;  // full resync of the lobby mirror
// A room a resync no longer finds stays listed until a resync this much later confirms it gone:
// a registry that restarted empty is refilled by its nodes meanwhile, and lobbies see no gap.
inline constexpr std::int64_t kMirrorConfirmGoneMs = 5000;
inline constexpr std::int64_t kRegistrySweepEveryMs = 1000;   // dead-node sweep
inline constexpr std::int64_t kRegistryFirstBackoffMs = 500;  // first retry after an outage
inline constexpr std::int64_t kRegistryMaxBackoffMs = 10000;  // backoff doubles up to this

enum class RegistryState : std::uint8_t {
  Connecting,  // no heartbeat answered yet
  Up,
  Down,  // a call went unanswered: reconnecting with backoff
};
const char* RegistryStateName(RegistryState state);

// What the server's status line shows of the node.
struct ClusterStatus {
  std::string nodeId;
  RegistryState registry = RegistryState::Connecting;
  std::size_t roomsHosted = 0;
  std::size_t roomsUnlisted = 0;   // playing here, but their name was taken during an outage
  std::size_t roomsElsewhere = 0;  // the other nodes' rooms this node's lobby knows
  std::size_t liveNodes = 0;       // as of the last node list

  // For the server's status line: "node a, registry up, 3 rooms hosted (1 unlisted), 4 elsewhere, 2 nodes".
  std::string Summary() const;
};

class ClusterNode final : public RoomCluster {
 public:
  // Attaches itself to `core` until destroyed; `registry` and `core` outlive the node.
  ClusterNode(RoomRegistry& registry, RoomServerCore& core, const Clock& clock, ClusterNodeConfig config);
  ~ClusterNode() override;
  ClusterNode(const ClusterNode&) = delete;
  ClusterNode& operator=(const ClusterNode&) = delete;

  // Registry answers, heartbeat, sweep, publishing and resync; call every service loop.
  void Tick();

  // On a clean stop: takes this node's rooms and then the node itself out of the registry at
  // once, instead of leaving them to the other nodes' sweep. Keep calling Tick() (or the
  // registry's Poll()) until Left(), which the call deadline bounds; then destroy the node.
  void Leave();
  bool Left() const { return left_; }

  ClusterStatus Status() const;
  std::uint64_t Epoch() const { return epoch_; }

  // RoomCluster
  void Route(std::uint64_t id, const RoomRequest& request) override;
  void OnRoomChanged(const Room& room) override;
  void OnRoomEnded(const std::string& name) override;
  bool KnowsRoom(const std::string& name) const override;
  std::vector<RoomListEntry> RemoteListing() const override;

 private:
  // A room of this node, as last published.
  struct Hosted {
    enum class Reservation : std::uint8_t { None, Asked, Held, Lost };
    RoomListEntry entry;
    Reservation reservation = Reservation::None;
    bool dirty = true;
    bool putInFlight = false;
    std::int64_t lastPutMs = -kRoomPublishEveryMs;
  };
  // A room of another node, as the lobby mirror holds it.
  struct Mirrored {
    RoomRecord record;
    bool listed = false;               // whether lobby caches were last told it is listable
    std::int64_t missingSinceMs = -1;  // the first resync that did not find it, if any
  };

  template <class T, class F>
  RegistryCallback<T> Bound(F f);
  // Notes a call's failure; an unanswered call takes the registry down. True when it failed.
  template <class T>
  bool Failed(const RegistryResult<T>& result, const char* call);
  void GoDown(const std::string& reason);

  void Heartbeat();
  void OnHeartbeat(const RegistryResult<Done>& result);
  void RefreshNodes();
  void Sweep();
  void Resync();
  void PublishDue();
  void Reserve(const std::string& name);
  void Put(const std::string& name, Hosted& room);

  void RouteCreate(std::uint64_t id, const RoomRequest& request);
  void RouteElsewhere(std::uint64_t id, const RoomRequest& request);
  void Redeem(std::uint64_t id, const RoomRequest& request);
  void ReserveForCreate(std::uint64_t id, const std::string& name);
  void SendElsewhere(std::uint64_t id, const RoomRequest& request, const std::string& node);
  void LookUpThenRoute(std::uint64_t id, const RoomRequest& request);
  const Mirrored* MatchRandom() const;

  void OnFeed(const RoomRecord& record);
  void Mirror(const RoomRecord& record);
  void Unmirror(const std::string& name);
  void FlushLobby();
  void OnFeedMended();

  RoomRegistry& registry_;
  RoomServerCore& core_;
  MillisecondClock clock_;
  ClusterNodeConfig config_;
  std::shared_ptr<ClusterNode*> self_;  // registry callbacks hold it weakly: none outlives the node

  std::uint64_t epoch_ = 0;
  RegistryState state_ = RegistryState::Connecting;
  bool heartbeatInFlight_ = false;
  bool leaving_ = false;
  bool left_ = false;
  std::int64_t nextHeartbeatMs_ = 0;
  std::int64_t backoffMs_ = kRegistryFirstBackoffMs;
  std::int64_t nextSweepMs_ = 0;
  std::int64_t nextResyncMs_ = 0;
  std::uint64_t feedGeneration_ = 0;  // of the registry's feed, as last resynced after

  std::map<std::string, NodeInfo> nodes_;  // live nodes by id, as of the last list
  std::map<std::string, Hosted> hosted_;
  std::set<std::string> reserved_;  // names reserved for creates that have not made their room yet
  std::map<std::string, Mirrored> mirror_;
  std::vector<RoomListEntry> lobbyChanges_;  // for the lobby clients at the end of this Tick
};

}  // namespace platform::net
