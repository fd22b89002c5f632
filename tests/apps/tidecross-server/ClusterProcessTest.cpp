// Two tidecross-server nodes and a real redis-server on this machine: what players on either
// node see, and what a killed node, a restarted Redis or a stalled Redis do to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>

#include "NodeProcess.h"
#include "Product.h"
#include "Recorder.h"
#include "RegistryProxy.h"
#include "platform/net/RoomRegistry.h"
#include "support/RedisServerProcess.h"
#include "support/TempFolder.h"

namespace platform::net {
namespace {

using test::Peer;
using test::PumpUntil;
using test::Recorder;
using Steady = std::chrono::steady_clock;

// The steady clock does not jump when the machine's time is set, so the limits below measure real
// elapsed time.
double MsSince(Steady::time_point start) {
  return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

// The last word a lobby heard of `name`: listed, removed, or never heard of.
enum class Listed { Never, Present, Removed };
// Goes through the whole log and lets later entries overwrite earlier ones: an entry for "harbour"
// followed by its removal gives Removed, and a further listing gives Present again. Never is kept
// apart from Removed, so a test can tell a late listing from a lost one.
Listed LastHeard(const Recorder& log, const std::string& name) {
  Listed state = Listed::Never;
  for (const RoomListEntry& entry : log.roomList)
    if (entry.name == name) state = entry.removed ? Listed::Removed : Listed::Present;
  return state;
}

// Each test gets its own fixture, and so its own Redis, nodes and clients. Members are destroyed
// in reverse order: clients first, then nodes, then Redis, and last the folder holding the logs.
// Keep that order when adding members.
struct ClusterTest : ::testing::Test {
  TempFolder folder;
  RedisServerProcess redis;
  std::map<std::string, std::unique_ptr<NodeProcess>> nodes;
  std::map<std::string, std::uint16_t> ports;
  std::vector<std::unique_ptr<Peer>> peers;

  // A fatal failure in SetUp makes gtest skip the test body, so no test runs without Redis.
  void SetUp() override { ASSERT_TRUE(redis.Ready()) << "redis-server did not start"; }

  // Port 0 lets the system pick a free port, which StartNode reads back. The limit of 64 clients
  // is what the placement test looks for as "1/64".
  std::vector<std::string> NodeArgs(const std::string& id) {
    return {"--bind", "127.0.0.1",     "--port", "0",           "--registry", redis.Address(),    "--node-id",
            id,       "--max-clients", "64",     "--log-level", "info",       "--status-seconds", "0.5"};
  }
  // `registry`: where this node reaches Redis, when not straight at its socket.
  void StartNode(const std::string& id, const std::string& registry = "") {
    std::vector<std::string> args = NodeArgs(id);
    // Replaces the value that follows the flag, so NodeArgs must keep "--registry" and its address
    // next to each other.
    if (!registry.empty()) *std::next(std::find(args.begin(), args.end(), "--registry")) = registry;
    nodes[id] = std::make_unique<NodeProcess>(args, (folder / (id + ".log")).string());
    // Waits for the port the node reports; 0 means it never listened, and the node's log then
    // explains the failure.
    ports[id] = nodes[id]->ReadPort();
    ASSERT_NE(ports[id], 0) << nodes[id]->Log();
  }
  // Both nodes up (b reaching Redis through `registryOfB` when given), a lobby watcher on a, and
  // room "harbour" hosted on b, which the watcher lists.
  struct Harbour {
    Peer* watcher = nullptr;
    Peer* host = nullptr;
  };
  // The watcher is in the lobby before the room is created, so its log receives the listing as it
  // spreads from b to a. Starting the room only after both nodes are in the registry keeps
  // start-up time out of the 3 s wait.
  void ListHarbourOnB(Harbour& harbour, const std::string& registryOfB = "") {
    StartNode("a");
    StartNode("b", registryOfB);
    ASSERT_TRUE(AwaitStatus([](const std::string& t) { return HasNodes(t, 2); }));
    harbour.watcher = &InLobby("a", "watcher");
    harbour.host = &Connect("b", "host");
    harbour.host->client.CreateRoom("harbour", {});
    ASSERT_TRUE(PumpUntil(
        peers, [&] { return LastHeard(harbour.watcher->log, "harbour") == Listed::Present; }, 3000));
  }
  // The node must have been started, since its port comes from the map. The reference returned
  // stays valid as more clients join: the vector may move its pointers, but not the Peer objects.
  // The checks are EXPECT because gtest's ASSERT macros need a function returning void.
  Peer& Connect(const std::string& node, const std::string& nick) {
    ClientSettings settings;
    settings.port = ports[node];
    settings.appId = product::kAppId;
    peers.push_back(std::make_unique<Peer>(settings, nick));
    Peer& peer = *peers.back();
    EXPECT_TRUE(peer.client.ConnectUsingSettings());
    EXPECT_TRUE(PumpUntil(peers, [&] { return peer.client.IsConnected(); })) << nick;
    return peer;
  }
  Peer& InLobby(const std::string& node, const std::string& nick) {
    Peer& peer = Connect(node, nick);
    peer.client.JoinLobby();
    EXPECT_TRUE(PumpUntil(peers, [&] { return peer.log.Saw("joinedLobby"); })) << nick;
    return peer;
  }
  // Both nodes have told the registry they are alive: the status tool lists them.
  std::string Status() {
    // Runs the server binary as a one-off tool that prints the table and exits with 0. It goes
    // straight to Redis, so it works even for a node that reaches Redis by another way.
    NodeProcess status({"--registry", redis.Address(), "--cluster-status", "--log-level", "warn"},
                       (folder / "status.log").string());
    std::string text = status.ReadAll();
    EXPECT_EQ(status.Wait(), 0) << status.Log();
    return text;
  }
  // Asks at least once, then repeats until the predicate holds or the time is up. The deadline is
  // checked between rounds, so the last round may run past it. On a timeout the last table becomes
  // the failure message.
  bool AwaitStatus(const std::function<bool(const std::string&)>& holds, int timeoutMs = 5000) {
    const auto until = Steady::now() + std::chrono::milliseconds(timeoutMs);
    std::string text;
    do {
      text = Status();
      if (holds(text)) return true;
      PumpUntil(
          peers, [] { return false; }, 100);  // keeps the clients served meanwhile
    } while (Steady::now() < until);
    ADD_FAILURE() << text;
    return false;
  }
  static bool HasNodes(const std::string& text, int count) {
    return text.find("nodes: " + std::to_string(count)) != std::string::npos;
  }
};

TEST_F(ClusterTest, ANodeOnEveryInterfaceWithoutAnAddressRefusesToStartAndSaysWhy) {
  NodeProcess node({"--bind", "0.0.0.0", "--port", "0", "--registry", redis.Address(), "--node-id", "a"},
                   (folder / "refused.log").string());
  // The port given is 0, so a node that did listen would report some other number; 0 here means it
  // gave up first.
  EXPECT_EQ(node.ReadPort(), 0) << "it never listened";
  EXPECT_EQ(node.Wait(), 1);
  EXPECT_NE(node.Log().find("give --advertise HOST:PORT"), std::string::npos) << node.Log();
}

TEST_F(ClusterTest, ALobbyOnOneNodeSeesTheOtherNodesRoomsWithinASecondAndTheStatusListsBoth) {
  StartNode("a");
  StartNode("b");
  ASSERT_TRUE(AwaitStatus([](const std::string& t) { return HasNodes(t, 2); }));
  Peer& watcher = InLobby("a", "watcher");
  Peer& host = Connect("b", "host");
  host.client.CreateRoom("harbour", {});
  ASSERT_TRUE(PumpUntil(peers, [&] { return host.client.InRoom(); }));
  // The clock starts once the host is in its room, so only the spread to the other lobby is
  // measured, not the creation. The wait allows 3 s although the limit is 1 s, so a slow run fails
  // with its measured time instead of a bare timeout.
  const auto created = Steady::now();
  ASSERT_TRUE(PumpUntil(
      peers, [&] { return LastHeard(watcher.log, "harbour") == Listed::Present; }, 3000));
  const double propagationMs = MsSince(created);
  RecordProperty("lobby_propagation_ms", std::to_string(propagationMs));
  EXPECT_LT(propagationMs, 1000.0);

  const std::string status = Status();
  EXPECT_NE(status.find("127.0.0.1:" + std::to_string(ports["a"])), std::string::npos) << status;
  EXPECT_NE(status.find("127.0.0.1:" + std::to_string(ports["b"])), std::string::npos) << status;
  EXPECT_NE(status.find("harbour"), std::string::npos) << status;
}

TEST_F(ClusterTest, ACreateOnABusyNodeIsPlacedOnTheOtherAndTheClientFollows) {
  StartNode("a");
  StartNode("b");
  Peer& busy = Connect("a", "busy");
  ASSERT_TRUE(AwaitStatus([](const std::string& t) {
    return HasNodes(t, 2) && t.find("1/64") != std::string::npos;  // a's client is counted
  }));
  // a sends clients only to nodes of its own node list, refreshed with each heartbeat.
  PumpUntil(
      peers, [] { return false; }, static_cast<int>(kNodeHeartbeatEveryMs) + 200);
  Peer& creator = Connect("a", "creator");
  // Asked on a, which already serves two clients while b has none, so the room should go to b. The
  // two checks after the wait show that the client ended on the game server without reporting a
  // disconnect.
  creator.client.CreateRoom("lighthouse", {});
  ASSERT_TRUE(PumpUntil(
      peers, [&] { return creator.client.InRoom(); }, 5000))
      << nodes["a"]->Log();
  EXPECT_FALSE(creator.log.Saw("disconnected"));
  EXPECT_EQ(creator.client.CurrentServer(), ServerKind::Game);
  // The room's row names the node it lives on: "  lighthouse   b   1/0 open".
  EXPECT_TRUE(AwaitStatus([](const std::string& t) {
    std::istringstream rows(t);
    for (std::string row; std::getline(rows, row);) {
      // Splits a row at whitespace and looks only at the first two fields, so headings, node rows
      // and blank lines fall through, and column widths do not matter.
      std::istringstream fields(row);
      std::string name, node;
      if (fields >> name >> node && name == "lighthouse") return node == "b";
    }
    return false;
  }));
  (void)busy;
}

TEST_F(ClusterTest, AKilledNodesRoomsLeaveTheOtherLobbyWithinFiveSeconds) {
  Harbour harbour;
  // A fatal failure inside a helper leaves only that helper. This wrapper ends the test as well,
  // before the still empty pointers in harbour are used.
  ASSERT_NO_FATAL_FAILURE(ListHarbourOnB(harbour));
  Peer& watcher = *harbour.watcher;

  // SIGKILL gives b no chance to sign off, so its room can leave a's lobby only after b's
  // heartbeat has lapsed. The wait of 8 s is longer than the 5 s limit, so a late removal is still
  // measured.
  nodes["b"]->Kill(SIGKILL);
  const auto killed = Steady::now();
  ASSERT_TRUE(PumpUntil(
      peers, [&] { return LastHeard(watcher.log, "harbour") == Listed::Removed; }, 8000));
  const double removalMs = MsSince(killed);
  RecordProperty("removal_after_kill_ms", std::to_string(removalMs));
  std::printf("rooms of a killed node left the other lobby after %.0f ms\n", removalMs);
  EXPECT_LT(removalMs, 5000.0);
  // The registry holds nothing of b.
  AwaitStatus([](const std::string& t) { return HasNodes(t, 1) && t.find("harbour") == std::string::npos; });
}

TEST_F(ClusterTest, ACleanlyStoppedNodeTakesItsRoomsAndItselfOutOfTheRegistryAtOnce) {
  Harbour harbour;
  ASSERT_NO_FATAL_FAILURE(ListHarbourOnB(harbour));
  Peer& watcher = *harbour.watcher;

  const auto stopped = Steady::now();
  // SIGTERM lets b sign off before it exits, and 0 shows a clean end. The table is then read once,
  // without polling, because the registry must already be up to date when the process has gone.
  EXPECT_EQ(nodes["b"]->Kill(SIGTERM), 0) << nodes["b"]->Log();
  // b's key outlives its last heartbeat by at least 2 s, so the sweep could not be this quick.
  const std::string status = Status();
  EXPECT_TRUE(HasNodes(status, 1)) << status;
  EXPECT_EQ(status.find("harbour"), std::string::npos) << status;
  ASSERT_TRUE(PumpUntil(
      peers, [&] { return LastHeard(watcher.log, "harbour") == Listed::Removed; }, 3000));
  const double removalMs = MsSince(stopped);
  std::printf("rooms of a stopped node left the other lobby after %.0f ms\n", removalMs);
  EXPECT_LT(removalMs, 1500.0);
}

TEST_F(ClusterTest, ARestartedRedisIsRefilledWithinTenSecondsWithoutDuplicateNames) {
  Harbour harbour;
  ASSERT_NO_FATAL_FAILURE(ListHarbourOnB(harbour));
  Peer& watcher = *harbour.watcher;

  // Killed, not shut down, so Redis gets no chance to save on the way out; the nodes must put
  // their own entries and rooms back.
  redis.Kill(SIGKILL);
  ASSERT_TRUE(redis.Start());
  const auto restarted = Steady::now();
  ASSERT_TRUE(AwaitStatus(
      [](const std::string& t) { return HasNodes(t, 2) && t.find("harbour") != std::string::npos; }, 10000));
  std::printf("the registry was whole again %.0f ms after Redis came back\n", MsSince(restarted));
  EXPECT_LT(MsSince(restarted), 10000.0);
  const std::string status = Status();
  // The first and last occurrence coincide only if the name is not listed twice, which a second
  // registration of the room would cause.
  EXPECT_EQ(status.find("harbour"), status.rfind("harbour")) << "one room of that name: " << status;
  EXPECT_NE(LastHeard(watcher.log, "harbour"), Listed::Removed) << "the lobby kept the room meanwhile";
  // The name is still taken cluster-wide.
  Peer& copycat = Connect("a", "copycat");
  // Tried on a while the room lives on b, so the refusal shows that the name is guarded across
  // nodes.
  copycat.client.CreateRoom("harbour", {});
  ASSERT_TRUE(PumpUntil(
      peers, [&] { return copycat.log.lastError != ErrorCode::None; }, 3000));
  EXPECT_EQ(copycat.log.lastError, ErrorCode::NameTaken);
}

TEST_F(ClusterTest, WithRedisStalledNewRoomsFailWithServiceUnavailableAndRoomsPlayOn) {
  StartNode("a");
  StartNode("b");
  ASSERT_TRUE(AwaitStatus([](const std::string& t) { return HasNodes(t, 2); }));
  Peer& host = Connect("b", "host");
  host.client.CreateRoom("harbour", {});
  ASSERT_TRUE(PumpUntil(peers, [&] { return host.client.InRoom(); }));
  Peer& guest = Connect("b", "guest");
  guest.client.JoinRoom("harbour");
  ASSERT_TRUE(PumpUntil(
      peers, [&] { return guest.client.InRoom(); }, 3000));

  // SIGSTOP freezes Redis but leaves its connections open, so the nodes get silence instead of an
  // error. The create below must therefore be given up by the node itself, within the 3 s wait.
  redis.Kill(SIGSTOP);
  // Connecting still has to work with Redis frozen; only the create that follows needs the
  // registry.
  Peer& late = Connect("a", "late");
  late.client.CreateRoom("lighthouse", {});
  ASSERT_TRUE(PumpUntil(
      peers, [&] { return late.log.lastError != ErrorCode::None; }, 3000));
  EXPECT_EQ(late.log.lastError, ErrorCode::ServiceUnavailable);
  EXPECT_FALSE(late.client.InRoom());

  // The call goes to everyone in the room, and the guest must log exactly one. Host and guest are
  // both on b, so it needs no answer from Redis.
  host.client.RemoteCall(kChatViewId, "Chat", RpcTarget::All, {"still here"});
  ASSERT_TRUE(PumpUntil(
      peers, [&] { return guest.log.calls.size() == 1; }, 3000))
      << "the room plays on";
  EXPECT_TRUE(host.client.InRoom() && guest.client.InRoom());
  // Wakes Redis again, so that the nodes and the fixture are not torn down against a frozen
  // process.
  redis.Kill(SIGCONT);
}

TEST_F(ClusterTest, ANodeCutOffFromRedisAndHealedIsListedAgainAndItsRoomPlaysThroughout) {
  // Only b goes through the proxy; a and the status tool use the socket directly. Cutting it
  // isolates b while the rest of the cluster keeps working.
  RegistryProxy proxy(redis.SocketPath());
  ASSERT_NE(proxy.Port(), 0);
  Harbour harbour;
  ASSERT_NO_FATAL_FAILURE(ListHarbourOnB(harbour, "redis://127.0.0.1:" + std::to_string(proxy.Port())));
  Peer& watcher = *harbour.watcher;
  Peer& host = *harbour.host;

  proxy.Cut();
  // b's heartbeat lapses: a's sweep takes b's room out of the cluster's lists.
  ASSERT_TRUE(PumpUntil(
      peers, [&] { return LastHeard(watcher.log, "harbour") == Listed::Removed; }, 8000));
  // Removal from the lists is not the end of the room: the host stays in it, because b itself is
  // still running.
  EXPECT_TRUE(host.client.InRoom()) << "the room plays on where it lives";
  proxy.Heal();
  const auto healed = Steady::now();
  // b gets through again within its backoff (at most 10 s) and registers its room anew.
  ASSERT_TRUE(PumpUntil(
      peers, [&] { return LastHeard(watcher.log, "harbour") == Listed::Present; }, 15000))
      << nodes["b"]->Log();
  std::printf("a healed node's room was listed again %.0f ms after the partition ended\n", MsSince(healed));
  EXPECT_TRUE(host.client.InRoom());
  EXPECT_FALSE(host.log.Saw("disconnected"));
}

}  // namespace
}  // namespace platform::net
