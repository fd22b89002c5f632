// Room servers as nodes of one cluster, in one process: each node is a RoomServerCore with a
// ClusterNode on its own connection to one shared in-memory registry, clients go through the
// core's transport seam, and time is simulated.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "FakeTransport.h"
#include "platform/base/LogCapture.h"
#include "platform/net/ClusterNode.h"
#include "platform/net/InMemoryRoomRegistry.h"

namespace platform::net {
namespace {

using test::FakeTransport;

// A node's registry connection that can be cut off: while cut, no call is answered (each fails
// at its deadline) and the change feed loses what it would have carried, as in a partition.
class CuttableRegistry final : public RoomRegistry {
 public:
  CuttableRegistry(InMemoryRegistryStore& store, const Clock& clock) : inner_(store), clock_(clock) {}

  // Read when a call is made, not when it is answered: a call already passed to inner_ is still
  // answered by the next Poll after the flag goes up, and a call caught while it was up still
  // fails at its deadline after it has gone down again.
  bool cut = false;
  // Noted before the cut is looked at, so attempts that get no answer are in here too; the backoff
  // test measures the gaps between them.
  std::vector<std::int64_t> heartbeatsAtMs;  // when each heartbeat was sent

  // Breaks the feed alone (calls still work); mending it counts a new subscription.
  void BreakFeed(bool broken) {
    // Only the step from broken to mended counts, so the old value has to be compared before it is
    // overwritten. Mending twice in a row raises the number once.
    if (feedBroken_ && !broken) ++feedGeneration_;
    feedBroken_ = broken;
  }
  // Setting or clearing cut leaves this number alone, so after a plain cut a node gets no hint
  // here that it has lost changes; BreakFeed(true) followed by BreakFeed(false) is what gives one.
  std::uint64_t FeedGeneration() const override { return feedGeneration_; }

  void Heartbeat(const NodeInfo& node, RegistryCallback<Done> done) override {
    heartbeatsAtMs.push_back(clock_.NowMs());
    // The lambda may capture by reference, here and in the calls below, because Pass either runs
    // it before returning or drops it and never keeps it for later.
    Pass(done, [&](auto cb) { inner_.Heartbeat(node, cb); });
  }
  void RemoveNode(const std::string& node, std::uint64_t epoch, RegistryCallback<Done> done) override {
    Pass(done, [&](auto cb) { inner_.RemoveNode(node, epoch, cb); });
  }
  void Nodes(RegistryCallback<std::vector<NodeInfo>> done) override {
    Pass(done, [&](auto cb) { inner_.Nodes(cb); });
  }
  void PlaceRoom(const std::string& clientNode, RegistryCallback<std::string> done) override {
    Pass(done, [&](auto cb) { inner_.PlaceRoom(clientNode, cb); });
  }
  void ReserveName(const std::string& name, const std::string& node, std::uint64_t epoch,
                   RegistryCallback<Done> done) override {
    Pass(done, [&](auto cb) { inner_.ReserveName(name, node, epoch, cb); });
  }
  void PutRoom(const RoomRecord& record, RegistryCallback<Done> done) override {
    Pass(done, [&](auto cb) { inner_.PutRoom(record, cb); });
  }
  void RemoveRoom(const std::string& name, const std::string& node, std::uint64_t epoch,
                  RegistryCallback<Done> done) override {
    Pass(done, [&](auto cb) { inner_.RemoveRoom(name, node, epoch, cb); });
  }
  void FindRoom(const std::string& name, RegistryCallback<RoomRecord> done) override {
    Pass(done, [&](auto cb) { inner_.FindRoom(name, cb); });
  }
  void Rooms(RegistryCallback<std::vector<RoomRecord>> done) override {
    Pass(done, [&](auto cb) { inner_.Rooms(cb); });
  }
  void Subscribe(std::function<void(const RoomChange&)> listener) override {
    listener_ = std::move(listener);
    // The test is made at the moment of delivery, and a change that arrives while cut or broken is
    // dropped, not queued, so mending brings nothing back by itself. The lambda keeps this, so the
    // wrapper must not move once subscribed.
    inner_.Subscribe([this](const RoomChange& change) {
      if (!cut && !feedBroken_ && listener_) listener_(change);
    });
  }
  void Sweep(RegistryCallback<SweepReport> done) override {
    Pass(done, [&](auto cb) { inner_.Sweep(cb); });
  }
  void IssueTicket(const TicketGrant& grant, RegistryCallback<Ticket> done) override {
    Pass(done, [&](auto cb) { inner_.IssueTicket(grant, cb); });
  }
  void RedeemTicket(const Ticket& ticket, const TicketGrant& presented,
                    RegistryCallback<Done> done) override {
    Pass(done, [&](auto cb) { inner_.RedeemTicket(ticket, presented, cb); });
  }
  // Drives both kinds of answers: those of inner_, and the failures of calls made while cut. No
  // unanswered call fails without a Poll, so a node that stops ticking also stops seeing its
  // deadlines pass.
  void Poll() override {
    inner_.Poll();
    const std::int64_t now = clock_.NowMs();
    std::vector<std::pair<std::int64_t, std::function<void()>>> due;
    // A failure callback may make another registry call, which appends to unanswered_ while cut.
    // Emptying the member first lets the loop run over a list nobody else changes, and the new
    // calls wait beside those put back.
    std::swap(due, unanswered_);
    for (auto& [deadline, fail] : due) {
      // The deadline itself counts as passed: with the 500 ms deadline, a call made at 2000 fails
      // in the first Poll at 2500 or later, not in the one at 2450.
      if (now >= deadline)
        fail();
      else
        unanswered_.emplace_back(deadline, std::move(fail));
    }
  }

 private:
  // Each call above goes through here with its callback and a lambda that makes the real call. The
  // result type T comes from the callback, so the failure can carry an empty value of the right
  // type.
  template <class T, class Call>
  void Pass(RegistryCallback<T> done, Call call) {
    if (!cut) return call(std::move(done));
    // The callback is copied into the stored failure, since the caller's copy is gone by the time
    // the deadline comes. Until then the caller hears nothing, which makes a cut look like silence
    // and not like an immediate refusal.
    unanswered_.emplace_back(clock_.NowMs() + kRegistryCallDeadlineMs, [done] {
      done(RegistryResult<T>{ErrorCode::ServiceUnavailable, "no answer", T{}});
    });
  }

