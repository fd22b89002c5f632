// The registry's rules, run against each registry: the in-memory one with time driven by
// hand, and the one on Redis against a real redis-server. Rules about exact time boundaries
// need the manual clock and run on the in-memory registry; on Redis the same rules are met by
// the keys' TTLs, which the Redis registry's own tests check.
#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/base/LogCapture.h"
#include "platform/net/InMemoryRoomRegistry.h"
#include "platform/net/WireCodec.h"
#include "platform/netcluster/RedisRoomRegistry.h"
#include "support/RedisServerProcess.h"

namespace platform::net {
namespace {

// One registry under test: connections to separate registry spaces (a space is one shared
// registry; two connections to one space are two nodes of one cluster).
class Backend {
 public:
  virtual ~Backend() = default;
  virtual std::unique_ptr<RoomRegistry> Connect(int space) = 0;
  // Whether the registry's time is the test's manual clock.
  virtual bool SimulatedTime() const = 0;
  // Polls until `done` holds; the in-memory registry answers at its first Poll.
  virtual void Settle(RoomRegistry& registry, const std::function<bool()>& done) = 0;
  // What three seconds of silence from every node do to their heartbeats.
  virtual void LetHeartbeatsLapse() = 0;
  // Applies to the registry itself, not to one connection: while it is false, calls from both
  // nodes go unanswered.
  virtual void SetReachable(bool reachable) = 0;
  // Writes a room record as raw bytes and publishes them, as a broken or foreign writer would.
  virtual void StoreRawRecord(const std::string& name, const Bytes& bytes) = 0;
};

// Keeps one store per space and hands out registries that refer to it. The stores must outlive
// those registries, which the fixture ensures by declaring its backend before its connections.
class MemoryBackend final : public Backend {
 public:
  explicit MemoryBackend(ManualClock& clock) : clock_(clock) {}
  std::unique_ptr<RoomRegistry> Connect(int space) override {
    // operator[] adds a null pointer for a space not seen before, so the store is made at the
    // first Connect and shared by later ones.
    auto& store = stores_[space];
    if (!store) store = std::make_unique<InMemoryRegistryStore>(clock_);
    return std::make_unique<InMemoryRoomRegistry>(*store);
  }
  bool SimulatedTime() const override { return true; }
  void Settle(RoomRegistry& registry, const std::function<bool()>&) override { registry.Poll(); }
  void LetHeartbeatsLapse() override { clock_.Advance(static_cast<double>(kNodeHeartbeatTtlMs) / 1000.0); }
  // Space 0 must have been connected before, or there is no store to reach here. The fixture does
  // so while its members are initialised.
  void SetReachable(bool reachable) override { stores_[0]->SetReachable(reachable); }
  void StoreRawRecord(const std::string& name, const Bytes& bytes) override {
    stores_[0]->StoreRawRecord(name, bytes);
  }

 private:
  ManualClock& clock_;
  std::map<int, std::unique_ptr<InMemoryRegistryStore>> stores_;
};

// Runs a redis-server of its own and keeps a plain admin connection next to the registries. The
// admin connection does what RoomRegistry offers no call for: deleting heartbeat keys and writing
// raw records.
class RedisBackend final : public Backend {
 public:
  explicit RedisBackend(ManualClock& clock) : clock_(clock) {
    // The checks here are EXPECT because gtest's ASSERT macros return from the function, which a
    // constructor does not allow. Construction therefore goes on after a failure.
    EXPECT_TRUE(server_.Ready()) << "redis-server did not start (scripts/install-deps provides it)";
    endpoint_.socketPath = server_.SocketPath();
    auto admin = netcluster::RedisConnection::Open(endpoint_, "", std::chrono::milliseconds(2000));
    EXPECT_TRUE(admin.Ok()) << admin.Error();
    if (admin) admin_ = std::move(*admin);
  }
  std::unique_ptr<RoomRegistry> Connect(int space) override {
    netcluster::RedisRegistryConfig config;
    config.endpoint = endpoint_;
    config.prefix = Prefix(space);
    auto registry = std::make_unique<netcluster::RedisRoomRegistry>(config, clock_);
    // A connection alone is not enough: the feed must also have reached its first generation
    // before a test starts to publish changes and count them.
    Settle(*registry, [&] { return registry->Connected() && registry->FeedGeneration() > 0; });
    EXPECT_TRUE(registry->Connected() && registry->FeedGeneration() > 0) << "no connection to redis-server";
    return registry;
  }
  bool SimulatedTime() const override { return false; }
  void Settle(RoomRegistry& registry, const std::function<bool()>& done) override {
    // The cast holds because the registries passed in were made by this backend's Connect.
    auto& redis = static_cast<netcluster::RedisRoomRegistry&>(registry);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls once before the first check, then waits up to 100 ms between polls. The limit is five
    // seconds of real time, whatever the manual clock says. Running out is not reported here, so
    // callers check their result afterwards; a predicate that never holds makes this a plain
    // five-second wait.
    for (redis.Poll(); !done() && std::chrono::steady_clock::now() < until; redis.Poll())
      redis.WaitForWork(std::chrono::milliseconds(100));
  }
  void LetHeartbeatsLapse() override {
    // What the keys' TTL does after three silent seconds, at once.
    auto keys = admin_.Command({"KEYS", Prefix(0) + ":node:*"});
    // This takes the heartbeats of both a and b, so a node that is meant to stay live has to beat
    // again afterwards.
    for (std::size_t i = 0; i < keys.Size(); ++i)
      admin_.Command({"DEL", netcluster::RedisReply::TextOf(keys.Element(i))});
  }
  // SIGSTOP freezes the process without closing its sockets, so a client sees silence, not a lost
  // connection. Bytes already sent stay queued and may still be carried out after SIGCONT.
  void SetReachable(bool reachable) override { server_.Kill(reachable ? SIGCONT : SIGSTOP); }
  void StoreRawRecord(const std::string& name, const Bytes& bytes) override {
    // Built from a range, so zero bytes inside the record are kept.
    const std::string text(bytes.begin(), bytes.end());
    admin_.Command({"HSET", Prefix(0) + ":rooms", name, text});
    // The published message is the bytes alone, without the name they were stored under. A
    // listener can judge the record by its content but cannot see that the two names differ.
    admin_.Command({"PUBLISH", Prefix(0) + ":changes", text});
  }

