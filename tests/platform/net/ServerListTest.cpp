// A client given several nodes of one service: tried in a random order, a failed connect
// moving on to the next.
#include <gtest/gtest.h>

#include <set>

#include "Recorder.h"
#include "SilentPort.h"
#include "platform/base/Clock.h"
#include "platform/net/EmbeddedServer.h"

namespace platform::net {
namespace {

using test::Peer;
using test::PumpUntil;

// Set as the client's connect timeout and used as the step of the manual clock, so one step runs
// out exactly one attempt.
constexpr std::uint32_t kConnectTimeoutMs = 1000;

std::vector<std::uint16_t> Ports(const std::vector<HostPort>& servers) {
  std::vector<std::uint16_t> ports;
  for (const HostPort& s : servers) ports.push_back(s.port);
  return ports;
}

class ServerListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerConfig config;
    config.bindAddress = "127.0.0.1";
    // Port 0 has the system pick a free port, so both servers can start from one config; Live()
    // reads back the port each one got.
    config.port = 0;
    for (EmbeddedServer& server : live) {
      const Result<void> started = server.Start(config);
      ASSERT_TRUE(started) << started.Error();
    }
  }

  // The first entry fills host and port and the rest go to moreServers, so the list must not be
  // empty.
  static ClientSettings Settings(const std::vector<HostPort>& servers) {
    ClientSettings s;
    s.host = servers.front().host;
    s.port = servers.front().port;
    s.moreServers.assign(servers.begin() + 1, servers.end());
    s.connectTimeoutMs = kConnectTimeoutMs;
    return s;
  }
  HostPort Live(int i) const { return {"127.0.0.1", live[i].Port()}; }

  // Connects and lets each silent server's connect time run out on the manual clock: the
  // servers in the order tried, ending where the client got in (or the last one tried).
  std::vector<HostPort> ConnectThrough(Peer& p) {
    std::vector<HostPort> tried;
    EXPECT_TRUE(p.client.ConnectUsingSettings());
    // The cap of ten keeps a client that neither connects nor gives up from looping here forever.
    while (!p.client.IsConnected() && !p.log.Saw("disconnected") && tried.size() < 10) {
      tried.push_back(p.client.Server());
      if (Silent(tried.back())) {
        // No answer will come, so the clock moves one second and Service() lets the client see its
        // attempt expire; Server() then names the next node, if one is left.
        clock.Advance(kConnectTimeoutMs / 1000.0);
        p.client.Service();
      } else {
        EXPECT_TRUE(PumpUntil({&p}, [&] { return p.client.IsConnected(); }));
      }
    }
    return tried;
  }
  bool Silent(const HostPort& server) const {
    return server == down[0].Address() || server == down[1].Address();
  }

  ManualClock clock;
  EmbeddedServer live[2];
  test::SilentPort down[2];
};

TEST_F(ServerListTest, FailedConnectsMoveOnToTheNextServerInARepeatableRandomOrder) {
  const std::vector<HostPort> servers = {down[0].Address(), Live(0), down[1].Address()};
  std::set<std::vector<std::uint16_t>> ordersSeen;
  for (std::uint32_t seed = 0; seed < 12; ++seed) {
    std::vector<HostPort> firstRun;
    for (int run = 0; run < 2; ++run) {
      Peer p(Settings(servers), "p", &clock);
      // The order depends on this seed, so it has to be set before connecting.
      p.client.SeedServerOrder(seed);
      std::vector<HostPort> tried = ConnectThrough(p);
      ASSERT_TRUE(p.client.IsConnected()) << "seed " << seed;
      EXPECT_FALSE(p.log.Saw("disconnected")) << "a failed node is not a lost connection";
      EXPECT_EQ(p.log.events, std::vector<std::string>{"connected"});
      EXPECT_EQ(p.client.Server(), Live(0));
      const std::vector<std::uint16_t> ports = Ports(tried);
      EXPECT_EQ(std::set(ports.begin(), ports.end()).size(), tried.size()) << "no server is tried twice";
      if (run == 0)
        firstRun = tried;
      else
        EXPECT_EQ(tried, firstRun) << "the same seed gives the same order";
    }
    // Every host here is the same loopback address, so the ports alone tell the orders apart. Of
    // the five possible orders the test asks for four, which leaves room for one that twelve seeds
    // happen to miss.
    ordersSeen.insert(Ports(firstRun));
  }
  // Live first, live second after either silent one, live last after either: five ways.
  EXPECT_GE(ordersSeen.size(), 4u) << "the order is random, so clients spread over the nodes";
}

TEST_F(ServerListTest, EveryServerDownIsOneFailedConnect) {
  Peer p(Settings({down[0].Address(), down[1].Address()}), "p", &clock);
  // Both timeouts run out in turn, and only the second may report disconnected: the loop stops at
  // that event, so an early one would leave a single entry in tried.
  const std::vector<HostPort> tried = ConnectThrough(p);
  EXPECT_EQ(tried.size(), 2u);
  EXPECT_NE(tried.front(), tried.back());
  EXPECT_EQ(p.log.events, std::vector<std::string>{"disconnected"});
  EXPECT_EQ(p.log.cause, DisconnectCause::ConnectFailed);
  EXPECT_EQ(p.client.State(), ClientState::Disconnected);
}

TEST_F(ServerListTest, DisconnectWhileNoServerHasAnsweredYetEndsAtOnce) {
  Peer p(Settings({down[0].Address(), Live(0)}), "p", &clock);
  ASSERT_TRUE(p.client.ConnectUsingSettings());
  p.client.Disconnect();
  EXPECT_EQ(p.log.events, std::vector<std::string>{"disconnected"});
  EXPECT_EQ(p.log.cause, DisconnectCause::ClientRequest);
  EXPECT_EQ(p.client.State(), ClientState::Disconnected);
  // Let the abandoned attempt's time run out: a client still working through its list would move
  // on or report again here.
  clock.Advance(kConnectTimeoutMs / 1000.0);
  p.client.Service();
  EXPECT_EQ(p.log.events.size(), 1u) << "and tries no other server";
  EXPECT_TRUE(p.client.Reconnect());
}

TEST_F(ServerListTest, ReconnectGoesBackToTheServerLastUsed) {
  for (std::uint32_t seed = 0; seed < 6; ++seed) {
    Peer p(Settings({Live(0), Live(1)}), "p", &clock);
    p.client.SeedServerOrder(seed);
    ASSERT_TRUE(p.client.ConnectUsingSettings());
    ASSERT_TRUE(PumpUntil({&p}, [&] { return p.client.IsConnected(); }));
    // Both nodes are live, so the seed decides which one this is, and Reconnect() has to return to
    // it whichever it was.
    const HostPort first = p.client.Server();
    p.client.Disconnect();
    // This connection was established, so the event is waited for, unlike a disconnect before any
    // answer, which reports at once.
    ASSERT_TRUE(PumpUntil({&p}, [&] { return p.log.Saw("disconnected"); }));
    ASSERT_TRUE(p.client.Reconnect());
    EXPECT_EQ(p.client.Server(), first) << "seed " << seed;
    EXPECT_TRUE(PumpUntil({&p}, [&] { return p.client.IsConnected(); }));
  }
}

}  // namespace
}  // namespace platform::net