  InMemoryRoomRegistry inner_;
  MillisecondClock clock_;
  std::function<void(const RoomChange&)> listener_;
  bool feedBroken_ = false;
  std::uint64_t feedGeneration_ = 0;
  // Deadline and failure of each call made while cut. Poll looks at all entries, so nothing
  // depends on their order, which can change when a failure callback adds a call ahead of the ones
  // put back.
  std::vector<std::pair<std::int64_t, std::function<void()>>> unanswered_;
};

// One server process of the cluster.
struct Node {
  // The initialisers lean on the declaration order of the members: core takes net, and node takes
  // registry and core, so those must be declared first. Destruction then runs the other way round,
  // and node goes before the things it refers to.
  Node(InMemoryRegistryStore& store, const Clock& clock, const std::string& id, std::uint16_t port,
       const ServerLimits& limits)
      : registry(store, clock),
        core(net, clock, limits),
        node(registry, core, clock, {id, id + ".local", port, 100}) {}

  // With running false neither the core nor the cluster node gets any time: no heartbeats, no
  // deadlines, no goodbye. The objects stay alive, so a test can still look at them.
  void Tick() {
    if (!running) return;
    core.Tick();
    node.Tick();
  }

  FakeTransport net;
  CuttableRegistry registry;
  RoomServerCore core;
  ClusterNode node;
  bool running = true;
  // Ids are counted per node, so the first client of a and the first client of b both have id 1;
  // an id means something only together with its node.
  ClientId nextClient = 1;
};

// A handle to one connection, not the connection itself: copying or dropping it changes nothing on
// the server. The node pointer dangles once Start has rebuilt the nodes, so clients must not be
// kept across a Start.
struct Client {
  Node* node = nullptr;
  ClientId id = 0;
  std::string nick;
};

class ClusterTest : public ::testing::Test {
 protected:
  ClusterTest() { Start(); }

  // Also called in the middle of a test to begin again with an empty registry and no clients. The
  // clock is not set back, so time keeps growing across restarts.
  void Start() {
    // The nodes hold references into the store, so both go before the store is replaced.
    a.reset();
    b.reset();
    store = std::make_unique<InMemoryRegistryStore>(clock);
    a = std::make_unique<Node>(*store, clock, "a", 7001, limits);
    b = std::make_unique<Node>(*store, clock, "b", 7002, limits);
    Run(1100);  // both alive and known to each other
  }

  // Service loops in 50 ms steps.
  void Run(std::int64_t ms) {
    // The time is rounded up to whole steps: Run(100) makes two steps, Run(120) three. Both nodes
    // tick at the same instant, a before b, so what b does in a step can reach a no sooner than
    // a's next tick.
    for (std::int64_t t = 0; t < ms; t += 50) {
      clock.Advance(0.05);
      a->Tick();
      b->Tick();
    }
    // One more round without moving the clock, so that a can still take in what b did in the last
    // step and b can take in a's reaction. Run(100) therefore ticks each node three times.
    a->Tick();
    b->Tick();
  }

  // Expects the Welcome with no tick in between, as Hello is answered while it is being received.
  // Take empties the inbox on the way, so whatever a test reads next came after the greeting.
  Client Connect(Node& node, const std::string& nick) {
    Client c{&node, node.nextClient++, nick};
    node.core.OnConnected(c.id, 0x7f000001);
    Do(c, MessageCode::Hello, {kProtocolVersion, limits.appId, limits.appVersion, nick});
    EXPECT_TRUE(Has(Take(c), MessageCode::Welcome));
    return c;
  }
  // Idle clients that make `node` the busier one once its next heartbeat reports them, so the
  // creates of a test stay on the other node.
  void Crowd(Node& node, int count) {
    // The handles are thrown away but the connections stay, since nothing calls OnDisconnected for
    // them, and so they go on counting as load.
    for (int i = 0; i < count; ++i) Connect(node, "idle" + std::to_string(i));
    Run(1000);
  }
  // The first room list is thrown away with the answer to the join, so a later Deltas shows just
  // what changed since this call.
  Client InLobby(Node& node, const std::string& nick) {
    Client c = Connect(node, nick);
    Do(c, MessageCode::JoinLobby, {});
    Take(c);
    return c;
  }
  // The message goes through its encoded form, as it would from a real client. Immediate answers
  // are in the inbox when this returns; those that wait for the registry need ticks first.
  void Do(const Client& c, MessageCode code, const Array& args) {
    c.node->core.OnReceived(c.id, Channel::Reliable, EncodeMessage(code, std::span<const Value>(args)));
  }
  // Reading also empties the inbox, so a second Take right after returns nothing. A client that
  // never got a message has no inbox yet; indexing makes an empty one.
  std::vector<Message> Take(const Client& c) {
    std::vector<Message> out;
    for (auto& sent : c.node->net.inbox[c.id]) out.push_back(std::move(sent.message));
    c.node->net.inbox[c.id].clear();
    return out;
  }
  static bool Has(const std::vector<Message>& ms, MessageCode code) {
    return std::any_of(ms.begin(), ms.end(), [&](const Message& m) { return m.code == code; });
  }
  std::optional<Message> Find(const Client& c, MessageCode code) {
    // Take has already emptied the inbox, so all other messages are lost, including those that
    // came after the match. To check two codes of one answer, call Take once and use Has on the
    // result.
    for (Message& m : Take(c))
      if (m.code == code) return std::move(m);
    return std::nullopt;
  }
  // A missing failure is reported here with the client's nick, and None is returned so that the
  // test can go on. The message carries the refused operation first and the error second; both are
  // checked so that a failure of another operation is not mistaken for this one.
  ErrorCode Failure(const Client& c, MessageCode op) {
    std::optional<Message> m = Find(c, MessageCode::OperationFailed);
    if (!m) {
      ADD_FAILURE() << c.nick << " got no failure of " << MessageCodeName(op);
      return ErrorCode::None;
    }
    EXPECT_EQ(ByteArg(*m, 0), static_cast<std::uint8_t>(op));
    return static_cast<ErrorCode>(IntArg(*m, 1));
  }
  std::optional<Redirect> RedirectOf(const Client& c) {
    std::optional<Message> m = Find(c, MessageCode::Redirect);
    return m ? std::optional<Redirect>(Redirect::FromMessage(*m)) : std::nullopt;
  }
  // The port identifies the node: 7001 is a, and whatever else is taken for b.
  Node& NodeAt(const Redirect& r) { return r.port == 7001 ? *a : *b; }