 private:
  // The keys put a ":" after the prefix, so a pattern for space 1, "test1:node:*", does not match
  // a key of space 10, "test10:node:a".
  static std::string Prefix(int space) { return "test" + std::to_string(space); }
  ManualClock& clock_;
  // Declared before admin_, so the connection is destroyed before the server it talks to.
  RedisServerProcess server_;
  netcluster::RedisEndpoint endpoint_;
  netcluster::RedisConnection admin_;
};

enum class Kind { Memory, Redis };

std::unique_ptr<Backend> MakeBackend(Kind kind, ManualClock& clock) {
  if (kind == Kind::Memory) return std::make_unique<MemoryBackend>(clock);
  return std::make_unique<RedisBackend>(clock);
}

// Two nodes, a and b, of one cluster on space 0, built anew for each test. The order of the
// members matters: the backend needs the clock, the connections need the backend, and destruction
// runs the other way round, so the connections go before the store or server behind them.
struct RegistryTest : ::testing::TestWithParam<Kind> {
  ManualClock clock;
  std::unique_ptr<Backend> backend = MakeBackend(GetParam(), clock);
  std::unique_ptr<RoomRegistry> aOwner = backend->Connect(0);
  std::unique_ptr<RoomRegistry> bOwner = backend->Connect(0);
  RoomRegistry& a = *aOwner;
  RoomRegistry& b = *bOwner;
  std::vector<RoomChange> seenByB;

  // Subscribes before a test body runs, so seenByB starts with the first change. It is b that
  // listens; changes published through a therefore have to cross the shared registry to be seen.
  RegistryTest() {
    b.Subscribe([this](const RoomChange& change) { seenByB.push_back(change); });
  }

  // Moves the manual clock alone. On Redis the keys' TTLs run in the server by real time and are
  // not affected, which is why tests of exact boundaries ask SimulatedTime() first.
  void Advance(std::int64_t ms) { clock.Advance(static_cast<double>(ms) / 1000.0); }

  // Issues one call, checks it waits for Poll, and returns its answer.
  template <class T, class Call>
  RegistryResult<T> Run(RoomRegistry& registry, Call call) {
    // T has to be named by the caller, since it cannot be deduced from `call`. `call` receives the
    // completion callback and hands it to the registry method under test.
    std::optional<RegistryResult<T>> answer;
    call([&answer](RegistryResult<T> result) { answer = std::move(result); });
    EXPECT_FALSE(answer.has_value()) << "answered before Poll";
    backend->Settle(registry, [&] { return answer.has_value(); });
    EXPECT_TRUE(answer.has_value()) << "no answer after Poll";
    // A missing answer becomes a ServiceUnavailable result, so the caller's own checks still run
    // instead of reading an empty optional.
    return answer.value_or(RegistryResult<T>{ErrorCode::ServiceUnavailable, "no answer", T{}});
  }
  // Polls b until it heard of `count` changes in all.
  void HearChanges(std::size_t count) {
    // The count runs from the last seenByB.clear(), not from this call. The wait ends at `count`
    // or more, so tests that need an exact number check the size afterwards.
    backend->Settle(b, [&] { return seenByB.size() >= count; });
  }

