// Clients and an embedded server talking over loopback.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "Recorder.h"
#include "platform/base/Clock.h"
#include "platform/base/LogCapture.h"
#include "platform/net/EmbeddedServer.h"

namespace platform::net {
namespace {

using test::Peer;
using test::PumpUntil;

// Runs real clients against an embedded server over loopback sockets and checks what the clients
// report. A test makes clients with Connected, calls operations on them, then pumps them until a
// condition on their state or recorded events holds. An operation's outcome arrives during a later
// pump, so a check made straight after a call sees just the client's immediate answer. Clients
// left out of a pump are not serviced meanwhile, and one left out for too long can time out. Some
// later tests bypass the client and send raw ENet packets to reach the server's own refusals.
class ClientServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerConfig config;
    config.bindAddress = "127.0.0.1";
    // Port 0 lets the system pick a free port, so test runs side by side do not collide;
    // Settings() reads the real one back from the server.
    config.port = 0;
    config.peerTimeoutMs = 2000;
    // Short, so the silent-connection test ends quickly: 300 ms is well inside the 3 seconds that
    // SendRawAndAwaitDrop waits for a drop.
    config.limits.helloTimeoutMs = 300;
    config.limits.maxPeersPerAddress = 64;
    const Result<void> started = server.Start(config);
    ASSERT_TRUE(started) << started.Error();
  }

  // Needs a started server, since the port is known from then on. A test that stops the server has
  // to call this first.
  ClientSettings Settings() const {
    ClientSettings s;
    s.port = server.Port();
    s.timeoutMs = 2000;
    return s;
  }
  // Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value. After
  // a failed connect the test therefore goes on with a peer that is not connected, and its next
  // steps fail too.
  std::unique_ptr<Peer> Connected(const std::string& nick) {
    auto p = std::make_unique<Peer>(Settings(), nick);
    EXPECT_TRUE(p->client.ConnectUsingSettings());
    EXPECT_TRUE(PumpUntil({p.get()}, [&] { return p->client.IsConnected(); })) << nick << " did not connect";
    return p;
  }
  static bool InRoom(Peer& p) { return p.client.InRoom(); }
  // `host` creates room "r" with `options` and `guest` joins it.
  static bool InOneRoom(Peer& host, Peer& guest, const RoomOptions& options = {}) {
    host.client.CreateRoom("r", options);
    // The room has to exist before the guest asks for it. Waiting here also fixes the numbering
    // that the tests rely on: the host is actor 1 and the guest actor 2.
    if (!PumpUntil({&host}, [&] { return InRoom(host); })) return false;
    guest.client.JoinRoom("r");
    // The guest can be in the room before the host has heard of it, so both views are awaited;
    // otherwise a test could act while the host still lists one player.
    return PumpUntil({&host, &guest}, [&] { return InRoom(guest) && host.client.PlayerList().size() == 2; });
  }

  // Peers are locals of the test bodies, so they are destroyed before this member and the server
  // outlives them.
  EmbeddedServer server;
};

