// A client following a node's redirect to where a room lives: it keeps its node until the
// room's node lets it in, so a failure there is the operation's own failure and never a
// disconnect.
#include <gtest/gtest.h>

#include <functional>

#include "Recorder.h"
#include "RedirectingNode.h"
#include "SilentPort.h"
#include "platform/base/Clock.h"
#include "platform/base/LogCapture.h"
#include "platform/net/EmbeddedServer.h"

namespace platform::net {
namespace {

using test::Peer;
using test::PumpUntil;
using test::RedirectingNode;

constexpr std::uint32_t kConnectTimeoutMs = 1000;

struct Operation {
  const char* name;
  MessageCode code;
  std::function<bool(RoomClient&)> start;
  const char* failureEvent;
};

const Operation kOperations[] = {
    {"create", MessageCode::CreateRoom, [](RoomClient& c) { return c.CreateRoom("mine", {}); },
     "createFailed"},
    {"create unnamed", MessageCode::CreateRoom, [](RoomClient& c) { return c.CreateRoom("", {}); },
     "createFailed"},
    {"join", MessageCode::JoinRoom, [](RoomClient& c) { return c.JoinRoom("theirs"); }, "joinFailed"},
    {"join random", MessageCode::JoinRandomRoom, [](RoomClient& c) { return c.JoinRandomRoom(); },
     "joinRandomFailed"},
};

class RedirectTest : public ::testing::Test {
 protected:
  // A client of `node`, in its lobby.
  std::unique_ptr<Peer> InLobbyOf(const RedirectingNode& node) {
    ClientSettings s;
    s.host = node.Address().host;
    s.port = node.Address().port;
    s.connectTimeoutMs = kConnectTimeoutMs;
    auto p = std::make_unique<Peer>(s, "traveller", &clock);
    p->client.SetSendRate(0);  // sends at every Service: the manual clock stands still here
    EXPECT_TRUE(p->client.ConnectUsingSettings());
    EXPECT_TRUE(PumpUntil({p.get()}, [&] { return p->client.IsConnected(); }));
    // The node welcomes but keeps no lobby: the client only believes it is in one.
    p->log.events.clear();
    return p;
  }
  // Still on `node`, as before the operation.
  static void ExpectStillOn(const Peer& p, const RedirectingNode& node, const char* name) {
    EXPECT_FALSE(p.log.Saw("disconnected")) << name;
    EXPECT_FALSE(p.log.Saw("connected")) << name << ": the redirect's hello is not the game's business";
    EXPECT_EQ(p.client.State(), ClientState::ConnectedToMaster) << name;
    EXPECT_EQ(p.client.CurrentServer(), ServerKind::Master) << name;
    EXPECT_EQ(p.client.Server(), node.Address()) << name;
    EXPECT_FALSE(p.client.InRoom()) << name;
  }

  ManualClock clock;
};

TEST_F(RedirectTest, ARoomsNodeThatCannotBeReachedFailsTheOperationAndKeepsTheNode) {
  test::SilentPort down;
  RedirectingNode node(down.Address());
  for (const Operation& op : kOperations) {
    auto p = InLobbyOf(node);
    ASSERT_TRUE(op.start(p->client)) << op.name;
    ASSERT_TRUE(PumpUntil({p.get()}, [&] { return p->client.State() == ClientState::ConnectingToGame; }))
        << op.name;
    EXPECT_STREQ(p->client.StateName(), "ConnectingToGame");
    EXPECT_EQ(p->client.CurrentServer(), ServerKind::Master) << "still on its node while switching";
    EXPECT_FALSE(p->client.JoinRoom("another")) << "one room operation at a time";
    clock.Advance(kConnectTimeoutMs / 1000.0);
    p->client.Service();
    EXPECT_EQ(p->log.events, std::vector<std::string>{op.failureEvent}) << op.name;
    EXPECT_EQ(p->log.lastError, ErrorCode::ServiceUnavailable) << op.name;
    ExpectStillOn(*p, node, op.name);
    // The node still serves it: the next operation goes out as any other.
    EXPECT_TRUE(op.start(p->client)) << op.name;
  }
}

TEST_F(RedirectTest, LosingTheNodeLeftBehindShowsOnlyOnceTheRedirectFailed) {
  test::SilentPort down;
  RedirectingNode node(down.Address());
  auto p = InLobbyOf(node);
  ASSERT_TRUE(p->client.JoinRoom("theirs"));
  ASSERT_TRUE(PumpUntil({p.get()}, [&] { return p->client.State() == ClientState::ConnectingToGame; }));
  node.DropAll();
  ASSERT_TRUE(PumpUntil({p.get()}, [&] { return node.Disconnects() == 1; }));
  EXPECT_TRUE(p->log.events.empty()) << "the room's node may still let the client in";
  clock.Advance(kConnectTimeoutMs / 1000.0);
  p->client.Service();
  EXPECT_EQ(p->log.events, (std::vector<std::string>{"joinFailed", "disconnected"}));
  EXPECT_EQ(p->log.cause, DisconnectCause::ServerShutdown);
  EXPECT_EQ(p->client.State(), ClientState::Disconnected);
  EXPECT_TRUE(p->client.Reconnect());
}

TEST_F(RedirectTest, TheRoomsNodeRefusingTheTicketIsTheOperationsOwnFailure) {
  // A server of no cluster takes no tickets: its refusal comes back as the operation's failure.
  EmbeddedServer standalone;
  ServerConfig config;
  config.bindAddress = "127.0.0.1";
  config.port = 0;
  ASSERT_TRUE(standalone.Start(config));
  RedirectingNode node({"127.0.0.1", standalone.Port()});
  for (const Operation& op : kOperations) {
    LogCapture log;
    auto p = InLobbyOf(node);
    const std::size_t before = node.Received().size();
    ASSERT_TRUE(op.start(p->client)) << op.name;
    ASSERT_TRUE(PumpUntil({p.get()}, [&] { return p->log.Saw(op.failureEvent); })) << op.name;
    EXPECT_EQ(p->log.events, std::vector<std::string>{op.failureEvent}) << op.name;
    EXPECT_EQ(p->log.lastError, ErrorCode::NotAllowed) << op.name;
    ExpectStillOn(*p, node, op.name);
    EXPECT_EQ(node.Received().size(), before + 1) << op.name << ": the node was asked once";
    EXPECT_TRUE(log.Contains("following the redirect")) << op.name;
    // Tickets are never logged, in any form.
    const Ticket t = RedirectingNode::TheTicket();
    const std::string raw(t.bits.begin(), t.bits.end());
    for (const std::string& line : log.Lines()) {
      EXPECT_EQ(line.find(raw.substr(0, 4)), std::string::npos) << line;
      EXPECT_EQ(line.find("a0a1a2a3"), std::string::npos) << line;
      EXPECT_EQ(line.find("A0A1A2A3"), std::string::npos) << line;
      EXPECT_EQ(line.find("160, 161"), std::string::npos) << line;
    }
  }
}

TEST_F(RedirectTest, ARedirectNobodyAskedForIsIgnored) {
  LogCapture log;
  test::SilentPort down;
  RedirectingNode node(down.Address());
  auto p = InLobbyOf(node);
  ASSERT_TRUE(p->client.JoinLobby());  // which this node answers with a redirect for a join
  ASSERT_TRUE(PumpUntil({p.get()}, [&] { return log.Contains("did not ask for"); }));
  EXPECT_EQ(p->client.State(), ClientState::JoiningLobby);
  EXPECT_EQ(p->client.Server(), node.Address());
  EXPECT_TRUE(p->log.events.empty());
}

}  // namespace
}  // namespace platform::net