  // Takes maxClients before rooms, the reverse of NodeInfo's initialiser. Node("a", 1, 5, 50, 3)
  // is epoch 1 with 5 of 50 clients and 3 rooms.
  static NodeInfo Node(const std::string& id, std::uint64_t epoch, int clients = 0, int maxClients = 100,
                       int rooms = 0) {
    return NodeInfo{id, id + ".local:7777", epoch, clients, rooms, maxClients, 0};
  }
  ErrorCode Beat(RoomRegistry& registry, const NodeInfo& node) {
    return Run<Done>(registry, [&](auto done) { registry.Heartbeat(node, done); }).error;
  }
  ErrorCode Reserve(RoomRegistry& registry, const std::string& name, const std::string& node,
                    std::uint64_t epoch) {
    return Run<Done>(registry, [&](auto done) { registry.ReserveName(name, node, epoch, done); }).error;
  }
  static RoomRecord Record(const std::string& name, const std::string& node, std::uint64_t epoch) {
    RoomRecord record;
    record.node = node;
    record.epoch = epoch;
    record.entry.name = name;
    record.entry.playerCount = 2;
    record.entry.maxPlayers = 8;
    record.entry.properties["map"] = Value("harbour");
    return record;
  }
  ErrorCode Put(RoomRegistry& registry, const RoomRecord& record) {
    return Run<Done>(registry, [&](auto done) { registry.PutRoom(record, done); }).error;
  }
  // Reserves and publishes a room; both must succeed.
  void Host(RoomRegistry& registry, const std::string& name, const std::string& node, std::uint64_t epoch) {
    // The name has to be reserved first, because PutRoom refuses a node that does not hold it. A
    // failed ASSERT returns from Host alone; the calling test goes on.
    ASSERT_EQ(Reserve(registry, name, node, epoch), ErrorCode::None) << name;
    ASSERT_EQ(Put(registry, Record(name, node, epoch)), ErrorCode::None) << name;
  }
  std::vector<std::string> RoomNames(RoomRegistry& registry) {
    std::vector<std::string> names;
    // The loop binds to a member of the temporary result, which keeps the whole result alive until
    // the loop ends.
    for (const RoomRecord& r :
         Run<std::vector<RoomRecord>>(registry, [&](auto done) { registry.Rooms(done); }).value)
      names.push_back(r.entry.name);
    return names;
  }
  SweepReport Sweep(RoomRegistry& registry) {
    return Run<SweepReport>(registry, [&](auto done) { registry.Sweep(done); }).value;
  }
};

using Names = std::vector<std::string>;

// --- placement --------------------------------------------------------------------------------

struct PlacementCase {
  const char* what;
  std::vector<NodeInfo> nodes;
  // The node the client is on, as passed to PlaceRoom. It decides between nodes that are equal in
  // load and rooms, and gives no advantage otherwise.
  std::string clientNode;
  std::string expected;  // "" when no node has room
};

// The cases fix the order of the rules: full nodes drop out, then the smallest share of clients
// wins, then the fewest rooms, then the client's own node. By share, 10 of 100 beats 6 of 20
// although 6 is the smaller count. 5 of 50 equals 10 of 100, so there the 2 rooms beat the 3. When
// a and b tie and the client is on the busier c, a is expected.
TEST_P(RegistryTest, PlacementPrefersTheMostFreeCapacityAndTheClientsNodeOnATie) {
  const std::vector<PlacementCase> cases = {
      {"fewer clients taken", {Node("a", 1, 10), Node("b", 2, 5)}, "a", "b"},
      {"share of capacity, not count", {Node("a", 1, 10, 100), Node("b", 2, 6, 20)}, "b", "a"},
      {"equal share, fewer rooms", {Node("a", 1, 5, 50, 3), Node("b", 2, 10, 100, 2)}, "a", "b"},
      {"full tie goes to the client's node", {Node("a", 1, 5, 100, 1), Node("b", 2, 5, 100, 1)}, "b", "b"},
      {"full tie the other way", {Node("a", 1, 5, 100, 1), Node("b", 2, 5, 100, 1)}, "a", "a"},
      {"tie away from a busier client node", {Node("a", 1, 5), Node("b", 2, 5), Node("c", 3, 50)}, "c", "a"},
      {"a full node is skipped", {Node("a", 1, 100, 100), Node("b", 2, 99, 100, 40)}, "a", "b"},
      {"every node full", {Node("a", 1, 100, 100), Node("b", 2, 20, 20)}, "a", ""},
  };
  // Space 0 belongs to the fixture's a and b. A fresh space per case keeps the nodes of earlier
  // cases out of the choice.
  int space = 1;
  for (const PlacementCase& c : cases) {
    std::unique_ptr<RoomRegistry> connection = backend->Connect(space++);  // a registry of its own
    RoomRegistry& registry = *connection;
    for (const NodeInfo& node : c.nodes) ASSERT_EQ(Beat(registry, node), ErrorCode::None) << c.what;
    auto placed = Run<std::string>(registry, [&](auto done) { registry.PlaceRoom(c.clientNode, done); });
    if (c.expected.empty()) {
      EXPECT_EQ(placed.error, ErrorCode::ServerFull) << c.what;
    } else {
      EXPECT_EQ(placed.error, ErrorCode::None) << c.what << ": " << placed.reason;
      EXPECT_EQ(placed.value, c.expected) << c.what;
    }
  }
}

TEST_P(RegistryTest, PlacementsCountAgainstTheirNodeUntilItsNextHeartbeat) {
  ASSERT_EQ(Beat(a, Node("a", 1, 10, 100, 0)), ErrorCode::None);
  ASSERT_EQ(Beat(b, Node("b", 2, 12, 100, 0)), ErrorCode::None);
  auto place = [&](RoomRegistry& registry, const std::string& from) {
    return Run<std::string>(registry, [&](auto done) { registry.PlaceRoom(from, done); }).value;
  };
  // A burst from both nodes with no heartbeat between: a takes rooms until it is as loaded as
  // b, then they alternate, each placement counting as a client and a room of its node.
  const Names burst = {place(a, "a"), place(b, "b"), place(a, "a"),
                       place(b, "b"), place(a, "a"), place(b, "b")};
  // Clients start at 10 for a and 12 for b. Two placements bring a to 12 with 2 rooms; at 12 each,
  // b has fewer rooms and takes the third (13). Then a is lower and goes to 13, b wins that tie on
  // rooms again (14), and a takes the last. The braces make the calls run from left to right,
  // which this sequence depends on.
  EXPECT_EQ(burst, (Names{"a", "a", "b", "a", "b", "a"}));
  auto nodes = Run<std::vector<NodeInfo>>(a, [&](auto done) { a.Nodes(done); }).value;
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0].placed, 4);
  EXPECT_EQ(nodes[1].placed, 2);
  // a's heartbeat reports what it really hosts now; its count of placements starts again.
  ASSERT_EQ(Beat(a, Node("a", 1, 10, 100, 0)), ErrorCode::None);
  // With its placements cleared, a counts 10 against b's 14 and wins. Had they been kept, the two
  // would tie at 14 and b would win with 2 rooms to 4.
  EXPECT_EQ(place(b, "b"), "a");
}

