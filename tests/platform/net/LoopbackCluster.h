#pragma once
// Two room servers on loopback as the nodes of one cluster on an in-memory registry, served
// from the test's own thread by Pump() (no server threads), with every rule timed on one
// manual clock. Clients reach them over real ENet connections.
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "Recorder.h"
#include "platform/base/Clock.h"
#include "platform/net/ClusterNode.h"
#include "platform/net/InMemoryRoomRegistry.h"
#include "platform/net/RoomServer.h"

namespace platform::net::test {

class LoopbackCluster {
 public:
  struct Node {
    Node(InMemoryRegistryStore& store, const Clock& clock) : registry(store), server(Config(), clock) {}
    static ServerConfig Config() {
      ServerConfig config;
      config.bindAddress = "127.0.0.1";
      config.port = 0;
      return config;
    }
    HostPort Address() const { return {"127.0.0.1", server.Port()}; }
    std::size_t Clients() { return server.Core().Stats().clients; }

    InMemoryRoomRegistry registry;
    RoomServer server;
    std::unique_ptr<ClusterNode> cluster;
  };

  // `advertise`: where each node says its clients are to connect; port 0 is its own port.
  explicit LoopbackCluster(const Clock& clock, std::array<std::uint16_t, 2> advertise = {0, 0})
      : store_(clock) {
    const char* ids[] = {"a", "b"};
    for (int i = 0; i < 2; ++i) {
      nodes_[i] = std::make_unique<Node>(store_, clock);
      const Result<void> started = nodes_[i]->server.Start();
      EXPECT_TRUE(started) << started.Error();
      ClusterNodeConfig config{ids[i], "127.0.0.1", advertise[i] ? advertise[i] : nodes_[i]->server.Port(),
                               100};
      nodes_[i]->cluster = std::make_unique<ClusterNode>(nodes_[i]->registry, nodes_[i]->server.Core(), clock,
                                                         std::move(config));
    }
    for (int i = 0; i < 4; ++i) Pump();  // both registered and known to each other
  }
  ~LoopbackCluster() {
    for (auto& node : nodes_) node->server.Shutdown(0);
  }

  Node& A() { return *nodes_[0]; }
  Node& B() { return *nodes_[1]; }

  // Both servers' events, then both nodes' rules and registry answers.
  void Pump() {
    for (auto& node : nodes_) {
      node->server.Service(0);
      node->cluster->Tick();
    }
  }
  // Serves the nodes and `peers` until `done` (a bound of real time for a failing test only).
  bool Until(std::initializer_list<Peer*> peers, const std::function<bool()>& done, int timeoutMs = 3000) {
    return PumpEach(
        peers,
        [&] {
          Pump();
          return done();
        },
        timeoutMs);
  }
  // One heartbeat later on the clock: the registry knows each node's load as it is now. The
  // clock moves in steps well inside a registry call's deadline, so that no call runs late.
  void Heartbeat(ManualClock& clock) {
    for (std::int64_t ms = 0; ms < kNodeHeartbeatEveryMs; ms += kRegistryCallDeadlineMs / 5) {
      Pump();
      clock.Advance(kRegistryCallDeadlineMs / 5 / 1000.0);
      Pump();
    }
  }

 private:
  InMemoryRegistryStore store_;
  std::array<std::unique_ptr<Node>, 2> nodes_;
};

// A client of `node` (on `clock`), connected and on its way.
inline std::unique_ptr<Peer> ConnectedTo(LoopbackCluster& cluster, LoopbackCluster::Node& node,
                                         const std::string& nick, const Clock& clock) {
  ClientSettings s;
  s.host = node.Address().host;
  s.port = node.Address().port;
  auto p = std::make_unique<Peer>(s, nick, &clock);
  p->client.SetSendRate(0);  // sends at every Service: the manual clock mostly stands still
  EXPECT_TRUE(p->client.ConnectUsingSettings());
  EXPECT_TRUE(cluster.Until({p.get()}, [&] { return p->client.IsConnected(); })) << nick;
  return p;
}

}  // namespace platform::net::test