TEST_F(ClientServerTest, CreateJoinAndJoinRandomWithTheirFailures) {
  auto a = Connected("Ada"), b = Connected("Bo"), c = Connected("Cy");
  EXPECT_STREQ(a->client.StateName(), "ConnectedToMaster");
  EXPECT_EQ(a->client.CurrentServer(), ServerKind::Master);

  // Has to come before the first CreateRoom: with no room on the server there is nothing to match.
  ASSERT_TRUE(c->client.JoinRandomRoom());
  ASSERT_TRUE(PumpUntil({c.get()}, [&] { return c->log.Saw("joinRandomFailed"); }));
  EXPECT_EQ(c->log.lastError, ErrorCode::NoMatch);

  RoomOptions options;
  // Two places, which Ada and Bo fill, so that Cy's join further down meets a full room.
  options.maxPlayers = 2;
  ASSERT_TRUE(a->client.CreateRoom("Room 1000", options));
  ASSERT_TRUE(PumpUntil({a.get()}, [&] { return InRoom(*a); }));
  EXPECT_TRUE(a->client.IsMasterClient());
  EXPECT_EQ(a->client.CurrentServer(), ServerKind::Game);

  // A refused create leaves the client outside any room but still connected, which is why the same
  // client can join that room by name right after.
  b->client.CreateRoom("Room 1000", {});
  ASSERT_TRUE(PumpUntil({b.get()}, [&] { return b->log.Saw("createFailed"); }));
  EXPECT_EQ(b->log.lastError, ErrorCode::NameTaken);
  EXPECT_FALSE(b->client.InRoom());

  b->client.JoinRoom("Room 1000");
  // Waits for Ada's event as well as Bo's state, because the two clients learn of the join
  // separately.
  ASSERT_TRUE(PumpUntil({a.get(), b.get()}, [&] { return InRoom(*b) && a->log.Saw("playerEntered"); }));
  EXPECT_FALSE(b->client.IsMasterClient());
  ASSERT_EQ(b->client.PlayerList().size(), 2u);
  EXPECT_EQ(b->client.PlayerList()[0].nickName, "Ada");
  EXPECT_EQ(b->client.LocalPlayer()->actor, 2);

  c->client.JoinRoom("Room 1000");
  ASSERT_TRUE(PumpUntil({c.get()}, [&] { return c->log.Saw("joinFailed"); }));
  EXPECT_EQ(c->log.lastError, ErrorCode::RoomFull);
}

TEST_F(ClientServerTest, MismatchedVersionIsRefusedWithAReason) {
  ClientSettings s = Settings();
  s.appVersion = "0.1-old";
  Peer old(s, "old");
  ASSERT_TRUE(old.client.ConnectUsingSettings());
  ASSERT_TRUE(PumpUntil({&old}, [&] { return old.log.Saw("disconnected"); }));
  EXPECT_EQ(old.log.cause, DisconnectCause::Refused);
  // Looks for one word of the reason and not the whole sentence, so the server's text can be
  // reworded as long as it still names the version.
  EXPECT_NE(old.client.RefusalReason().find("version"), std::string::npos);
  EXPECT_FALSE(old.log.Saw("connected"));
}

TEST_F(ClientServerTest, LobbySeesRoomListDeltas) {
  auto watcher = Connected("w"), host = Connected("h");
  watcher->client.JoinLobby();
  // The first list is empty, so its size cannot show that it came; the recorded event can.
  ASSERT_TRUE(
      PumpUntil({watcher.get()}, [&] { return watcher->client.InLobby() && watcher->log.Saw("roomList"); }));
  EXPECT_TRUE(watcher->log.roomList.empty());
  RoomOptions options;
  options.customProperties = {{"PN", Value("h")}, {"MP", Value("FullMap")}};
  // Names the room properties that the lobby listing carries. Both keys have to be here for the
  // entry's "MP" lookup below to find a value.
  options.lobbyKeys = {"PN", "MP"};
  host->client.CreateRoom("", options);
  ASSERT_TRUE(PumpUntil({watcher.get(), host.get()}, [&] { return !watcher->log.roomList.empty(); }));
  RoomListEntry entry = watcher->log.roomList.back();
  EXPECT_EQ(entry.name, host->client.CurrentRoom()->name);
  EXPECT_EQ(entry.properties.at("MP"), Value("FullMap"));
  // The master closes and hides it, as when the game starts.
  watcher->log.roomList.clear();
  // Passes no property changes, just the two flags that the lobby shows as open and visible. The
  // list was cleared just before, so a non-empty one can only hold news of this change.
  host->client.SetRoomProperties({}, false, false);
  ASSERT_TRUE(PumpUntil({watcher.get(), host.get()}, [&] { return !watcher->log.roomList.empty(); }));
  EXPECT_FALSE(watcher->log.roomList.back().open);
  EXPECT_FALSE(watcher->log.roomList.back().visible);
  watcher->client.LeaveLobby();
  ASSERT_TRUE(PumpUntil({watcher.get()}, [&] { return watcher->log.Saw("leftLobby"); }));
  EXPECT_FALSE(watcher->client.InLobby());
}