TEST_P(RegistryTest, PlacementSkipsANodeWhoseHeartbeatExpired) {
  ASSERT_EQ(Beat(a, Node("a", 1, 0)), ErrorCode::None);
  ASSERT_EQ(Beat(b, Node("b", 2, 50)), ErrorCode::None);
  if (backend->SimulatedTime()) {
    // One millisecond short of the limit a still counts, and its empty node beats b at 50 of 100.
    // b beats again here so that the next millisecond ends a's heartbeat and not b's: a heartbeat
    // is dead once its age reaches the TTL, not just after.
    Advance(kNodeHeartbeatTtlMs - 1);
    ASSERT_EQ(Beat(b, Node("b", 2, 50)), ErrorCode::None);
    EXPECT_EQ(Run<std::string>(b, [&](auto done) { b.PlaceRoom("b", done); }).value, "a");
    Advance(1);  // a's heartbeat is now exactly 3 s old
  } else {
    EXPECT_EQ(Run<std::string>(b, [&](auto done) { b.PlaceRoom("b", done); }).value, "a");
    backend->LetHeartbeatsLapse();
    // The lapse took b's heartbeat as well, so b has to announce itself again before it can be
    // chosen.
    ASSERT_EQ(Beat(b, Node("b", 2, 50)), ErrorCode::None);
  }
  EXPECT_EQ(Run<std::string>(b, [&](auto done) { b.PlaceRoom("b", done); }).value, "b");
  auto nodes = Run<std::vector<NodeInfo>>(b, [&](auto done) { b.Nodes(done); }).value;
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0].id, "b");
  EXPECT_EQ(nodes[0].address, "b.local:7777");
  EXPECT_EQ(nodes[0].clients, 50);
}

// --- names ------------------------------------------------------------------------------------

TEST_P(RegistryTest, OfTwoNodesReservingOneNameAtOnceExactlyOneWins) {
  ASSERT_EQ(Beat(a, Node("a", 1)), ErrorCode::None);
  ASSERT_EQ(Beat(b, Node("b", 2)), ErrorCode::None);
  for (int round = 0; round < 8; ++round) {
    const std::string name = "race-" + std::to_string(round);
    std::optional<RegistryResult<Done>> forA, forB;
    // Both calls are in flight before either node hears back; the order they reach the store varies.
    if (round % 2 == 0) {
      a.ReserveName(name, "a", 1, [&](auto r) { forA = r; });
      b.ReserveName(name, "b", 2, [&](auto r) { forB = r; });
    } else {
      b.ReserveName(name, "b", 2, [&](auto r) { forB = r; });
      a.ReserveName(name, "a", 1, [&](auto r) { forA = r; });
    }
    // Each answer arrives through its own connection's Poll, so both have to be settled. Which one
    // is settled first has no bearing on who won.
    backend->Settle(b, [&] { return forB.has_value(); });
    backend->Settle(a, [&] { return forA.has_value(); });
    ASSERT_TRUE(forA && forB);
    // Unequal means one success and one refusal; two winners or two losers would both fail here.
    EXPECT_NE(forA->Ok(), forB->Ok()) << name;
    const bool aWon = forA->Ok();
    EXPECT_EQ((aWon ? forB : forA)->error, ErrorCode::NameTaken) << name;
    // Only the winner may publish the room under that name.
    EXPECT_EQ(Put(a, Record(name, "a", 1)), aWon ? ErrorCode::None : ErrorCode::NotAllowed) << name;
    EXPECT_EQ(Put(b, Record(name, "b", 2)), aWon ? ErrorCode::NotAllowed : ErrorCode::None) << name;
  }
}

