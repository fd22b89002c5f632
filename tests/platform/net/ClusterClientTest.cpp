// The room client on a cluster of two real nodes: operations whose room lives on the other
// node are followed there by the client itself, and the game sees what it sees on one server.
#include <gtest/gtest.h>

#include <functional>

#include "LoopbackCluster.h"
#include "SilentPort.h"

namespace platform::net {
namespace {

using test::ConnectedTo;
using test::LoopbackCluster;
using test::Peer;

// Runs clients against two real nodes, A and B, and checks that a room on the other node behaves
// for the game like one on its own. Clients connect to a chosen node, and a heartbeat lets the
// nodes learn each other's load and rooms, which decides where a create goes and what a join can
// find. The tests then compare the exact events each client recorded, the node it ended up on, and
// what happens when it leaves, rejoins or fails on the way. Heartbeats have to follow the change
// they are meant to spread and precede the operation that depends on it.
class ClusterClientTest : public ::testing::Test {
 protected:
  std::unique_ptr<Peer> On(LoopbackCluster::Node& node, const std::string& nick) {
    return ConnectedTo(cluster, node, nick, clock);
  }
  static bool InRoom(const Peer& p) { return p.client.InRoom(); }
  // `p`, a client of A, created room "kept" (players kept for a minute), which went to B; `other`,
  // a client of B, joined it.
  void TwoInARoomOnB() {
    p = On(cluster.A(), "Ada");
    // Lets the nodes see that A has a client and B has none, which is what sends the room to B.
    cluster.Heartbeat(clock);
    RoomOptions options;
    options.playerTtlMs = 60000;
    ASSERT_TRUE(p->client.CreateRoom("kept", options));
    ASSERT_TRUE(cluster.Until({p.get()}, [&] { return InRoom(*p); }));
    // A precondition of the tests that use this helper: if the room had stayed on A, they would
    // pass or fail for the wrong reason.
    ASSERT_EQ(p->client.Server(), cluster.B().Address());
    other = On(cluster.B(), "Bo");
    ASSERT_TRUE(other->client.JoinRoom("kept"));
    ASSERT_TRUE(cluster.Until({p.get(), other.get()}, [&] { return InRoom(*other); }));
  }

  // The room of a table's last case has ended and left every lobby.
  void LastCaseGone() {
    // The peers of the previous case are gone by now, being locals of the loop body, and their
    // room ends with them. No client needs pumping, hence the empty list. In the first case there
    // are no rooms and this holds at once.
    ASSERT_TRUE(cluster.Until({}, [&] { return cluster.B().server.Core().Stats().rooms == 0; }));
    // Carries the news to A. Otherwise a random join there could still be sent to the previous
    // case's room.
    cluster.Heartbeat(clock);
  }