// Going into a room takes a client out of the lobby on the server; it hears so, as when it
// leaves the lobby itself, and its room list stops there.
TEST_F(ClientServerTest, JoiningARoomFromTheLobbyLeavesTheLobbyFirst) {
  auto host = Connected("h"), guest = Connected("g");
  host->client.CreateRoom("r", {});
  ASSERT_TRUE(PumpUntil({host.get()}, [&] { return InRoom(*host); }));
  guest->client.JoinLobby();
  ASSERT_TRUE(PumpUntil({guest.get()}, [&] { return guest->client.InLobby(); }));
  guest->client.JoinRoom("r");
  ASSERT_TRUE(PumpUntil({host.get(), guest.get()}, [&] { return InRoom(*guest); }));
  EXPECT_FALSE(guest->client.InLobby());
  const auto& events = guest->log.events;
  const auto left = std::find(events.begin(), events.end(), "leftLobby");
  ASSERT_NE(left, events.end()) << "no left-lobby event";
  // Compares positions in the event log, so it checks the order the game saw: out of the lobby
  // first, then into the room.
  EXPECT_LT(left - events.begin(), std::find(events.begin(), events.end(), "joinedRoom") - events.begin());
  // The server's notice and the client's own move into the room must not each raise the event.
  EXPECT_EQ(std::count(events.begin(), events.end(), "leftLobby"), 1);
}

TEST_F(ClientServerTest, MasterLeavingSwitchesTheMaster) {
  auto a = Connected("a"), b = Connected("b");
  ASSERT_TRUE(InOneRoom(*a, *b));
  a->client.LeaveRoom(false);
  // Two clients are involved: b has to hear that it is the new master, and a has to hear that its
  // own leave is done.
  ASSERT_TRUE(
      PumpUntil({a.get(), b.get()}, [&] { return b->log.Saw("masterSwitched") && a->log.Saw("leftRoom"); }));
  EXPECT_TRUE(b->client.IsMasterClient());
  EXPECT_EQ(b->client.PlayerList().size(), 1u);
  EXPECT_FALSE(a->client.InRoom());
  EXPECT_TRUE(a->client.IsConnected());
}

TEST_F(ClientServerTest, ReconnectAndRejoinComesBackAsTheSameActor) {
  auto a = Connected("a"), b = Connected("b");
  RoomOptions options;
  // Long enough that the player's place cannot run out during the test; the room keeps b as
  // inactive for this time.
  options.playerTtlMs = 20000;
  ASSERT_TRUE(InOneRoom(*a, *b, options));
  // There is no pump between this and the disconnect, so the last check also covers a property set
  // just before the connection ends.
  b->client.SetLocalPlayerProperties({{"IsPlayerReady", Value(true)}});
  b->client.Disconnect();
  // The rejoin must not start before the room has noticed that b is gone, and a's record of b
  // leaving shows that it has.
  ASSERT_TRUE(
      PumpUntil({a.get(), b.get()}, [&] { return b->log.Saw("disconnected") && !a->log.left.empty(); }));
  EXPECT_EQ(b->log.cause, DisconnectCause::ClientRequest);
  EXPECT_TRUE(a->log.left.back().inactive);

  ASSERT_TRUE(b->client.ReconnectAndRejoin());
  ASSERT_TRUE(PumpUntil({a.get(), b.get()}, [&] { return InRoom(*b); }));
  // The number from before the disconnect: b joined second, was actor 2, and takes up that same
  // place again.
  EXPECT_EQ(b->client.LocalPlayer()->actor, 2);
  EXPECT_EQ(b->client.LocalPlayer()->properties.at("IsPlayerReady"), Value(true));
}