TEST_P(RegistryTest, NamesAreFreedWhenTheRoomEndsAndOnlyByItsNode) {
  ASSERT_EQ(Beat(a, Node("a", 1)), ErrorCode::None);
  ASSERT_EQ(Beat(b, Node("b", 2)), ErrorCode::None);
  Host(a, "harbour", "a", 1);
  EXPECT_EQ(Reserve(a, "harbour", "a", 1), ErrorCode::None) << "a retried reservation is harmless";
  // The call goes through b's connection whichever node it names. Ownership is judged by the node
  // and epoch passed in, not by the connection that carries them.
  auto removeAs = [&](const std::string& node, std::uint64_t epoch) {
    return Run<Done>(b, [&](auto done) { b.RemoveRoom("harbour", node, epoch, done); }).error;
  };
  EXPECT_EQ(removeAs("b", 2), ErrorCode::NotAllowed);
  EXPECT_EQ(RoomNames(b), Names{"harbour"});
  EXPECT_EQ(removeAs("a", 1), ErrorCode::None);
  // The first removal ended the room, so a repeat finds nothing, which is a different answer from
  // the refusal given to a node that does not own it.
  EXPECT_EQ(removeAs("a", 1), ErrorCode::RoomNotFound);
  EXPECT_EQ(RoomNames(b), Names{});
  EXPECT_EQ(Reserve(b, "harbour", "b", 2), ErrorCode::None);
}

TEST_P(RegistryTest, RefusesCallsFromNodesThatAreNotLiveAndIncompleteNodes) {
  EXPECT_EQ(Reserve(a, "harbour", "a", 1), ErrorCode::NotAllowed) << "never announced";
  EXPECT_EQ(Put(a, Record("harbour", "a", 1)), ErrorCode::NotAllowed);
  NodeInfo noAddress = Node("a", 1);
  noAddress.address.clear();
  NodeInfo noCapacity = Node("a", 1, 0, 0);
  // Four ways to be incomplete: no address, no capacity, no id, and epoch 0. None of them may make
  // the node live, and the proper heartbeat that follows must still be accepted.
  for (const NodeInfo& bad : {noAddress, noCapacity, Node("", 1), Node("a", 0)})
    EXPECT_EQ(Beat(a, bad), ErrorCode::InvalidOptions) << bad.id << " " << bad.address;
  ASSERT_EQ(Beat(a, Node("a", 1)), ErrorCode::None);
  EXPECT_EQ(Reserve(a, "", "a", 1), ErrorCode::InvalidOptions);
  RoomRecord removal = Record("harbour", "a", 1);
  removal.entry.removed = true;
  // The name is reserved first, so the refusal below can come only from the removed flag. Rooms
  // are ended through RemoveRoom, not by putting a record that says so.
  ASSERT_EQ(Reserve(a, "harbour", "a", 1), ErrorCode::None);
  EXPECT_EQ(Put(a, removal), ErrorCode::InvalidOptions);
}

// --- the feed ---------------------------------------------------------------------------------

TEST_P(RegistryTest, EveryNodeHearsOfRoomChangesWithTheirListFields) {
  ASSERT_EQ(Beat(a, Node("a", 7)), ErrorCode::None);
  RoomRecord record = Record("harbour", "a", 7);
  record.entry.open = false;
  ASSERT_EQ(Reserve(a, "harbour", "a", 7), ErrorCode::None);
  ASSERT_EQ(Put(a, record), ErrorCode::None);
  HearChanges(1);
  // Exactly one change: the reservation before it puts nothing on the feed.
  ASSERT_EQ(seenByB.size(), 1u);
  const RoomRecord& heard = seenByB[0].record;
  EXPECT_EQ(heard.node, "a");
  EXPECT_EQ(heard.epoch, 7u);
  // Comparing the encoded values covers the entry's list fields in one step, including the closed
  // flag set above.
  EXPECT_EQ(heard.entry.ToValue(), record.entry.ToValue());
  ASSERT_EQ(Run<Done>(a, [&](auto done) { a.RemoveRoom("harbour", "a", 7, done); }).error, ErrorCode::None);
  HearChanges(2);
  ASSERT_EQ(seenByB.size(), 2u);
  EXPECT_TRUE(seenByB[1].record.entry.removed);
  EXPECT_EQ(seenByB[1].record.entry.name, "harbour");
}

// --- dead nodes -------------------------------------------------------------------------------

TEST_P(RegistryTest, FindRoomGivesOneRoomsRecordOrRoomNotFound) {
  ASSERT_EQ(Beat(a, Node("a", 1)), ErrorCode::None);
  Host(a, "harbour", "a", 1);
  auto find = [&](const std::string& name) {
    // Asks through b about rooms that a hosts, so the answer has to come from the shared registry.
    return Run<RoomRecord>(b, [&](auto done) { b.FindRoom(name, done); });
  };
  const RegistryResult<RoomRecord> found = find("harbour");
  ASSERT_EQ(found.error, ErrorCode::None) << found.reason;
  EXPECT_EQ(found.value.node, "a");
  EXPECT_EQ(found.value.epoch, 1u);
  EXPECT_EQ(found.value.entry.ToValue(), Record("harbour", "a", 1).entry.ToValue());
  EXPECT_EQ(find("cove").error, ErrorCode::RoomNotFound);
  Reserve(a, "cove", "a", 1);  // reserved, never published: no record yet
  EXPECT_EQ(find("cove").error, ErrorCode::RoomNotFound);
}