  // Performs an operation as RoomClient does: a redirect is followed with a new connection to
  // the room's node, which repeats the operation with the ticket. `args` leave the ticket out.
  std::vector<Message> Perform(Client& c, MessageCode op, Array args) {
    // The client is changed in place: after a redirect it holds its new node and id, which is how
    // tests find out where a room was put. The call takes 100 ms of simulated time without a
    // redirect and 200 ms with one.
    Do(c, op, args);
    Run(100);
    std::vector<Message> got = Take(c);
    auto redirect = std::find_if(got.begin(), got.end(),
                                 [](const Message& m) { return m.code == MessageCode::Redirect; });
    // No redirect means the answer is final, be it a success or a failure; the caller has to look
    // which.
    if (redirect == got.end()) return got;
    const Redirect r = Redirect::FromMessage(*redirect);
    EXPECT_EQ(r.operation, op);
    c.node->core.OnDisconnected(c.id);
    // The new connection must use the same nick, as the ticket is refused for another one. One
    // redirect is followed; a second one would simply be among the returned messages.
    c = Connect(NodeAt(r), c.nick);
    // The redirect names the room: a server-named room keeps its name, a random match is that room.
    if (op == MessageCode::JoinRandomRoom) args = {r.room};
    if (op == MessageCode::CreateRoom) args[0] = r.room;
    // The ticket comes last in each operation: a create becomes name, options, ticket, and a join
    // random, which started with no arguments, becomes room, ticket.
    args.push_back(TicketValue(r.ticket));
    Do(c, op, args);
    Run(100);
    return Take(c);
  }

  // The room-list entries a lobby client got since the last look, the last one of each room.
  std::map<std::string, RoomListEntry> Deltas(const Client& c) {
    std::map<std::string, RoomListEntry> out;
    for (const Message& m : Take(c)) {
      if (m.code != MessageCode::RoomList) continue;
      for (const Value& v : ArrayArg(m, 0)) {
        RoomListEntry e;
        EXPECT_TRUE(RoomListEntry::FromValue(v, e));
        // Later entries overwrite earlier ones: if harbour is listed with 1 player and then with
        // 2, the result says 2. Steps in between are not visible to the caller.
        out[e.name] = e;
      }
    }
    return out;
  }

  // MP is both a custom property and a lobby key, which is how it gets into the room-list entries,
  // where the lobby tests look for it.
  static Value Options(int maxPlayers = 0, bool visible = true, int playerTtlMs = 0) {
    RoomOptions o;
    o.maxPlayers = maxPlayers;
    o.visible = visible;
    o.playerTtlMs = playerTtlMs;
    o.customProperties["MP"] = Value("FullMap");
    o.lobbyKeys = {"MP"};
    return o.ToValue();
  }