TEST_F(ClientServerTest, LeavingInactiveKeepsThePlaceForARejoin) {
  auto a = Connected("a"), b = Connected("b");
  RoomOptions options;
  options.playerTtlMs = 20000;
  ASSERT_TRUE(InOneRoom(*a, *b, options));
  std::int32_t car = b->client.Instantiate("Cars/Blue", {0, 0, 0}, {0, 0, 0, 1}, 0, {});
  b->client.LeaveRoom(true);
  ASSERT_TRUE(PumpUntil({a.get(), b.get()}, [&] { return b->log.Saw("leftRoom") && !a->log.left.empty(); }));
  EXPECT_TRUE(a->log.left.back().inactive);
  // An inactive player keeps its place in the room but is not in the others' player list, so a
  // counts 1 now and 2 again after the rejoin.
  EXPECT_EQ(a->client.PlayerList().size(), 1u);
  ASSERT_TRUE(b->client.RejoinRoom());
  ASSERT_TRUE(
      PumpUntil({a.get(), b.get()}, [&] { return InRoom(*b) && a->client.PlayerList().size() == 2; }));
  EXPECT_EQ(b->client.LocalPlayer()->actor, 2);
  // Its object stayed in the room while it was away.
  EXPECT_EQ(b->client.CurrentRoom()->objects.count(car), 1u);
  // Covers both the leave and the return: at no point was a told to remove b's car.
  EXPECT_TRUE(a->log.destroyed.empty());
}

TEST_F(ClientServerTest, RemoteCallsTellTheSenderAndStatesStream) {
  auto a = Connected("a"), b = Connected("b");
  ASSERT_TRUE(InOneRoom(*a, *b));
  b->client.RemoteCall(kChatViewId, "Chat", RpcTarget::All, {"hi there"});
  // RpcTarget::All includes the caller, so b's own log must show the call as well.
  ASSERT_TRUE(
      PumpUntil({a.get(), b.get()}, [&] { return a->log.calls.size() == 1 && b->log.calls.size() == 1; }));
  EXPECT_EQ(a->log.calls[0].sender, 2);
  ASSERT_NE(a->client.FindPlayer(a->log.calls[0].sender), nullptr);
  EXPECT_EQ(a->client.FindPlayer(a->log.calls[0].sender)->nickName, "b");
  EXPECT_EQ(a->log.calls[0].method, "Chat");
  EXPECT_EQ(a->log.calls[0].args, (Array{"hi there"}));

  std::int32_t car = b->client.Instantiate("Cars/Blue", {1, 2, 3}, {0, 0, 0, 1}, 0, {"{}"});
  // The id is known as soon as Instantiate returns, before any pump, and is the first one
  // belonging to actor 2.
  EXPECT_EQ(car, FirstViewIdOf(2));
  ASSERT_TRUE(PumpUntil({a.get(), b.get()}, [&] { return !a->log.created.empty(); }));
  // Unreliable, so keep sending until one arrives.
  ASSERT_TRUE(PumpUntil({a.get(), b.get()}, [&] {
    // The condition itself sends, so a new copy goes out each time the pump tests it. All copies
    // are equal, so the check on states[0] holds whichever arrives first.
    b->client.SendState(car, {0.5f, 2, true});
    return !a->log.states.empty();
  }));
  EXPECT_EQ(a->log.states[0], (Array{0.5f, 2, true}));
}

// The send rate spaces flushes out; a flush with nothing queued must not push the next state a
// whole interval back (the client's clock stands still here, so such a state would never leave).
TEST_F(ClientServerTest, AStateQueuedAfterAnEmptyFlushLeavesAtTheNextService) {
  // Given to b alone; a runs on its default clock. Time for b moves only at the Advance calls
  // below, while the pumps still carry its packets.
  ManualClock clock(10.0);
  auto b = std::make_unique<Peer>(Settings(), "b", &clock);
  b->client.SetSendRate(0);  // every Service sends, until the rate below is set
  ASSERT_TRUE(b->client.ConnectUsingSettings());
  ASSERT_TRUE(PumpUntil({b.get()}, [&] { return b->client.IsConnected(); }));
  auto a = Connected("a");
  ASSERT_TRUE(InOneRoom(*a, *b));
  const std::int32_t car = b->client.Instantiate("Cars/Blue", {1, 2, 3}, {0, 0, 0, 1}, 0, {"{}"});
  ASSERT_TRUE(PumpUntil({a.get(), b.get()}, [&] { return !a->log.created.empty(); }));

  // Ten sends a second make the interval 0.1 s. The clock goes from 10.0 to 11.0, where the empty
  // flush happens, and then to 11.01. Had that flush restarted the interval, the next send would
  // be due at 11.1, which this clock does not reach.
  b->client.SetSendRate(10);
  clock.Advance(1.0);
  b->client.Service(0);  // the interval has passed, and nothing is queued
  clock.Advance(0.01);
  ASSERT_TRUE(b->client.SendState(car, {0.5f, 2, true}));
  EXPECT_TRUE(PumpUntil({a.get(), b.get()}, [&] { return !a->log.states.empty(); }))
      << "the state waited for a send interval that an empty flush had restarted";
}