TEST_P(RegistryTest, ANodeThatLeavesIsGoneAtOnceButOnlyForItsOwnLife) {
  ASSERT_EQ(Beat(a, Node("a", 1)), ErrorCode::None);
  ASSERT_EQ(Beat(b, Node("b", 2)), ErrorCode::None);
  auto leave = [&](std::uint64_t epoch) {
    return Run<Done>(a, [&](auto done) { a.RemoveNode("a", epoch, done); }).error;
  };
  auto liveIds = [&] {
    Names ids;
    for (const NodeInfo& n : Run<std::vector<NodeInfo>>(b, [&](auto done) { b.Nodes(done); }).value)
      ids.push_back(n.id);
    return ids;
  };
  // Node a lives with epoch 1, so a leave for epoch 7 matches no live node. It is answered with
  // None all the same and must change nothing.
  EXPECT_EQ(leave(7), ErrorCode::None) << "an earlier life's leave";
  EXPECT_EQ(liveIds(), (Names{"a", "b"})) << "does not end the live one";
  EXPECT_EQ(leave(1), ErrorCode::None);
  EXPECT_EQ(liveIds(), Names{"b"});
  // The client's node no longer exists; PlaceRoom still answers and picks a live one.
  EXPECT_EQ(Run<std::string>(b, [&](auto done) { b.PlaceRoom("a", done); }).value, "b");
  EXPECT_EQ(leave(1), ErrorCode::None) << "leaving twice is harmless";
}

TEST_P(RegistryTest, SweepRemovesOnlyTheDeadNodesRoomsAndReportsThemOnce) {
  ASSERT_EQ(Beat(a, Node("a", 1)), ErrorCode::None);
  ASSERT_EQ(Beat(b, Node("b", 2)), ErrorCode::None);
  Host(a, "a-one", "a", 1);
  Host(a, "a-two", "a", 1);
  Host(b, "b-one", "b", 2);
  // Takes in the three publications before the list is cleared, so that the counts below see
  // removals alone.
  HearChanges(3);
  seenByB.clear();

  if (backend->SimulatedTime()) {
    Advance(kNodeHeartbeatTtlMs - 1);  // a falls silent; b keeps beating
    ASSERT_EQ(Beat(b, Node("b", 2)), ErrorCode::None);
    SweepReport early = Sweep(b);
    EXPECT_TRUE(early.nodes.empty() && early.rooms.empty()) << "a is late but not yet dead";
    // a's heartbeat reaches the full TTL while b's is 1 ms old, so the same sweep that found
    // nothing now finds a.
    Advance(1);
  } else {
    backend->LetHeartbeatsLapse();
    ASSERT_EQ(Beat(b, Node("b", 2)), ErrorCode::None);
  }
  SweepReport report = Sweep(b);
  EXPECT_EQ(report.nodes, Names{"a"});
  // The report lists the rooms in a fixed order, and the feed below is expected to announce them
  // in the same one.
  EXPECT_EQ(report.rooms, (Names{"a-one", "a-two"}));
  EXPECT_EQ(RoomNames(b), Names{"b-one"});
  HearChanges(2);
  Names removed;
  for (const RoomChange& change : seenByB) {
    EXPECT_TRUE(change.record.entry.removed);
    removed.push_back(change.record.entry.name);
  }
  EXPECT_EQ(removed, (Names{"a-one", "a-two"}));

  seenByB.clear();
  // Sent through a, whose node has just been swept: Sweep names no node and does not need its
  // caller to be live.
  SweepReport again = Sweep(a);  // any node may sweep; the second finds nothing
  EXPECT_TRUE(again.nodes.empty() && again.rooms.empty());
  // The feed is in order: once b hears of a later room, it would have heard any removal.
  Host(b, "b-two", "b", 2);
  HearChanges(1);
  // One change and no more shows that the second sweep published no removals either.
  ASSERT_EQ(seenByB.size(), 1u);
  EXPECT_EQ(seenByB[0].record.entry.name, "b-two");
  EXPECT_EQ(Reserve(b, "a-one", "b", 2), ErrorCode::None) << "the dead node's names are free";
}