  // The order of these members matters: the store and the nodes refer to the clock, and the nodes
  // to the store, so they are declared after what they use and destroyed before it.
  ManualClock clock{1.0};
  ServerLimits limits;
  std::unique_ptr<InMemoryRegistryStore> store;
  std::unique_ptr<Node> a, b;
};

// Turns entries into text that can be compared and printed in one go; the map's name order makes
// equal contents give equal text. Properties are left out, so a test that cares about them
// compares them separately.
std::string Describe(const std::map<std::string, RoomListEntry>& entries) {
  std::string out;
  for (const auto& [name, e] : entries)
    out += fmt::format("{}(open {} visible {} removed {} players {}/{}) ", name, e.open, e.visible, e.removed,
                       e.playerCount, e.maxPlayers);
  return out;
}

// --- placement and redirects ------------------------------------------------------------------

TEST_F(ClusterTest, ACreateGoesToTheNodeWithTheMostFreeCapacityAndATieStaysOnTheClientsNode) {
  struct Case {
    const char* what;
    // The creating client counts as load on a as well. The rows therefore compare 3 clients with
    // 0, 1 with 3, and 1 with 1, and the last one is the tie.
    int idleOnA, idleOnB;  // besides the creating client on A
    const char* expectedNode;
  };
  const Case cases[] = {
      {"b is emptier", 2, 0, "b"},
      {"a is emptier", 0, 3, "a"},
      {"a tie stays", 0, 1, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs fresh nodes, or the idle clients of the case before would still count and
    // harbour would already be taken.
    Start();
    for (int i = 0; i < c.idleOnA; ++i) Connect(*a, "idle");
    for (int i = 0; i < c.idleOnB; ++i) Connect(*b, "idle");
    Client mira = Connect(*a, "Mira");
    Run(1100);  // the loads reach the registry
    std::vector<Message> got = Perform(mira, MessageCode::CreateRoom, {"harbour", Options()});
    EXPECT_TRUE(Has(got, MessageCode::RoomJoined));
    Node& expected = std::string(c.expectedNode) == "a" ? *a : *b;
    Node& other = &expected == a.get() ? *b : *a;
    EXPECT_EQ(mira.node, &expected);
    EXPECT_NE(expected.core.FindRoom("harbour"), nullptr);
    EXPECT_EQ(other.core.FindRoom("harbour"), nullptr);
  }
}

TEST_F(ClusterTest, ARedirectedCreateCarriesATicketTheRoomsNodeTakesOnceForItsNickAndRoom) {
  // With Mira this makes two clients on a and none on b, which sends the create to b.
  Connect(*a, "idle");
  Client mira = Connect(*a, "Mira");
  Run(1100);
  Do(mira, MessageCode::CreateRoom, {"harbour", Options()});
  Run(100);
  std::optional<Redirect> r = RedirectOf(mira);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->operation, MessageCode::CreateRoom);
  EXPECT_EQ(r->host, "b.local");
  EXPECT_EQ(r->port, 7002);
  EXPECT_EQ(r->room, "harbour");
  EXPECT_EQ(a->core.FindRoom("harbour"), nullptr);

  struct Use {
    const char* what;
    const char* nick;
    const char* room;
    ErrorCode expected;  // None: the room is made
  };
  const Use uses[] = {
      {"another nick", "Oskar", "harbour", ErrorCode::NotAllowed},  // which spends the ticket
      {"then its own nick", "Mira", "harbour", ErrorCode::NotAllowed},
  };
  // Both rows use the same ticket and their order is the point: Oskar's attempt is refused and
  // uses it up, so Mira, whose nick would have matched, is refused after him.
  for (const Use& u : uses) {
    Client there = Connect(*b, u.nick);
    Do(there, MessageCode::CreateRoom, {u.room, Options(), TicketValue(r->ticket)});
    Run(100);
    EXPECT_EQ(Failure(there, MessageCode::CreateRoom), u.expected) << u.what;
  }
  EXPECT_EQ(b->core.FindRoom("harbour"), nullptr);

  // A fresh redirect, used rightly, makes the room on b; a second use is refused.
  Do(mira, MessageCode::CreateRoom, {"harbour", Options()});
  Run(100);
  r = RedirectOf(mira);
  ASSERT_TRUE(r.has_value());
  Client there = Connect(*b, "Mira");
  Do(there, MessageCode::CreateRoom, {"harbour", Options(), TicketValue(r->ticket)});
  Run(100);
  EXPECT_TRUE(Has(Take(there), MessageCode::RoomJoined));
  ASSERT_NE(b->core.FindRoom("harbour"), nullptr);
  Client again = Connect(*b, "Mira");
  // The ticket was issued for harbour and has been used, while lighthouse is a free name; the
  // refusal thus comes from the ticket and not from a name conflict.
  Do(again, MessageCode::CreateRoom, {"lighthouse", Options(), TicketValue(r->ticket)});
  Run(100);
  EXPECT_EQ(Failure(again, MessageCode::CreateRoom), ErrorCode::NotAllowed);
  EXPECT_EQ(b->core.FindRoom("lighthouse"), nullptr);
}

TEST_F(ClusterTest, AServerNamedRoomPlacedElsewhereKeepsItsNameAcrossTheRedirect) {
  Connect(*a, "idle");
  Client mira = Connect(*a, "Mira");
  Run(1100);
  // An empty Value as the name leaves the choice to the server. Perform then puts the name from
  // the redirect into the repeated create, and the checks below look for that very name on b.
  std::vector<Message> got = Perform(mira, MessageCode::CreateRoom, {Value(), Options()});
  auto joined = std::find_if(got.begin(), got.end(),
                             [](const Message& m) { return m.code == MessageCode::RoomJoined; });
  ASSERT_NE(joined, got.end());
  const std::string name = *MapArg(*joined, 0).at("name").As<std::string>();
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(mira.node, b.get());
  EXPECT_NE(b->core.FindRoom(name), nullptr);
}

TEST_F(ClusterTest, NamesAreTakenClusterWide) {
  Crowd(*a, 6);
  Client host = Connect(*b, "host");
  Perform(host, MessageCode::CreateRoom, {"harbour", Options()});
  ASSERT_NE(b->core.FindRoom("harbour"), nullptr);
  Run(500);
  // a knows the name from its mirror and refuses at once; b refuses it by its own rooms.
  for (Node* node : {a.get(), b.get()}) {
    Client other = Connect(*node, "other");
    Do(other, MessageCode::CreateRoom, {"harbour", Options()});
    Run(100);
    EXPECT_EQ(Failure(other, MessageCode::CreateRoom), ErrorCode::NameTaken);
  }
  // When a's mirror has not heard of a new room yet, the name reservation still refuses a second one.
  Client first = Connect(*b, "first");
  Client second = Connect(*a, "second");
  Do(first, MessageCode::CreateRoom, {"lighthouse", Options()});
  // Only b ticks and the clock stands still, so a has had no chance to hear of the new room when
  // the second create arrives there. A Run here would let the mirror answer and the reservation
  // would go untested.
  b->Tick();  // b has placed the room on itself and asked for the name
  std::vector<Message> got = Perform(second, MessageCode::CreateRoom, {"lighthouse", Options()});
  auto failed = std::find_if(got.begin(), got.end(),
                             [](const Message& m) { return m.code == MessageCode::OperationFailed; });
  ASSERT_NE(failed, got.end());
  EXPECT_EQ(static_cast<ErrorCode>(IntArg(*failed, 1)), ErrorCode::NameTaken);
  EXPECT_TRUE(Has(Take(first), MessageCode::RoomJoined));
  EXPECT_EQ(a->core.FindRoom("lighthouse"), nullptr);
}

TEST_F(ClusterTest, AClientGoneBeforeItsCreateIsAnsweredLeavesTheNameFree) {
  Client quitter = Connect(*b, "quitter");
  Do(quitter, MessageCode::CreateRoom, {"harbour", Options()});
  // The create is still waiting for its answer, so this join must be refused for that reason,
  // before it matters whether the room exists.
  Do(quitter, MessageCode::JoinRoom, {"elsewhere"});
  EXPECT_EQ(Failure(quitter, MessageCode::JoinRoom), ErrorCode::NotAllowed) << "one room operation at a time";
  b->Tick();  // placed on b, the name asked for
  // The client goes after the name was asked for and before the answer is handled. The answer then
  // finds nobody to make the room for, and the name has to be given back.
  b->core.OnDisconnected(quitter.id);
  Run(200);
  EXPECT_EQ(b->core.FindRoom("harbour"), nullptr);
  // Trying from a shows that the name is free in the shared registry and not merely absent from
  // b's own rooms.
  Client next = Connect(*a, "next");
  EXPECT_TRUE(Has(Perform(next, MessageCode::CreateRoom, {"harbour", Options()}), MessageCode::RoomJoined));
}

TEST_F(ClusterTest, TheStatusSummaryNamesTheNodeTheRegistryStateAndTheRooms) {
  Client host = Connect(*b, "host");
  Perform(host, MessageCode::CreateRoom, {"harbour", Options()});
  Run(500);
  EXPECT_EQ(b->node.Status().Summary(),
            "node b, registry up, 1 rooms hosted (0 unlisted), 0 elsewhere, 2 nodes");
  EXPECT_EQ(a->node.Status().Summary(),
            "node a, registry up, 0 rooms hosted (0 unlisted), 1 elsewhere, 2 nodes");
}

// Join by name, join random and rejoin of a room on another node are sent there with a ticket.
TEST_F(ClusterTest, OperationsOnAnotherNodesRoomAreRedirectedThere) {
  Client host = Connect(*b, "host");
  Perform(host, MessageCode::CreateRoom, {"harbour", Options(4, true, 60000)});
  Client leaver = Connect(*b, "leaver");
  std::vector<Message> joined = Perform(leaver, MessageCode::JoinRoom, {"harbour"});
  auto entry = std::find_if(joined.begin(), joined.end(),
                            [](const Message& m) { return m.code == MessageCode::RoomJoined; });
  ASSERT_NE(entry, joined.end());
  // The token handed out on joining is what lets a new connection claim the old place later,
  // together with the same nick.
  const Bytes token = *MapArg(*entry, 0).at("token").As<Bytes>();
  b->core.OnDisconnected(leaver.id);  // stays inactive for a minute
  Run(500);

  Client joiner = Connect(*a, "joiner");
  EXPECT_TRUE(Has(Perform(joiner, MessageCode::JoinRoom, {"harbour"}), MessageCode::RoomJoined));
  EXPECT_EQ(joiner.node, b.get());
  Client seeker = Connect(*a, "seeker");
  EXPECT_TRUE(Has(Perform(seeker, MessageCode::JoinRandomRoom, {}), MessageCode::RoomJoined));
  EXPECT_EQ(seeker.node, b.get());
  Client back = Connect(*a, "leaver");
  std::vector<Message> rejoined = Perform(back, MessageCode::RejoinRoom, {"harbour", token});
  EXPECT_TRUE(Has(rejoined, MessageCode::RoomJoined));
  EXPECT_EQ(back.node, b.get());
  // The four are the host, the joiner, the seeker and the returned leaver, which is exactly the
  // maximum given above; the refusals below rely on it.
  EXPECT_EQ(b->core.FindRoom("harbour")->ActiveCount(), 4);

  // Full now: a join by name is refused on a already; nothing is left for a join random.
  Run(500);
  Client late = Connect(*a, "late");
  Do(late, MessageCode::JoinRoom, {"harbour"});
  Run(100);
  EXPECT_EQ(Failure(late, MessageCode::JoinRoom), ErrorCode::RoomFull);
  Do(late, MessageCode::JoinRandomRoom, {});
  Run(100);
  EXPECT_EQ(Failure(late, MessageCode::JoinRandomRoom), ErrorCode::NoMatch);
  Do(late, MessageCode::JoinRoom, {"nowhere"});
  Run(100);
  EXPECT_EQ(Failure(late, MessageCode::JoinRoom), ErrorCode::RoomNotFound);
}

TEST_F(ClusterTest, AJoinByNameOfARoomTheMirrorHasNotHeardOfYetAsksTheRegistry) {
  Crowd(*a, 6);
  a->registry.BreakFeed(true);  // a's mirror hears of nothing made from now on
  Client host = Connect(*b, "host");
  Perform(host, MessageCode::CreateRoom, {"harbour", Options(4)});
  // The creator takes the single place of cove, so the room is full from the start.
  Client full = Connect(*b, "full");
  Perform(full, MessageCode::CreateRoom, {"cove", Options(1)});
  ASSERT_NE(b->core.FindRoom("harbour"), nullptr);
  ASSERT_NE(b->core.FindRoom("cove"), nullptr);
  // Without this the test could pass for the wrong reason: had a's mirror known the room, the join
  // would be answered from there and the registry never asked.
  ASSERT_FALSE(a->node.KnowsRoom("harbour"));

  Client joiner = Connect(*a, "joiner");
  EXPECT_TRUE(Has(Perform(joiner, MessageCode::JoinRoom, {"harbour"}), MessageCode::RoomJoined));
  EXPECT_EQ(joiner.node, b.get()) << "redirected to the room's node";
  const struct {
    const char* room;
    ErrorCode expected;
  } refused[] = {{"cove", ErrorCode::RoomFull}, {"nowhere", ErrorCode::RoomNotFound}};
  for (const auto& c : refused) {
    Client late = Connect(*a, "late");
    Do(late, MessageCode::JoinRoom, {c.room});
    Run(100);
    EXPECT_EQ(Failure(late, MessageCode::JoinRoom), c.expected) << c.room;
  }
}

TEST_F(ClusterTest, ARoomFoundFullOnArrivalFailsTheJoinRandom) {
  Client host = Connect(*b, "host");
  Perform(host, MessageCode::CreateRoom, {"harbour", Options(2)});
  Run(500);
  Client seeker = Connect(*a, "seeker");
  // Done by hand instead of with Perform, because the test needs a pause between receiving the
  // redirect and following it, in which another client takes the place.
  Do(seeker, MessageCode::JoinRandomRoom, {});
  Run(100);
  std::optional<Redirect> r = RedirectOf(seeker);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->room, "harbour");
  Client first = Connect(*b, "first");
  Do(first, MessageCode::JoinRoom, {"harbour"});  // takes the last place meanwhile
  Client arriving = Connect(*b, "seeker");
  Do(arriving, MessageCode::JoinRandomRoom, {r->room, TicketValue(r->ticket)});
  Run(100);
  // The seeker asked for any room and not for this one, so it hears NoMatch, where a join by name
  // into a full room gets RoomFull.
  EXPECT_EQ(Failure(arriving, MessageCode::JoinRandomRoom), ErrorCode::NoMatch);
}

// --- the lobby ----------------------------------------------------------------------------------

TEST_F(ClusterTest, ALobbyListsTheOtherNodesRoomsWithinASecond) {
  Client lobby = InLobby(*a, "watcher");
  Client host = Connect(*b, "host");
  Perform(host, MessageCode::CreateRoom, {"harbour", Options(4)});
  ASSERT_EQ(host.node, b.get());
  Run(1000 - 200);  // Perform ran 200 ms
  std::map<std::string, RoomListEntry> seen = Deltas(lobby);
  ASSERT_EQ(seen.count("harbour"), 1u) << Describe(seen);
  EXPECT_EQ(seen["harbour"].playerCount, 1);
  EXPECT_EQ(seen["harbour"].maxPlayers, 4);
  EXPECT_EQ(seen["harbour"].properties.at("MP"), Value("FullMap"));
  // A lobby joined later gets the whole cluster in its first list, in name order.
  Client own = Connect(*a, "own");
  Perform(own, MessageCode::CreateRoom, {"anchorage", Options()});
  Client late = Connect(*a, "late");
  Do(late, MessageCode::JoinLobby, {});
  std::optional<Message> first = Find(late, MessageCode::RoomList);
  ASSERT_TRUE(first.has_value());
  std::vector<std::string> names;
  for (const Value& v : ArrayArg(*first, 0)) names.push_back(*v.As<Map>()->at("name").As<std::string>());
  EXPECT_EQ(names, (std::vector<std::string>{"anchorage", "harbour"}));
}

// The same room operations, once on a single server and once with the rooms on b and the lobby
// on a: after each step the lobby client has heard the same changes.
TEST_F(ClusterTest, ALobbyHearsTheSameDeltasAsFromASingleServer) {
  struct Step {
    const char* what;
    const char* actor;
    MessageCode op;
    Array args;
  };
  // The steps build on each other and must stay in this order. The arguments of SetRoomProperties
  // are properties, open, visible and maximum, and an empty Value leaves that field as it is: the
  // step that changes the maximum passes two of them and then 6.
  const std::vector<Step> steps = {
      {"create a listed room", "host", MessageCode::CreateRoom, {"harbour", Options(4)}},
      {"create a hidden room", "hider", MessageCode::CreateRoom, {"cove", Options(4, false)}},
      {"join", "guest", MessageCode::JoinRoom, {"harbour"}},
      {"close and hide", "host", MessageCode::SetRoomProperties, {Map{}, false, false, Value()}},
      {"show again", "host", MessageCode::SetRoomProperties, {Map{}, true, true, Value()}},
      {"change the maximum", "host", MessageCode::SetRoomProperties, {Map{}, Value(), Value(), 6}},
      {"show the hidden room", "hider", MessageCode::SetRoomProperties, {Map{}, Value(), true, Value()}},
      {"leave", "guest", MessageCode::LeaveRoom, {false}},
      {"the last player leaves: the room ends", "host", MessageCode::LeaveRoom, {false}},
  };
  // One server.
  FakeTransport net;
  // The reference is a core with no ClusterNode around it. It shares the clock with the cluster,
  // so the cluster's Run in one step also moves time on for the single server's next step.
  RoomServerCore single(net, clock, limits);
  std::map<std::string, ClientId> singleIds;
  ClientId nextId = 1;
  auto singleDo = [&](ClientId id, MessageCode op, const Array& args) {
    single.OnReceived(id, Channel::Reliable, EncodeMessage(op, std::span<const Value>(args)));
  };
  auto singleConnect = [&](const std::string& nick) {
    ClientId id = nextId++;
    single.OnConnected(id, 0x7f000001);
    singleDo(id, MessageCode::Hello, {kProtocolVersion, limits.appId, limits.appVersion, nick});
    return id;
  };
  const ClientId singleLobby = singleConnect("watcher");
  singleDo(singleLobby, MessageCode::JoinLobby, {});
  net.inbox.clear();
  // The cluster: the players on b (a is busier, so b hosts what they create), the lobby on a.
  for (int i = 0; i < 4; ++i) Connect(*a, "idle");
  // The lobby client adds to the four idle ones, giving five clients on a against the three
  // players on b.
  Client lobby = InLobby(*a, "watcher");
  std::map<std::string, Client> players;
  for (const char* nick : {"host", "hider", "guest"}) {
    players[nick] = Connect(*b, nick);
    singleIds[nick] = singleConnect(nick);
  }
  Run(1100);
  Take(lobby);

  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    singleDo(singleIds[step.actor], step.op, step.args);
    for (int i = 0; i < 3; ++i) single.Tick();
    std::map<std::string, RoomListEntry> expected;
    for (auto& sent : net.inbox[singleLobby])
      if (sent.message.code == MessageCode::RoomList)
        for (const Value& v : ArrayArg(sent.message, 0)) {
          RoomListEntry e;
          ASSERT_TRUE(RoomListEntry::FromValue(v, e));
          expected[e.name] = e;
        }
    net.inbox.clear();
    // A reference into the map, since Perform may replace the connection and the later steps of
    // this player need the current one.
    Client& actor = players[step.actor];
    if (step.op == MessageCode::CreateRoom)
      EXPECT_TRUE(Has(Perform(actor, step.op, step.args), MessageCode::RoomJoined));
    else
      Do(actor, step.op, step.args);
    EXPECT_EQ(actor.node, b.get());
    Run(1000);
    std::map<std::string, RoomListEntry> seen = Deltas(lobby);
    // A step the lobby should not hear of must give empty text on both sides, so an extra entry is
    // caught as well as a missing one.
    EXPECT_EQ(Describe(seen), Describe(expected));
    for (const auto& [name, e] : expected)
      if (seen.count(name)) {
        EXPECT_EQ(seen[name].properties, e.properties) << name;
      }
  }
}

