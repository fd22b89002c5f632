// Reliable operations over a lossy, reordering link, and a client that vanishes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "Recorder.h"
#include "UdpProxy.h"
#include "platform/net/EmbeddedServer.h"

namespace platform::net {
namespace {

using test::Peer;
using test::PumpUntil;
using test::UdpProxy;

bool LongTests() { return std::getenv("TIDECROSS_LONG_TESTS") != nullptr; }

// The server's rules run on a manual clock: a silent client's timeout passes when the test
// moves that clock, however long the machine takes.
class LossyNetworkTest : public ::testing::Test {
 protected:
  // The server and the doomed client share this timeout, so each end notices silence on its own.
  // The cut-off test derives its bounds from it: it waits up to 4 * 1500 = 6000 ms and accepts at
  // most 3 * 1500 = 4500 ms.
  static constexpr std::uint32_t kPeerTimeoutMs = 1500;

  LossyNetworkTest() : server(&serverClock) {}

  void SetUp() override {
    ServerConfig config;
    config.bindAddress = "127.0.0.1";
    config.port = 0;
    config.peerTimeoutMs = kPeerTimeoutMs;
    config.limits.messagesPerSecond = config.limits.messageBurst = 10000;  // this is about loss, not rates
    const Result<void> started = server.Start(config);
    ASSERT_TRUE(started) << started.Error();
  }
  std::unique_ptr<Peer> Connected(const std::string& nick, std::uint16_t port,
                                  std::uint32_t timeoutMs = 5000) {
    ClientSettings s;
    s.port = port;
    s.timeoutMs = timeoutMs;
    auto p = std::make_unique<Peer>(s, nick);
    EXPECT_TRUE(p->client.ConnectUsingSettings());
    EXPECT_TRUE(PumpUntil(
        {p.get()}, [&] { return p->client.IsConnected(); }, 5000))
        << nick;
    return p;
  }