TEST_F(ClientServerTest, LateJoinerSeesObjectsAndFollowsTheScene) {
  auto a = Connected("a"), b = Connected("b");
  std::vector<std::string> loadsA, loadsB;
  // The loaders just record the scene names, so the vectors show how often and in what order each
  // client was told to load.
  a->client.SetSceneLoader([&](const std::string& s) { loadsA.push_back(s); });
  b->client.SetSceneLoader([&](const std::string& s) { loadsB.push_back(s); });
  a->client.SetAutomaticallySyncScene(true);
  b->client.SetAutomaticallySyncScene(true);
  a->client.CreateRoom("r", {});
  ASSERT_TRUE(PumpUntil({a.get()}, [&] { return InRoom(*a); }));
  a->client.LoadLevel("FullMap");
  std::int32_t car = a->client.Instantiate("Cars/Red", {0, 0, 0}, {0, 0, 0, 1}, 0, {"{\"carName\":\"Red\"}"});
  // The condition never holds, so this simply services a until the limit of 100 runs out. It gives
  // the scene and the car time to reach the server before b asks to join.
  PumpUntil(
      {a.get()}, [] { return false; }, 100);
  b->client.JoinRoom("r");
  ASSERT_TRUE(PumpUntil({a.get(), b.get()}, [&] { return InRoom(*b) && !b->log.created.empty(); }));
  EXPECT_EQ(b->log.created[0].viewId, car);
  EXPECT_EQ(b->log.created[0].data, (Array{"{\"carName\":\"Red\"}"}));
  EXPECT_EQ(loadsA, (std::vector<std::string>{"FullMap"}));
  // Exactly one load: b gets the current scene on joining, and is not told of it a second time.
  EXPECT_EQ(loadsB, (std::vector<std::string>{"FullMap"}));
  // A later synchronized load by the master is followed by the member.
  a->client.LoadLevel("GamePlay");
  ASSERT_TRUE(PumpUntil({a.get(), b.get()}, [&] { return loadsB.size() == 2; }));
  EXPECT_EQ(loadsB.back(), "GamePlay");
}