TEST_P(RegistryTest, ARestartedNodeDoesNotAdoptTheRoomsOfItsEarlierLife) {
  ASSERT_EQ(Beat(a, Node("a", 1)), ErrorCode::None);
  Host(a, "harbour", "a", 1);
  ASSERT_EQ(Beat(a, Node("a", 2)), ErrorCode::None);  // the process came back with a new epoch

  // A room belongs to a node and an epoch together. The record is held by epoch 1, so epoch 2 of
  // the same node may neither publish nor remove it, and epoch 1 may not either, since it is no
  // longer live.
  EXPECT_EQ(Put(a, Record("harbour", "a", 2)), ErrorCode::NotAllowed);
  EXPECT_EQ(Run<Done>(a, [&](auto done) { a.RemoveRoom("harbour", "a", 2, done); }).error,
            ErrorCode::NotAllowed);
  EXPECT_EQ(Put(a, Record("harbour", "a", 1)), ErrorCode::NotAllowed) << "the earlier life is not live";
  // Repeating a reservation is harmless within one epoch; from a new epoch the same node counts as
  // a stranger.
  EXPECT_EQ(Reserve(a, "harbour", "a", 2), ErrorCode::NameTaken) << "until swept";

  // The sweep compares epochs, not just node ids: a is alive with epoch 2, so its epoch 1 room
  // goes while the report names no dead node.
  SweepReport report = Sweep(b);
  EXPECT_TRUE(report.nodes.empty()) << "the node itself is alive";
  EXPECT_EQ(report.rooms, Names{"harbour"});
  EXPECT_EQ(RoomNames(b), Names{});
  EXPECT_EQ(Reserve(a, "harbour", "a", 2), ErrorCode::None);
}

// --- tickets ----------------------------------------------------------------------------------

struct TicketCase {
  const char* what;
  // What the first redemption claims. The ticket itself is issued for the same grant in each case.
  TicketGrant presented;
  std::int64_t afterMs;
  ErrorCode expected;
};

TEST_P(RegistryTest, ATicketWorksOnceForItsOwnOperationRoomAndNickBeforeItExpires) {
  const TicketGrant grant{TicketOperation::JoinRoom, "harbour", "Mira"};
  const std::vector<TicketCase> cases = {
      {"as issued", grant, 0, ErrorCode::None},
      {"just before expiry", grant, kTicketTtlMs - 1, ErrorCode::None},
      {"expired", grant, kTicketTtlMs, ErrorCode::NotAllowed},
      {"another room", {TicketOperation::JoinRoom, "lighthouse", "Mira"}, 0, ErrorCode::NotAllowed},
      {"another nick", {TicketOperation::JoinRoom, "harbour", "Oskar"}, 0, ErrorCode::NotAllowed},
      {"another operation", {TicketOperation::RejoinRoom, "harbour", "Mira"}, 0, ErrorCode::NotAllowed},
  };
  for (const TicketCase& c : cases) {
    if (c.afterMs != 0 && !backend->SimulatedTime()) continue;  // Redis's TTL: its own tests
    // Issued through a and redeemed through b, as when one node sends a client on to another.
    auto issued = Run<Ticket>(a, [&](auto done) { a.IssueTicket(grant, done); });
    ASSERT_TRUE(issued.Ok()) << c.what << ": " << issued.reason;
    // With the manual clock a ticket still works at kTicketTtlMs - 1 and is refused at exactly
    // kTicketTtlMs.
    Advance(c.afterMs);
    auto redeem = [&](const TicketGrant& presented) {
      return Run<Done>(b, [&](auto done) { b.RedeemTicket(issued.value, presented, done); }).error;
    };
    EXPECT_EQ(redeem(c.presented), c.expected) << c.what;
    // The second attempt presents the correct grant. It must fail after a success and also after a
    // mismatch, so a wrong claim cannot be corrected by trying again with the same ticket.
    EXPECT_EQ(redeem(grant), ErrorCode::NotAllowed) << c.what << ": a ticket is used up by any attempt";
  }
}

TEST_P(RegistryTest, TicketsAreDistinctAndNeverLogged) {
  // Has to exist before the first ticket is issued, or lines logged while issuing would be missed.
  LogCapture log;
  const TicketGrant grant{TicketOperation::CreateRoom, "harbour", "Mira"};
  auto first = Run<Ticket>(a, [&](auto done) { a.IssueTicket(grant, done); });
  auto second = Run<Ticket>(a, [&](auto done) { a.IssueTicket(grant, done); });
  ASSERT_TRUE(first.Ok() && second.Ok());
  EXPECT_NE(first.value, second.value);
  EXPECT_NE(first.value, Ticket{});
  // Redeems with an empty grant so that the refusal path runs too and whatever it logs is searched
  // below.
  EXPECT_EQ(Run<Done>(b, [&](auto done) { b.RedeemTicket(first.value, {}, done); }).error,
            ErrorCode::NotAllowed);
  std::string hex;
  // Two lowercase digits per byte, so 0x0a becomes "0a". The log is searched for this form and for
  // the raw bytes.
  for (std::uint8_t byte : first.value.bits) hex += fmt::format("{:02x}", byte);
  const std::string raw(first.value.bits.begin(), first.value.bits.end());
  for (const std::string& line : log.Lines()) {
    EXPECT_EQ(line.find(hex), std::string::npos) << line;
    EXPECT_EQ(line.find(raw), std::string::npos) << line;
  }
  EXPECT_EQ(Run<Ticket>(a,
                        [&](auto done) {
                          a.IssueTicket({TicketOperation::JoinRoom, "", "Mira"}, done);
                        })
                .error,
            ErrorCode::InvalidOptions);
}

// --- outages and bad records ------------------------------------------------------------------