TEST_F(ClusterTest, AMendedFeedResyncsTheMirrorAtOnce) {
  Client lobby = InLobby(*a, "watcher");
  a->registry.BreakFeed(true);
  Client host = Connect(*b, "host");
  Perform(host, MessageCode::CreateRoom, {"harbour", Options()});
  Run(2000);
  EXPECT_FALSE(a->node.KnowsRoom("harbour")) << "the change was lost with the feed";
  // Mending raises the feed generation from 0 to 1, and this is the only sign a gets, as the lost
  // change itself is not sent again.
  a->registry.BreakFeed(false);
  Run(100);  // far sooner than the periodic resync
  EXPECT_TRUE(a->node.KnowsRoom("harbour"));
  EXPECT_EQ(Deltas(lobby).count("harbour"), 1u);
}

// A resync that misses a room waits for a second look before the lobby loses it.
TEST_F(ClusterTest, ARoomEndedWhileTheFeedWasBrokenLeavesTheLobbyAfterAConfirmingResync) {
  Client host = Connect(*b, "host");
  Perform(host, MessageCode::CreateRoom, {"harbour", Options()});
  Client lobby = InLobby(*a, "watcher");
  Run(500);
  a->registry.BreakFeed(true);
  Do(host, MessageCode::LeaveRoom, {false});  // the room ends; a misses the removal
  Run(500);
  a->registry.BreakFeed(false);
  // The first resync, right after mending, no longer finds the room and starts the wait. This
  // stops 500 ms before the confirming look is due, so the room must still be listed; the 1000 ms
  // below go past that point.
  Run(kMirrorConfirmGoneMs - 500);
  EXPECT_TRUE(a->node.KnowsRoom("harbour"));
  EXPECT_TRUE(Deltas(lobby).empty());
  Run(1000);
  EXPECT_FALSE(a->node.KnowsRoom("harbour"));
  std::map<std::string, RoomListEntry> seen = Deltas(lobby);
  ASSERT_EQ(seen.count("harbour"), 1u);
  EXPECT_TRUE(seen["harbour"].removed);
}