// Snapshots and room lists larger than the largest packet arrive whole, in pieces.
TEST_F(ClientServerTest, LargeRoomsAndListsArriveInPieces) {
  const std::string bulk(7000, 'x');  // each piece is within the limits, all of them together are not
  std::vector<std::unique_ptr<Peer>> peers;
  // Everyone is serviced all along, so nobody times out while others are busy.
  auto pumpAll = [&](const std::function<bool()>& done) { return test::PumpUntil(peers, done); };
  // Each room lists two properties of 7000 bytes, 14000 in all, so the lobby's list of five rooms
  // comes to about 70000 bytes.
  for (int i = 0; i < 5; ++i) {
    peers.push_back(Connected("h" + std::to_string(i)));
    RoomOptions options;
    options.customProperties = {{"MP", Value(bulk)}, {"PN", Value(bulk)}};
    options.lobbyKeys = {"MP", "PN"};
    peers.back()->client.CreateRoom("room" + std::to_string(i), options);
    // The vector may move its unique_ptrs as it grows, but the Peer they point to stays where it
    // is, so this pointer remains valid.
    Peer* h = peers.back().get();
    ASSERT_TRUE(pumpAll([&] { return InRoom(*h); }));
  }
  Peer* h0 = peers[0].get();
  h0->client.SetLocalPlayerProperties({{"blob", Value(bulk)}});
  // What the late joiner has to receive: 14000 bytes of room properties, 7000 of the host's and
  // 14000 for each of five guests, about 91000 in all.
  for (int i = 0; i < 5; ++i) {
    peers.push_back(Connected("g" + std::to_string(i)));
    Peer* g = peers.back().get();
    g->client.JoinRoom("room0");
    ASSERT_TRUE(pumpAll([&] { return InRoom(*g); }));
    g->client.SetLocalPlayerProperties({{"blob", Value(bulk)}, {"more", Value(bulk)}});
  }
  ASSERT_TRUE(pumpAll([&] {
    // The host is actor 1 and the guests are 2 to 6, so 6 is the last one. Seeing "more" on it
    // shows that its update has reached the server and come back out before the late joiner asks.
    // FindPlayer gives null for an unknown actor, hence the check.
    const PlayerInfo* last = h0->client.FindPlayer(6);
    return last && last->properties.count("more");
  }));
  peers.push_back(Connected("late"));
  Peer* late = peers.back().get();
  late->client.JoinRoom("room0");
  ASSERT_TRUE(pumpAll([&] { return InRoom(*late); }));
  // The host, five guests and the late joiner itself, who is actor 7 and so outside the loop
  // below.
  ASSERT_EQ(late->client.PlayerList().size(), 7u);
  for (std::int32_t actor = 2; actor <= 6; ++actor)
    EXPECT_EQ(late->client.FindPlayer(actor)->properties.at("more"), Value(bulk)) << actor;

  peers.push_back(Connected("watcher"));
  Peer* watcher = peers.back().get();
  watcher->client.JoinLobby();
  // Collects names over many looks at the list, so the rooms need not all be seen in one look, and
  // a room seen twice counts once.
  std::set<std::string> listed;
  ASSERT_TRUE(pumpAll([&] {
    for (const RoomListEntry& e : watcher->log.roomList) listed.insert(e.name);
    return listed.size() == 5;
  }));
  EXPECT_EQ(watcher->log.roomList.front().properties.at("MP"), Value(bulk));
}

TEST_F(ClientServerTest, PlayerNumbersAreDistinctAndAnnounced) {
  auto a = Connected("a"), b = Connected("b"), c = Connected("c");
  a->client.CreateRoom("r", {});
  ASSERT_TRUE(PumpUntil({a.get()}, [&] { return InRoom(*a); }));
  for (Peer* p : {b.get(), c.get()}) {
    p->client.JoinRoom("r");
    ASSERT_TRUE(PumpUntil({a.get(), b.get(), c.get()}, [&] { return InRoom(*p); }));
  }
  // Entering the room is each joiner's own view; a may still be waiting for news of the last one.
  ASSERT_TRUE(PumpUntil({a.get(), b.get(), c.get()}, [&] { return a->client.PlayerList().size() == 3; }));
  std::set<std::int64_t> numbers;
  for (const PlayerInfo& p : a->client.PlayerList()) {
    // Stays -1 if the value does not convert to an integer, which then makes the comparison below
    // fail.
    std::int64_t n = -1;
    ASSERT_TRUE(p.properties.count(kPlayerNumberKey));
    p.properties.at(kPlayerNumberKey).AsInteger(n);
    numbers.insert(n);
  }
  // A set drops duplicates, so matching three values for three players also proves that no number
  // was given twice.
  EXPECT_EQ(numbers, (std::set<std::int64_t>{0, 1, 2}));
  EXPECT_GE(a->log.numberingChanges, 2);
  // A joiner learns the members' numbers with the join itself, so its rows are coloured at once.
  const auto joined = std::find(c->log.events.begin(), c->log.events.end(), "joinedRoom");
  ASSERT_NE(joined, c->log.events.end());
  // Makes sure that an event follows the join before it is read; reading past the last event would
  // be undefined.
  ASSERT_NE(joined + 1, c->log.events.end());
  EXPECT_EQ(*(joined + 1), "numbering");
}

TEST_F(ClientServerTest, TrafficIsCountedBothWays) {
  auto a = Connected("a");
  const Traffic before = a->client.Traffic();
  EXPECT_GT(before.datagramsSent, 0u) << "the connect and hello went out";
  a->client.CreateRoom("counted", {});
  ASSERT_TRUE(PumpUntil({a.get()}, [&] { return InRoom(*a); }));
  const Traffic after = a->client.Traffic();
  // Creating a room takes a request and an answer, so the counters have to grow in both
  // directions.
  EXPECT_GT(after.bytesSent, before.bytesSent);
  EXPECT_GT(after.bytesReceived, before.bytesReceived);
  EXPECT_GT(after.datagramsReceived, before.datagramsReceived);
  EXPECT_GE(after.bytesSent, after.datagramsSent * 4) << "every datagram carries at least ENet's header";
}