TEST_P(RegistryTest, ACallWithoutAnAnswerFailsAtItsDeadlineAndChangesNothing) {
  ASSERT_EQ(Beat(a, Node("a", 1)), ErrorCode::None);
  backend->SetReachable(false);
  std::optional<RegistryResult<Done>> answer;
  // Left in flight on purpose: the answer may come only through a later Poll, when the deadline
  // has passed.
  a.ReserveName("harbour", "a", 1, [&](auto r) { answer = r; });
  Advance(kRegistryCallDeadlineMs - 1);
  a.Poll();
  // Redis's socket timeout may fail the call first, by the real clock.
  if (backend->SimulatedTime()) {
    EXPECT_FALSE(answer.has_value());
  }
  Advance(1);
  backend->Settle(a, [&] { return answer.has_value(); });
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->error, ErrorCode::ServiceUnavailable);
  backend->SetReachable(true);
  a.Poll();
  // Once a is through to the registry again, whatever its lost call left behind is undone.
  for (int attempt = 0; attempt < 50 && Beat(a, Node("a", 1)) != ErrorCode::None; ++attempt)
    backend->Settle(a, [] { return false; });
  ASSERT_EQ(Beat(b, Node("b", 2)), ErrorCode::None);
  // Had a's timed-out reservation taken hold, b would get NameTaken here. A caller that was told
  // ServiceUnavailable may therefore treat the name as not reserved.
  EXPECT_EQ(Reserve(b, "harbour", "b", 2), ErrorCode::None) << "the failed reservation left no trace";
}

TEST_P(RegistryTest, MalformedRecordsAreSkippedWithALogLine) {
  ASSERT_EQ(Beat(a, Node("a", 1)), ErrorCode::None);
  Host(a, "good", "a", 1);
  HearChanges(1);
  seenByB.clear();

  // A sound record, stored below under a different name. Listing the rooms must refuse it for
  // that, while the feed has no fault to find in its bytes.
  const Bytes valid = Record("mislabelled", "a", 1).Encode();
  // Lacks "e", which noName below has; noName in turn has an entry without a name. Each record is
  // broken in one place, so neither check can hide the other.
  Map noEpoch{{"n", Value("a")}, {"r", Record("x", "a", 1).entry.ToValue()}};
  Map noName{{"n", Value("a")}, {"e", Value(std::int64_t{1})}, {"r", Map{{"open", Value(true)}}}};
  const std::vector<std::pair<std::string, Bytes>> bad = {
      {"empty", {}},
      {"truncated", Bytes(valid.begin(), valid.begin() + static_cast<long>(valid.size() / 2))},
      {"not-a-map", Encode(Value("hello"))},
      {"no-epoch", Encode(Value(noEpoch))},
      {"no-entry-name", Encode(Value(noName))},
      {"names-another-room", valid},
  };
  LogCapture log;
  for (const auto& [name, bytes] : bad) backend->StoreRawRecord(name, bytes);
  // Reading the list meets the six bad records and must still return the good one. The warnings
  // checked by stored name below come from this read.
  EXPECT_EQ(RoomNames(b), Names{"good"});
  // Six messages went out, and each ends up either as a log line or as a heard change, so the sum
  // tells when the feed has been read to the end: 5 + 1.
  backend->Settle(b, [&] { return log.Count("malformed room change") + seenByB.size() >= bad.size(); });
  for (const auto& [name, bytes] : bad)
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'" + name + "'")) << name;
  // The feed carried the same bytes: the one well-formed record reaches the lobby, the rest are logged.
  ASSERT_EQ(seenByB.size(), 1u);
  EXPECT_EQ(seenByB[0].record.entry.name, "mislabelled");
  EXPECT_EQ(log.Count("malformed room change"), static_cast<int>(bad.size()) - 1);
}

// The last argument names the runs, giving for example
// Registries/RegistryTest.SweepRemovesOnlyTheDeadNodesRoomsAndReportsThemOnce/InMemory. gtest
// needs these names to be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(Registries, RegistryTest, ::testing::Values(Kind::Memory, Kind::Redis),
                         [](const auto& info) { return info.param == Kind::Memory ? "InMemory" : "Redis"; });

// Encodes a record and decodes it again without a registry, once with the default limits and once
// with limits too small for it.
TEST(RoomRecord, SurvivesItsStoredForm) {
  RoomRecord record;
  record.node = "node-2";
  record.epoch = 0xfedcba9876543210ull;  // the top bit set: travels as a signed 64-bit value
  record.entry.name = "harbour";
  record.entry.visible = false;
  record.entry.playerCount = 3;
  record.entry.maxPlayers = 4;
  record.entry.properties["laps"] = Value(std::int32_t{5});
  auto decoded = RoomRecord::Decode(record.Encode(), WireLimits{});
  ASSERT_TRUE(decoded.Ok()) << decoded.Error();
  EXPECT_EQ(decoded->node, record.node);
  EXPECT_EQ(decoded->epoch, record.epoch);
  EXPECT_EQ(decoded->entry.ToValue(), record.entry.ToValue());
  WireLimits tight;
  // Eight bytes cannot hold the record: "node-2" and "harbour" alone take 13.
  tight.maxMessageBytes = 8;
  EXPECT_FALSE(RoomRecord::Decode(record.Encode(), tight).Ok()) << "decoded with the wire limits";
}

}  // namespace
}  // namespace platform::net