TEST_F(ClusterTest, ARecordNoServerCouldHaveWrittenIsSkippedWithOneLogLine) {
  Client lobby = InLobby(*a, "watcher");
  LogCapture capture;
  RoomRecord bad;
  bad.node = "intruder";
  bad.epoch = 7;
  // One byte over the limit is enough, as a server with these limits would not accept such a name
  // from a client.
  bad.entry.name = std::string(limits.maxNameBytes + 1, 'x');
  // The bytes go into the store directly, past the name reservation and PutRoom, which is how a
  // reader comes to meet a record that no node published.
  store->StoreRawRecord(bad.entry.name, bad.Encode());
  store->StoreRawRecord("garbage", Bytes{0xff, 0x00, 0x13});
  Run(31000);  // a full resync reads them again
  EXPECT_TRUE(Deltas(lobby).empty());
  EXPECT_FALSE(a->node.KnowsRoom(bad.entry.name));
  EXPECT_EQ(capture.Count("node a: skipping a room record of node intruder: its room name is too long"), 1)
      << ::testing::PrintToString(capture.Lines());
}

// --- publishing -------------------------------------------------------------------------------

TEST_F(ClusterTest, ARoomIsPublishedAtMostFourTimesASecondAndEndsWithItsLastState) {
  Client host = Connect(*b, "host");
  Perform(host, MessageCode::CreateRoom, {"harbour", Options(8)});
  Run(1000);
  // A third connection to the same store sees what b really publishes, whatever a makes of it. It
  // belongs to no node, so the test has to poll it itself.
  InMemoryRoomRegistry observer(*store);
  int records = 0;
  RoomListEntry last;
  observer.Subscribe([&](const RoomChange& change) {
    if (change.record.entry.name != "harbour") return;
    ++records;
    last = change.record.entry;
  });
  // Someone joins or leaves every 50 ms for a second.
  std::vector<Client> guests;
  // Even turns connect a new guest who joins, odd turns let that same guest leave: 20 turns of 50
  // ms make 20 changes in one second, and the room ends up with the host alone.
  for (int i = 0; i < 20; ++i) {
    if (i % 2 == 0) {
      guests.push_back(Connect(*b, "guest" + std::to_string(i)));
      Do(guests.back(), MessageCode::JoinRoom, {"harbour"});
    } else {
      Do(guests.back(), MessageCode::LeaveRoom, {false});
    }
    clock.Advance(0.05);
    b->Tick();
    observer.Poll();
  }
  EXPECT_LE(records, 4);
  // The lower bound keeps the test from passing when the room is hardly published at all.
  EXPECT_GE(records, 3);
  Do(guests.front(), MessageCode::JoinRoom, {"harbour"});
  Run(500);
  observer.Poll();
  // The host and the first guest, who came back, make 2. The last change must be published even
  // though it fell within the throttled time; otherwise lobbies would keep an outdated count.
  EXPECT_EQ(last.playerCount, 2);
}