TEST_F(ClientServerTest, NoServerIsReportedAsAFailedConnect) {
  ClientSettings s = Settings();
  s.port = server.Port();
  server.Stop();  // the port is free again: nobody answers there
  // Shortens the wait: with nobody answering, the attempt ends when this time runs out.
  s.connectTimeoutMs = 300;
  Peer lonely(s, "lonely");
  ASSERT_TRUE(lonely.client.ConnectUsingSettings());
  // Checked before any pump: the call above merely starts the attempt and returns true even though
  // no server is there.
  EXPECT_STREQ(lonely.client.StateName(), "Connecting");
  ASSERT_TRUE(PumpUntil({&lonely}, [&] { return lonely.log.Saw("disconnected"); }));
  EXPECT_EQ(lonely.log.cause, DisconnectCause::ConnectFailed);
  EXPECT_FALSE(lonely.log.Saw("connected"));
  // It can try again at once.
  EXPECT_TRUE(lonely.client.Reconnect());
}

TEST_F(ClientServerTest, ServerShutdownIsReportedAsTheCause) {
  auto a = Connected("a");
  // The client is not serviced during the stop and learns of it in the pump below, where the cause
  // must be the shutdown and not a timeout.
  server.Stop();
  ASSERT_TRUE(PumpUntil({a.get()}, [&] { return a->log.Saw("disconnected"); }));
  EXPECT_EQ(a->log.cause, DisconnectCause::ServerShutdown);
  EXPECT_STREQ(a->client.StateName(), "Disconnected");
}

// A bare ENet peer that says hello properly and then sends `bad` (or, with no `bad`,
// never says anything); returns the code the server dropped it with (0 when it was not).
std::uint32_t SendRawAndAwaitDrop(std::uint16_t port, const std::optional<Bytes>& bad) {
  // A plain ENet host with one outgoing peer, used because it can send bytes that the client
  // itself would not produce.
  ENetHost* host = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
  ENetAddress to{};
  enet_address_set_host_ip(&to, "127.0.0.1");
  to.port = port;
  ENetPeer* peer = enet_host_connect(host, &to, kChannelCount, 0);
  std::uint32_t code = 0;
  bool sent = false;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  ENetEvent e{};
  while (std::chrono::steady_clock::now() < until && code == 0) {
    // Waits up to 5 ms for an event. Zero means that none came and a negative value means an
    // error; both go back to the loop's deadline check.
    if (enet_host_service(host, &e, 5) <= 0) continue;
    if (e.type == ENET_EVENT_TYPE_CONNECT && !sent && bad) {
      // Uses the default application id and version, which the tests' servers leave unchanged, so
      // the hello is accepted and the drop comes from what follows it.
      Bytes hello = EncodeMessage(MessageCode::Hello,
                                  {kProtocolVersion, ServerLimits{}.appId, ServerLimits{}.appVersion, "raw"});
      // Both packets are reliable and on channel 0, so ENet delivers them in order and the server
      // sees the hello first.
      enet_peer_send(peer, 0, enet_packet_create(hello.data(), hello.size(), ENET_PACKET_FLAG_RELIABLE));
      enet_peer_send(peer, 0, enet_packet_create(bad->data(), bad->size(), ENET_PACKET_FLAG_RELIABLE));
      sent = true;
    } else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
      // ENet hands a received packet over to the caller, who has to destroy it.
      enet_packet_destroy(e.packet);
    } else if (e.type == ENET_EVENT_TYPE_DISCONNECT) {
      // The number the server gave as its reason. A disconnect with 0 does not end the loop, so it
      // is reported just like no drop at all, once the 3 seconds are over.
      code = e.data;
    }
  }
  enet_host_destroy(host);
  return code;
}