  // The order of these members matters: the cluster is built on the clock, and the peers, declared
  // last, are destroyed before both.
  ManualClock clock;
  LoopbackCluster cluster{clock};
  std::unique_ptr<Peer> p, other;
};

TEST_F(ClusterClientTest, ACreatePlacedElsewhereIsFollowedAndLeavingGoesBackToTheLobbyNode) {
  auto p = On(cluster.A(), "Ada");
  ASSERT_TRUE(p->client.JoinLobby());
  ASSERT_TRUE(cluster.Until({p.get()}, [&] { return p->client.InLobby(); }));
  cluster.Heartbeat(clock);  // A has a client, B none: B has the most room
  // Drops the events of connecting and entering the lobby, so the exact comparison below starts at
  // the create.
  p->log.events.clear();

  RoomOptions options;
  options.maxPlayers = 4;
  ASSERT_TRUE(p->client.CreateRoom("far", options));
  ASSERT_TRUE(cluster.Until({p.get()}, [&] { return InRoom(*p); }));
  EXPECT_EQ(p->log.events, (std::vector<std::string>{"leftLobby", "joinedRoom", "numbering"}))
      << "a create's events from the lobby on one server: no disconnect, no second connect";
  EXPECT_EQ(p->client.Server(), cluster.B().Address());
  EXPECT_EQ(p->client.CurrentServer(), ServerKind::Game);
  EXPECT_FALSE(p->client.InLobby());
  EXPECT_EQ(p->client.CurrentRoom()->name, "far");
  EXPECT_EQ(p->client.CurrentRoom()->maxPlayers, 4) << "the options went along";
  EXPECT_TRUE(p->client.IsMasterClient());
  ASSERT_TRUE(cluster.Until({p.get()}, [&] { return cluster.A().Clients() == 0; }))
      << "the client let go of its lobby node";

  p->log.events.clear();
  ASSERT_TRUE(p->client.LeaveRoom(false));
  ASSERT_TRUE(cluster.Until({p.get()}, [&] { return p->log.Saw("leftRoom"); }));
  // The leave and the new connection may both finish within one pump. The state in between can be
  // checked only when "connected" has not come yet.
  if (!p->log.Saw("connected")) {
    EXPECT_EQ(p->client.State(), ClientState::ConnectingToMaster);
    EXPECT_EQ(p->client.CurrentServer(), ServerKind::None);
    EXPECT_FALSE(p->client.JoinLobby()) << "not before a lobby node has welcomed it";
  }
  ASSERT_TRUE(cluster.Until({p.get()}, [&] { return p->log.Saw("connected"); }));
  EXPECT_EQ(p->log.events, (std::vector<std::string>{"leftRoom", "connected"}));
  EXPECT_EQ(p->client.Server(), cluster.A().Address());
  EXPECT_EQ(p->client.State(), ClientState::ConnectedToMaster);
  EXPECT_EQ(p->client.CurrentServer(), ServerKind::Master);
  // The client has to let go of the room's node too, and not keep a second connection open there.
  ASSERT_TRUE(cluster.Until({p.get()}, [&] { return cluster.B().Clients() == 0; }));
  EXPECT_TRUE(p->client.JoinLobby());
}

TEST_F(ClusterClientTest, ALobbyNodeLostOnTheWayToTheRoomGoesUnseen) {
  auto p = On(cluster.A(), "Ada");
  cluster.Heartbeat(clock);
  p->log.events.clear();
  ASSERT_TRUE(p->client.CreateRoom("far", {}));
  // Stops at the moment when A has sent the client on and the client is not yet in the room, while
  // its connection to A still exists.
  ASSERT_TRUE(cluster.Until({p.get()}, [&] { return p->client.State() == ClientState::ConnectingToGame; }));
  cluster.A().server.Disconnect(1, DisconnectCode::ServerShutdown);  // the client's one connection there
  // Also ends on a disconnect, so a failure shows up at once in the event comparison instead of as
  // a timeout.
  ASSERT_TRUE(cluster.Until({p.get()}, [&] { return InRoom(*p) || p->log.Saw("disconnected"); }));
  EXPECT_EQ(p->log.events, (std::vector<std::string>{"joinedRoom", "numbering"}));
  EXPECT_EQ(p->client.Server(), cluster.B().Address());
}

// Joining a room of node B from node A shows the game exactly what joining it on B shows.
TEST_F(ClusterClientTest, JoinsOfARoomOnTheOtherNodeLookLikeJoinsOnThisOne) {
  struct Case {
    const char* name;
    const char* room;
    std::function<bool(RoomClient&)> join;
  };
  const Case cases[] = {
      {"join by name", "theirs", [](RoomClient& c) { return c.JoinRoom("theirs"); }},
      {"join random", "any", [](RoomClient& c) { return c.JoinRandomRoom(); }},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(LastCaseGone());
    auto host = On(cluster.B(), "host");
    RoomOptions options;
    options.customProperties = {{"MP", Value("FullMap")}};
    options.lobbyKeys = {"MP"};
    ASSERT_TRUE(host->client.CreateRoom(c.room, options));
    ASSERT_TRUE(cluster.Until({host.get()}, [&] { return InRoom(*host); }));
    cluster.Heartbeat(clock);  // and A's lobby mirror has the room

    // One client already on B and one coming from A make the same join; the first one's events are
    // the yardstick for the second's.
    auto local = On(cluster.B(), "local");
    auto traveller = On(cluster.A(), "traveller");
    local->log.events.clear();
    traveller->log.events.clear();
    ASSERT_TRUE(c.join(local->client)) << c.name;
    ASSERT_TRUE(cluster.Until({host.get(), local.get()}, [&] { return InRoom(*local); })) << c.name;
    // A copy, taken before the traveller joins, because that join adds further events to this
    // client's log.
    const std::vector<std::string> localJoin = local->log.events;
    ASSERT_TRUE(c.join(traveller->client)) << c.name;
    ASSERT_TRUE(cluster.Until({host.get(), local.get(), traveller.get()}, [&] {
      return InRoom(*traveller) && local->client.PlayerList().size() == 3;
    })) << c.name;

    EXPECT_EQ(traveller->log.events, localJoin) << c.name;
    EXPECT_EQ(traveller->client.Server(), cluster.B().Address()) << c.name;
    EXPECT_EQ(traveller->client.CurrentRoom()->name, c.room) << c.name;
    EXPECT_EQ(traveller->client.PlayerList().size(), 3u) << c.name;
    EXPECT_EQ(traveller->client.CurrentRoom()->properties.at("MP"), Value("FullMap")) << c.name;
    // The host is actor 1, the local client 2 and the traveller 3: coming from another node does
    // not change the numbering.
    EXPECT_EQ(traveller->client.LocalPlayer()->actor, 3) << c.name;
    // Room traffic flows on the new connection both ways.
    traveller->client.RemoteCall(kChatViewId, "Chat", RpcTarget::Others, {"hello from A"});
    ASSERT_TRUE(cluster.Until({host.get(), local.get(), traveller.get()}, [&] {
      return host->log.calls.size() == 1 && local->log.calls.size() == 1;
    })) << c.name;
    EXPECT_EQ(host->log.calls[0].sender, 3) << c.name;
  }
}

TEST_F(ClusterClientTest, ARejoinAfterTheConnectionEndsGoesStraightToTheRoomsNode) {
  ASSERT_NO_FATAL_FAILURE(TwoInARoomOnB());
  const std::int32_t actor = p->client.LocalPlayer()->actor;

  p->client.Disconnect();
  // Waits for the other player's event as well, so the room has marked the player inactive before
  // the rejoin asks for the place.
  ASSERT_TRUE(cluster.Until({p.get(), other.get()},
                            [&] { return p->log.Saw("disconnected") && other->log.Saw("playerLeft"); }));
  EXPECT_TRUE(other->log.left.back().inactive) << "the room keeps the player for its time-to-live";
  p->log.events.clear();
  ASSERT_TRUE(p->client.ReconnectAndRejoin());
  // Read before any pump, so it shows the address the client chose by itself and not one it was
  // sent to.
  EXPECT_EQ(p->client.Server(), cluster.B().Address()) << "the first server tried is the room's node";
  ASSERT_TRUE(cluster.Until({p.get(), other.get()}, [&] { return InRoom(*p); }));
  // Here "connected" is expected, unlike after a redirect, because the game was told of the
  // disconnect before.
  EXPECT_EQ(p->log.events, (std::vector<std::string>{"connected", "joinedRoom", "numbering"}));
  EXPECT_EQ(p->client.LocalPlayer()->actor, actor) << "the same actor";
  EXPECT_EQ(cluster.A().Clients(), 0u) << "the lobby node was not asked";

  // The room was still reached through a redirect: leaving goes back to a lobby node.
  p->log.events.clear();
  ASSERT_TRUE(p->client.LeaveRoom(false));
  ASSERT_TRUE(cluster.Until({p.get(), other.get()}, [&] { return p->log.Saw("connected"); }));
  EXPECT_EQ(p->log.events, (std::vector<std::string>{"leftRoom", "connected"}));
  EXPECT_EQ(p->client.Server(), cluster.A().Address());
}

TEST_F(ClusterClientTest, ALeftRoomIsRejoinedThroughTheLobbyNode) {
  ASSERT_NO_FATAL_FAILURE(TwoInARoomOnB());
  p->log.events.clear();
  // Leaves as inactive, which keeps the place for the rejoin. The client itself goes back to A,
  // and the rejoin has to start from there.
  ASSERT_TRUE(p->client.LeaveRoom(true));
  ASSERT_TRUE(cluster.Until({p.get(), other.get()}, [&] { return p->log.Saw("connected"); }));
  ASSERT_EQ(p->client.Server(), cluster.A().Address());

  p->log.events.clear();
  ASSERT_TRUE(p->client.RejoinRoom());
  ASSERT_TRUE(cluster.Until({p.get(), other.get()}, [&] { return InRoom(*p); }));
  // No "connected" here: the move from A to B is part of the rejoin and the game does not see it.
  EXPECT_EQ(p->log.events, (std::vector<std::string>{"joinedRoom", "numbering"}));
  EXPECT_EQ(p->client.Server(), cluster.B().Address());
  EXPECT_EQ(p->client.PlayerList().size(), 2u);
}

// The last place goes while the client is on its way to the room's node: whoever loses gets
// the failure event of its own operation, and a client sent from A stays on A.
TEST_F(ClusterClientTest, TheLastPlaceTakenWhileOnTheWayIsTheOperationsOwnFailure) {
  struct Case {
    const char* name;
    const char* room;
    std::function<bool(RoomClient&)> join;
    const char* failure;
  };
  const Case cases[] = {
      {"join by name", "tight", [](RoomClient& c) { return c.JoinRoom("tight"); }, "joinFailed"},
      {"join random", "snug", [](RoomClient& c) { return c.JoinRandomRoom(); }, "joinRandomFailed"},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(LastCaseGone());
    auto host = On(cluster.B(), "host");
    RoomOptions options;
    // The host takes one of the two places, so exactly one is left for the two clients that want
    // it.
    options.maxPlayers = 2;
    ASSERT_TRUE(host->client.CreateRoom(c.room, options));
    ASSERT_TRUE(cluster.Until({host.get()}, [&] { return InRoom(*host); }));
    cluster.Heartbeat(clock);
    auto traveller = On(cluster.A(), "traveller");
    auto local = On(cluster.B(), "local");
    traveller->log.events.clear();
    local->log.events.clear();

    ASSERT_TRUE(c.join(traveller->client)) << c.name;
    // Pumps the traveller just until it has been sent on to B, so that it is on its way but not in
    // when the other client asks.
    ASSERT_TRUE(cluster.Until({traveller.get()}, [&] {
      return traveller->client.State() == ClientState::ConnectingToGame;
    })) << c.name;
    // The traveller holds still (not serviced) while a client of B takes the place.
    ASSERT_TRUE(c.join(local->client)) << c.name;
    // Either client may win the place, so each wait accepts success or the operation's own
    // failure.
    ASSERT_TRUE(cluster.Until({host.get(), local.get()}, [&] {
      return InRoom(*local) || local->log.Saw(c.failure);
    })) << c.name;
    ASSERT_TRUE(cluster.Until({host.get(), local.get(), traveller.get()}, [&] {
      return InRoom(*traveller) || traveller->log.Saw(c.failure);
    })) << c.name;

    // For two bools, being unequal means that exactly one is true; both in or both out would fail.
    EXPECT_NE(InRoom(*local), InRoom(*traveller)) << c.name << ": exactly one got the place";
    EXPECT_FALSE(traveller->log.Saw("disconnected")) << c.name;
    if (!InRoom(*traveller)) {
      // The failure has to be the single event: no disconnect and no new connection around it.
      EXPECT_EQ(traveller->log.events, std::vector<std::string>{c.failure}) << c.name;
      EXPECT_EQ(traveller->client.Server(), cluster.A().Address()) << c.name;
      EXPECT_EQ(traveller->client.CurrentServer(), ServerKind::Master) << c.name;
    } else {
      EXPECT_EQ(local->log.events, std::vector<std::string>{c.failure}) << c.name;
    }
  }
}

TEST(ClusterClientUnreachable, ARoomsNodeThatCannotBeReachedFailsTheCreateOnTheLobbyNode) {
  ManualClock clock;
  test::SilentPort wrongAddress;
  // Gives the second node the port of a socket that does not answer, so A sends the client to an
  // address where the connect cannot succeed. The port holder is declared first and so stays alive
  // as long as the cluster.
  LoopbackCluster cluster(clock, {0, wrongAddress.Address().port});
  auto p = ConnectedTo(cluster, cluster.A(), "Ada", clock);
  cluster.Heartbeat(clock);
  ASSERT_TRUE(p->client.CreateRoom("far", {}));
  ASSERT_TRUE(cluster.Until({p.get()}, [&] { return p->client.State() == ClientState::ConnectingToGame; }));
  // The client's connect time runs out, with the nodes kept alive meanwhile.
  for (std::uint32_t ms = 0; ms < p->client.Settings().connectTimeoutMs; ms += kNodeHeartbeatEveryMs)
    cluster.Heartbeat(clock);
  ASSERT_TRUE(cluster.Until({p.get()}, [&] { return p->log.Saw("createFailed"); }));
  EXPECT_EQ(p->log.lastError, ErrorCode::ServiceUnavailable);
  EXPECT_FALSE(p->log.Saw("disconnected"));
  // The client is still on A and can go on from there: the failed trip to B ended the create, not
  // the session.
  EXPECT_EQ(p->client.Server(), cluster.A().Address());
  EXPECT_EQ(p->client.CurrentServer(), ServerKind::Master);
}

}  // namespace
}  // namespace platform::net