// --- a node that dies, a registry that goes away ----------------------------------------------

TEST_F(ClusterTest, TheSweepRemovesAStoppedNodesRoomsFromTheOtherLobbiesWithinFiveSeconds) {
  Client lobby = InLobby(*a, "watcher");
  Client host = Connect(*b, "host");
  Perform(host, MessageCode::CreateRoom, {"harbour", Options()});
  Client own = Connect(*a, "own");
  Perform(own, MessageCode::CreateRoom, {"anchorage", Options()});
  Run(1000);
  ASSERT_EQ(Deltas(lobby).count("harbour"), 1u);
  b->running = false;  // killed: no goodbye, no more heartbeats
  std::int64_t waitedMs = 0;
  std::map<std::string, RoomListEntry> seen;
  // The loop may run to 6000 ms, beyond the allowed 5000, so a sweep that is merely late shows up
  // with its measured time and one that never comes still ends the test.
  while (waitedMs < 6000 && !seen.count("harbour")) {
    Run(100);
    waitedMs += 100;
    seen = Deltas(lobby);
  }
  ASSERT_EQ(seen.count("harbour"), 1u);
  EXPECT_TRUE(seen["harbour"].removed);
  EXPECT_LE(waitedMs, 5000);
  EXPECT_EQ(seen.count("anchorage"), 0u) << "a's own room is untouched";
  // The registry holds nothing of b any more.
  std::vector<RoomRecord> rooms;
  InMemoryRoomRegistry look(*store);
  look.Rooms([&](RegistryResult<std::vector<RoomRecord>> r) { rooms = r.value; });
  // The callback writes to a local variable, and its answer is expected from Poll; reading rooms
  // before that would find it empty.
  look.Poll();
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].node, "a");
  Run(1100);
  EXPECT_EQ(a->node.Status().liveNodes, 1u);
}

TEST_F(ClusterTest, ANodeThatLeavesTakesItsRoomsAndItselfOutAtOnce) {
  Crowd(*a, 6);
  Client lobby = InLobby(*a, "watcher");
  Client host = Connect(*b, "host");
  Perform(host, MessageCode::CreateRoom, {"harbour", Options()});
  Client guest = Connect(*b, "guest");
  Perform(guest, MessageCode::CreateRoom, {"cove", Options()});
  Run(1000);
  ASSERT_EQ(Deltas(lobby).count("harbour"), 1u);

  // Leave starts the departure and the tick after it carries it through. Only then is the node
  // stopped, as a killed one would leave its rooms to the sweep.
  b->node.Leave();
  b->node.Tick();
  EXPECT_TRUE(b->node.Left());
  b->running = false;
  Run(100);  // far from the 3 s a sweep would wait for
  std::map<std::string, RoomListEntry> seen = Deltas(lobby);
  ASSERT_EQ(seen.count("harbour"), 1u);
  EXPECT_TRUE(seen["harbour"].removed);
  InMemoryRoomRegistry look(*store);
  std::vector<NodeInfo> live;
  look.Nodes([&](RegistryResult<std::vector<NodeInfo>> r) { live = r.value; });
  look.Poll();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0].id, "a");
  // A new create of both names proves that the reservations went too, not just the room records.
  for (const char* name : {"harbour", "cove"}) {
    Client taker = Connect(*a, "taker");
    EXPECT_TRUE(Has(Perform(taker, MessageCode::CreateRoom, {name, Options()}), MessageCode::RoomJoined))
        << name << " is free again";
  }
}

TEST_F(ClusterTest, ANodeLeavingWhileTheRegistryIsUnreachableStopsAtTheCallDeadline) {
  b->registry.cut = true;
  b->node.Leave();
  std::int64_t waitedMs = 0;
  // Only the cluster node ticks, so the wait is measured in single 50 ms steps: with the 500 ms
  // deadline it must have left by 550. The limit of 2000 ends the loop if it never does.
  for (; !b->node.Left() && waitedMs < 2000; waitedMs += 50) {
    clock.Advance(0.05);
    b->node.Tick();
  }
  EXPECT_TRUE(b->node.Left());
  EXPECT_LE(waitedMs, kRegistryCallDeadlineMs + 50);
}