TEST_F(ClientServerTest, BadPacketsDropOnlyTheirSender) {
  auto a = Connected("a"), b = Connected("b");
  ASSERT_TRUE(InOneRoom(*a, *b));
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"garbage", {0xff, 0x00, 0x13, 0x37}},
      {"oversized", Bytes(40 * 1024, 0)},
      {"far above the packet cap (never reaches the decoder)", Bytes(200 * 1024, 0)},
      {"a remote call with an unknown target",
       EncodeMessage(MessageCode::RemoteCall,
                     {Value(kChatViewId), Value("Chat"), Value(std::uint8_t{7}), Value(Array{})})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SendRawAndAwaitDrop(server.Port(), c.bytes),
              static_cast<std::uint32_t>(DisconnectCode::ProtocolError))
        << c.name;
    // SendRawAndAwaitDrop services its own host alone, so a and b stand still during each case.
    // This short pump keeps them from adding up quiet time until the server's 2000 ms peer
    // timeout.
    PumpUntil(
        {a.get(), b.get()}, [] { return false; }, 20);
  }
  // Shows that the room still works after all the drops: a message from a has to reach b, which a
  // mere look at the connection state would not prove.
  a->client.RemoteCall(kChatViewId, "Chat", RpcTarget::Others, {"still here"});
  ASSERT_TRUE(PumpUntil({a.get(), b.get()}, [&] { return b->log.calls.size() == 1; }));
  EXPECT_FALSE(a->log.Saw("disconnected"));
  EXPECT_FALSE(b->log.Saw("disconnected"));
}

TEST(RoomServerPacketCap, AMessageAboveTheCapDropsItsSenderWithTheReasonLogged) {
  // Declared before the server so that it is destroyed after it and is in place for everything the
  // server logs.
  LogCapture log;  // the server thread writes through the same log
  EmbeddedServer server;
  ServerConfig config;
  config.bindAddress = "127.0.0.1";
  config.port = 0;
  const Result<void> started = server.Start(config);
  ASSERT_TRUE(started) << started.Error();
  // The server's cap, worked out from the same configuration. One byte more is the smallest
  // message it has to refuse.
  const std::size_t cap = 2 * config.limits.wire.maxMessageBytes + kRelayEnvelopeBytes;
  // ENet would throw every fragment of this away unseen, and the sender would resend forever.
  EXPECT_EQ(SendRawAndAwaitDrop(server.Port(), Bytes(cap + 1, 0)),
            static_cast<std::uint32_t>(DisconnectCode::ProtocolError));
  // The counters and the log are read after the stop, so the server is no longer adding to them.
  server.Stop();
  EXPECT_EQ(server.Stats().dropped, 1u);
  EXPECT_TRUE(log.Contains(
      LogLevel::Warning,
      fmt::format("protocol error: a message of {} bytes exceeds the {} byte packet cap", cap + 1, cap)));
}

TEST_F(ClientServerTest, SilentConnectionIsDroppedAtTheHelloDeadline) {
  // With no bytes to send, the raw peer skips the hello too. The ENet connection stands, and the
  // server's 300 ms deadline ends it.
  EXPECT_EQ(SendRawAndAwaitDrop(server.Port(), std::nullopt),
            static_cast<std::uint32_t>(DisconnectCode::HelloTimeout));
}

TEST_F(ClientServerTest, OperationsNeedTheRightState) {
  // Never connected and never in a room, so it has neither a server to ask nor a room to return
  // to.
  Peer idle(Settings(), "idle");
  EXPECT_FALSE(idle.client.JoinLobby());
  EXPECT_FALSE(idle.client.CreateRoom("x", {}));
  EXPECT_FALSE(idle.client.ReconnectAndRejoin());
  // Connected but in no room, so the operations that need a room are refused on the spot, without
  // a pump.
  auto a = Connected("a");
  EXPECT_FALSE(a->client.LeaveRoom());
  EXPECT_FALSE(a->client.RemoteCall(kChatViewId, "Chat", RpcTarget::All, {}));
  // Instantiate returns a view id, and 0 is its answer when no object was made.
  EXPECT_EQ(a->client.Instantiate("x", {}, {0, 0, 0, 1}, 0, {}), 0);
}

}  // namespace
}  // namespace platform::net