  ManualClock serverClock;  // before the server, which reads it until it stops
  EmbeddedServer server;
};

TEST_F(LossyNetworkTest, ReliableOperationsCompleteInOrderDespiteLossAndDelay) {
  UdpProxy proxy(server.Port(), 0.10, 2, 40, 1234);
  auto lossy = Connected("lossy", proxy.Port());
  auto direct = Connected("direct", server.Port());
  lossy->client.CreateRoom("r", {});
  ASSERT_TRUE(PumpUntil(
      {lossy.get()}, [&] { return lossy->client.InRoom(); }, 5000));
  // The join has to wait until the creator is in the room, since joining a name that doesn't exist
  // yet fails.
  direct->client.JoinRoom("r");
  ASSERT_TRUE(PumpUntil(
      {lossy.get(), direct.get()}, [&] { return direct->client.InRoom(); }, 5000));

  const int count = LongTests() ? 2000 : 200;
  for (int i = 0; i < count; ++i) {
    // Others leaves out the caller, so each log collects only the other client's calls: direct
    // records what lossy sent through the proxy, lossy what came back through it. Servicing inside
    // the loop puts traffic on the link while calls are still being queued.
    lossy->client.RemoteCall(kChatViewId, "Seq", RpcTarget::Others, {i});
    direct->client.RemoteCall(kChatViewId, "Seq", RpcTarget::Others, {i});
    if (i % 20 == 0) lossy->client.SetLocalPlayerProperties({{"n", Value(i)}});
    lossy->client.Service();
    direct->client.Service();
  }
  ASSERT_TRUE(PumpUntil(
      {lossy.get(), direct.get()},
      [&] {
        return static_cast<int>(direct->log.calls.size()) == count &&
               static_cast<int>(lossy->log.calls.size()) == count;
      },
      LongTests() ? 60000 : 15000))
      << "direct got " << direct->log.calls.size() << ", lossy got " << lossy->log.calls.size();
  for (int i = 0; i < count; ++i) {
    // Comparing by position catches a reordered or repeated call as well as a wrong one: a repeat
    // of call 5 would put 5 at index 6.
    ASSERT_EQ(direct->log.calls[i].args, (Array{i})) << "towards the server, call " << i;
    ASSERT_EQ(lossy->log.calls[i].args, (Array{i})) << "from the server, call " << i;
  }
  // Integer division gives the last i that was a multiple of 20: for 200 calls 199 / 20 * 20 =
  // 180, for 2000 it is 1980. The lossy client created the room, so it is actor 1.
  ASSERT_TRUE(PumpUntil({lossy.get(), direct.get()}, [&] {
    const PlayerInfo& p = direct->client.CurrentRoom()->players.at(1);
    return p.properties.count("n") && p.properties.at("n") == Value((count - 1) / 20 * 20);
  }));
  // Without a dropped packet the run would prove nothing about loss.
  EXPECT_GT(proxy.Dropped(), 0u);
}

TEST_F(LossyNetworkTest, ClientKilledWithoutGoodbyeIsNoticedAndCleanedUp) {
  UdpProxy proxy(server.Port(), 0.0, 0, 0, 1);
  auto host = Connected("host", server.Port());
  auto doomed = Connected("doomed", proxy.Port(), kPeerTimeoutMs);
  host->client.CreateRoom("r", {});
  ASSERT_TRUE(PumpUntil({host.get()}, [&] { return host->client.InRoom(); }));
  doomed->client.JoinRoom("r");
  ASSERT_TRUE(PumpUntil({host.get(), doomed.get()}, [&] { return doomed->client.InRoom(); }));
  std::int32_t car = doomed->client.Instantiate("Cars/Blue", {0, 0, 0}, {0, 0, 0, 1}, 0, {});
  ASSERT_TRUE(PumpUntil({host.get(), doomed.get()}, [&] { return !host->log.created.empty(); }));

  proxy.SetBlackhole(true);  // from now on the client is gone without a word
  // The server's clock moves in 100 ms steps while the host keeps talking (it waits for its
  // own property change to come back each step, so the server has heard it at that time).
  int ticks = 0;
  const auto silentFor = [&](int steps) {
    for (int i = 0; i < steps && host->log.left.empty(); ++i) {
      serverClock.Advance(0.1);
      const Value tick(++ticks);
      host->client.SetLocalPlayerProperties({{"tick", tick}});
      PumpUntil({host.get()}, [&] {
        const Properties& mine = host->client.LocalPlayer()->properties;
        return !host->log.left.empty() || (mine.count("tick") && mine.at("tick") == tick);
      });
    }
  };
  silentFor(kPeerTimeoutMs / 100 - 1);
  EXPECT_TRUE(host->log.left.empty()) << "dropped before its timeout";
  // Past the timeout, plus the server's check interval. The timeout counts from the last
  // datagram the server took in, and on a loaded machine the server thread may take in the
  // client's last datagrams a few ticks after the blackhole: allow for that.
  silentFor(20);
  ASSERT_TRUE(PumpUntil({host.get()}, [&] { return !host->log.left.empty(); }))
      << "not dropped after its timeout";
  EXPECT_EQ(host->log.left[0].actor, 2);
  EXPECT_FALSE(host->log.left[0].inactive);
  ASSERT_TRUE(PumpUntil({host.get()}, [&] { return !host->log.destroyed.empty(); }));
  EXPECT_EQ(host->log.destroyed[0], car);
  EXPECT_TRUE(host->client.CurrentRoom()->objects.empty());
  EXPECT_EQ(host->client.PlayerList().size(), 1u);
  // The cut-off client, for its part, reports the silence as a timeout.
  ASSERT_TRUE(PumpUntil(
      {doomed.get()}, [&] { return doomed->log.Saw("disconnected"); }, 4 * kPeerTimeoutMs));
  EXPECT_EQ(doomed->log.cause, DisconnectCause::Timeout);
  EXPECT_FALSE(doomed->client.InRoom());
}

}  // namespace
}  // namespace platform::net