TEST_F(ClusterTest, DuringARegistryOutageRoomsPlayOnListsStayAndRegistryWorkFailsAtOnce) {
  Client lobby = InLobby(*a, "watcher");
  Client host = Connect(*b, "host");
  Perform(host, MessageCode::CreateRoom, {"harbour", Options()});
  Client guest = Connect(*b, "guest");
  Perform(guest, MessageCode::JoinRoom, {"harbour"});
  Run(1000);
  ASSERT_EQ(Deltas(lobby).count("harbour"), 1u);
  const std::uint64_t epochBefore = b->node.Epoch();

  // This takes the registry away from both nodes, whereas cut on one node's connection leaves the
  // other one working and able to sweep it.
  store->SetReachable(false);
  Run(1600);  // a heartbeat is due within a second and unanswered half a second later
  ASSERT_EQ(a->node.Status().registry, RegistryState::Down);
  ASSERT_EQ(b->node.Status().registry, RegistryState::Down);
  // The room plays on.
  Do(host, MessageCode::RemoteCall,
     {kChatViewId, "Chat", std::uint8_t(RpcTarget::Others), Array{"still here"}});
  EXPECT_TRUE(Find(guest, MessageCode::RemoteCallEvent).has_value());
  // What needs the registry fails in the same service step, and nothing is made.
  Client creator = Connect(*b, "creator");
  // There is no Run between this request and the check of its failure, so the error must already
  // be there; waiting for a call deadline would fail the test. The same holds for the join below.
  Do(creator, MessageCode::CreateRoom, {"cove", Options()});
  EXPECT_EQ(Failure(creator, MessageCode::CreateRoom), ErrorCode::ServiceUnavailable);
  Client joiner = Connect(*a, "joiner");
  Do(joiner, MessageCode::JoinRoom, {"harbour"});
  EXPECT_EQ(Failure(joiner, MessageCode::JoinRoom), ErrorCode::ServiceUnavailable);
  Run(10000);
  EXPECT_EQ(b->core.FindRoom("cove"), nullptr);
  EXPECT_TRUE(Deltas(lobby).empty()) << "the list stays as last known";

  store->SetReachable(true);
  Run(11000);  // the longest backoff, a sweep and a re-registration
  EXPECT_EQ(a->node.Status().registry, RegistryState::Up);
  EXPECT_EQ(b->node.Status().registry, RegistryState::Up);
  // A different epoch shows that b registered afresh instead of carrying on with its old
  // registration.
  EXPECT_NE(b->node.Epoch(), epochBefore);
  EXPECT_TRUE(a->node.KnowsRoom("harbour"));
  // The joiner is still the connection on a whose join failed during the outage, so this also
  // shows that the failure left it free to try again.
  EXPECT_TRUE(Has(Perform(joiner, MessageCode::JoinRoom, {"harbour"}), MessageCode::RoomJoined));
  EXPECT_EQ(joiner.node, b.get());
}

TEST_F(ClusterTest, AReconnectBacksOffFromHalfASecondDoublingToTenSeconds) {
  // Read through the same kind of clock as the heartbeat times, so the two can be compared
  // directly in milliseconds.
  const std::int64_t cutMs = MillisecondClock(clock).NowMs();
  b->registry.cut = true;
  // The seven gaps add up to 35500 ms and the seven deadlines to 3500, so the eighth attempt comes
  // 39000 ms after the first one that failed. With up to a second before that first one, 45000 is
  // enough.
  Run(45000);
  const std::vector<std::int64_t>& sent = b->registry.heartbeatsAtMs;
  std::vector<std::int64_t> gaps;  // from one attempt's failure (500 ms after it) to the next attempt
  // Heartbeats sent before the cut were answered and followed the normal rhythm, so they are
  // skipped.
  const auto cutAt = std::find_if(sent.begin(), sent.end(), [&](std::int64_t t) { return t > cutMs; });
  ASSERT_NE(cutAt, sent.end());
  // Attempts at 2000 and 3000 give 3000 - 2000 - 500 = 500: the first fails at 2500, and the
  // backoff is counted from there. The last attempt has no successor and gives no gap.
  for (auto it = cutAt; it + 1 != sent.end(); ++it) gaps.push_back(*(it + 1) - *it - kRegistryCallDeadlineMs);
  ASSERT_GE(gaps.size(), 7u);
  gaps.resize(7);
  EXPECT_EQ(gaps, (std::vector<std::int64_t>{500, 1000, 2000, 4000, 8000, 10000, 10000}));
}

TEST_F(ClusterTest, ANodeCutOffWhileItsRoomNameWasTakenKeepsThatRoomPlayingUnlisted) {
  Crowd(*a, 6);
  Client host = Connect(*b, "host");
  Perform(host, MessageCode::CreateRoom, {"harbour", Options()});
  Client other = Connect(*b, "keeps");
  Perform(other, MessageCode::CreateRoom, {"cove", Options()});
  Run(1000);
  b->registry.cut = true;
  Run(5000);  // a sweeps b away
  ASSERT_FALSE(a->node.KnowsRoom("harbour"));
  Client rival = Connect(*a, "rival");
  // With b swept away its reservation of the name is gone, so the rival gets it although b is
  // still playing a room called harbour.
  EXPECT_TRUE(Has(Perform(rival, MessageCode::CreateRoom, {"harbour", Options()}), MessageCode::RoomJoined));
  ASSERT_EQ(rival.node, a.get());

  LogCapture capture;
  b->registry.cut = false;
  // Longer than the longest backoff of 10 seconds, so b is sure to make another attempt, register
  // again and offer its rooms anew within this time.
  Run(12000);
  EXPECT_EQ(b->node.Status().registry, RegistryState::Up);
  EXPECT_EQ(capture.Count("room \"harbour\" plays on unlisted"), 1)
      << ::testing::PrintToString(capture.Lines());
  // Just harbour is affected: its name now belongs to a, while cove was still free and could be
  // published again.
  EXPECT_EQ(b->node.Status().roomsUnlisted, 1u);
  EXPECT_NE(b->core.FindRoom("harbour"), nullptr) << "it plays on";
  EXPECT_TRUE(a->node.KnowsRoom("cove")) << "b's other room is listed again";
  // The one player is the rival. Neither the host on b nor b's return has changed a's room, so two
  // rooms of one name exist and only a's is listed.
  EXPECT_EQ(a->core.FindRoom("harbour")->ActiveCount(), 1) << "a's room of that name is untouched";
}

}  // namespace
}  // namespace platform::net
