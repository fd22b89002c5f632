// The registry's rules on the in-memory registry, with time driven by hand.
#include <gtest/gtest.h>

#include <optional>

#include "platform/base/LogCapture.h"
#include "platform/net/InMemoryRoomRegistry.h"
#include "platform/net/WireCodec.h"

namespace platform::net {
namespace {

struct RegistryTest : ::testing::Test {
  ManualClock clock;
  InMemoryRegistryStore store{clock};
  InMemoryRoomRegistry a{store};
  InMemoryRoomRegistry b{store};
  std::vector<RoomChange> seenByB;

  RegistryTest() {
    b.Subscribe([this](const RoomChange& change) { seenByB.push_back(change); });
  }

  void Advance(std::int64_t ms) { clock.Advance(static_cast<double>(ms) / 1000.0); }

  // Issues one call, checks it waits for Poll, and returns its answer.
  template <class T, class Call>
  RegistryResult<T> Run(RoomRegistry& registry, Call call) {
    std::optional<RegistryResult<T>> answer;
    call([&answer](RegistryResult<T> result) { answer = std::move(result); });
    EXPECT_FALSE(answer.has_value()) << "answered before Poll";
    registry.Poll();
    EXPECT_TRUE(answer.has_value()) << "no answer after Poll";
    return answer.value_or(RegistryResult<T>{ErrorCode::ServiceUnavailable, "no answer", T{}});
  }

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
    ASSERT_EQ(Reserve(registry, name, node, epoch), ErrorCode::None) << name;
    ASSERT_EQ(Put(registry, Record(name, node, epoch)), ErrorCode::None) << name;
  }
  std::vector<std::string> RoomNames(RoomRegistry& registry) {
    std::vector<std::string> names;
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
  std::string clientNode;
  std::string expected;  // "" when no node has room
};

TEST_F(RegistryTest, PlacementPrefersTheMostFreeCapacityAndTheClientsNodeOnATie) {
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
  for (const PlacementCase& c : cases) {
    InMemoryRegistryStore caseStore{clock};
    InMemoryRoomRegistry registry{caseStore};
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

TEST_F(RegistryTest, PlacementSkipsANodeWhoseHeartbeatExpired) {
  ASSERT_EQ(Beat(a, Node("a", 1, 0)), ErrorCode::None);
  ASSERT_EQ(Beat(b, Node("b", 2, 50)), ErrorCode::None);
  Advance(kNodeHeartbeatTtlMs - 1);
  ASSERT_EQ(Beat(b, Node("b", 2, 50)), ErrorCode::None);
  EXPECT_EQ(Run<std::string>(b, [&](auto done) { b.PlaceRoom("b", done); }).value, "a");
  Advance(1);  // a's heartbeat is now exactly 3 s old
  EXPECT_EQ(Run<std::string>(b, [&](auto done) { b.PlaceRoom("b", done); }).value, "b");
  auto nodes = Run<std::vector<NodeInfo>>(b, [&](auto done) { b.Nodes(done); }).value;
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0].id, "b");
}

// --- names ------------------------------------------------------------------------------------

TEST_F(RegistryTest, OfTwoNodesReservingOneNameAtOnceExactlyOneWins) {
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
    b.Poll();
    a.Poll();
    ASSERT_TRUE(forA && forB);
    EXPECT_NE(forA->Ok(), forB->Ok()) << name;
    const bool aWon = forA->Ok();
    EXPECT_EQ((aWon ? forB : forA)->error, ErrorCode::NameTaken) << name;
    // Only the winner may publish the room under that name.
    EXPECT_EQ(Put(a, Record(name, "a", 1)), aWon ? ErrorCode::None : ErrorCode::NotAllowed) << name;
    EXPECT_EQ(Put(b, Record(name, "b", 2)), aWon ? ErrorCode::NotAllowed : ErrorCode::None) << name;
  }
}

TEST_F(RegistryTest, NamesAreFreedWhenTheRoomEndsAndOnlyByItsNode) {
  ASSERT_EQ(Beat(a, Node("a", 1)), ErrorCode::None);
  ASSERT_EQ(Beat(b, Node("b", 2)), ErrorCode::None);
  Host(a, "harbour", "a", 1);
  EXPECT_EQ(Reserve(a, "harbour", "a", 1), ErrorCode::None) << "a retried reservation is harmless";
  auto removeAs = [&](const std::string& node, std::uint64_t epoch) {
    return Run<Done>(b, [&](auto done) { b.RemoveRoom("harbour", node, epoch, done); }).error;
  };
  EXPECT_EQ(removeAs("b", 2), ErrorCode::NotAllowed);
  EXPECT_EQ(RoomNames(b), Names{"harbour"});
  EXPECT_EQ(removeAs("a", 1), ErrorCode::None);
  EXPECT_EQ(removeAs("a", 1), ErrorCode::RoomNotFound);
  EXPECT_EQ(RoomNames(b), Names{});
  EXPECT_EQ(Reserve(b, "harbour", "b", 2), ErrorCode::None);
}

TEST_F(RegistryTest, RefusesCallsFromNodesThatAreNotLiveAndIncompleteNodes) {
  EXPECT_EQ(Reserve(a, "harbour", "a", 1), ErrorCode::NotAllowed) << "never announced";
  EXPECT_EQ(Put(a, Record("harbour", "a", 1)), ErrorCode::NotAllowed);
  NodeInfo noAddress = Node("a", 1);
  noAddress.address.clear();
  NodeInfo noCapacity = Node("a", 1, 0, 0);
  for (const NodeInfo& bad : {noAddress, noCapacity, Node("", 1), Node("a", 0)})
    EXPECT_EQ(Beat(a, bad), ErrorCode::InvalidOptions) << bad.id << " " << bad.address;
  ASSERT_EQ(Beat(a, Node("a", 1)), ErrorCode::None);
  EXPECT_EQ(Reserve(a, "", "a", 1), ErrorCode::InvalidOptions);
  RoomRecord removal = Record("harbour", "a", 1);
  removal.entry.removed = true;
  ASSERT_EQ(Reserve(a, "harbour", "a", 1), ErrorCode::None);
  EXPECT_EQ(Put(a, removal), ErrorCode::InvalidOptions);
}

// --- the feed ---------------------------------------------------------------------------------

TEST_F(RegistryTest, EveryNodeHearsOfRoomChangesWithTheirListFields) {
  ASSERT_EQ(Beat(a, Node("a", 7)), ErrorCode::None);
  RoomRecord record = Record("harbour", "a", 7);
  record.entry.open = false;
  ASSERT_EQ(Reserve(a, "harbour", "a", 7), ErrorCode::None);
  ASSERT_EQ(Put(a, record), ErrorCode::None);
  b.Poll();
  ASSERT_EQ(seenByB.size(), 1u);
  const RoomRecord& heard = seenByB[0].record;
  EXPECT_EQ(heard.node, "a");
  EXPECT_EQ(heard.epoch, 7u);
  EXPECT_EQ(heard.entry.ToValue(), record.entry.ToValue());
  ASSERT_EQ(Run<Done>(a, [&](auto done) { a.RemoveRoom("harbour", "a", 7, done); }).error, ErrorCode::None);
  b.Poll();
  ASSERT_EQ(seenByB.size(), 2u);
  EXPECT_TRUE(seenByB[1].record.entry.removed);
  EXPECT_EQ(seenByB[1].record.entry.name, "harbour");
}

// --- dead nodes -------------------------------------------------------------------------------

TEST_F(RegistryTest, SweepRemovesOnlyTheDeadNodesRoomsAndReportsThemOnce) {
  ASSERT_EQ(Beat(a, Node("a", 1)), ErrorCode::None);
  ASSERT_EQ(Beat(b, Node("b", 2)), ErrorCode::None);
  Host(a, "a-one", "a", 1);
  Host(a, "a-two", "a", 1);
  Host(b, "b-one", "b", 2);
  b.Poll();
  seenByB.clear();

  Advance(kNodeHeartbeatTtlMs - 1);  // a falls silent; b keeps beating
  ASSERT_EQ(Beat(b, Node("b", 2)), ErrorCode::None);
  SweepReport early = Sweep(b);
  EXPECT_TRUE(early.nodes.empty() && early.rooms.empty()) << "a is late but not yet dead";

  Advance(1);
  SweepReport report = Sweep(b);
  EXPECT_EQ(report.nodes, Names{"a"});
  EXPECT_EQ(report.rooms, (Names{"a-one", "a-two"}));
  EXPECT_EQ(RoomNames(b), Names{"b-one"});
  Names removed;
  for (const RoomChange& change : seenByB) {
    EXPECT_TRUE(change.record.entry.removed);
    removed.push_back(change.record.entry.name);
  }
  EXPECT_EQ(removed, (Names{"a-one", "a-two"}));

  seenByB.clear();
  SweepReport again = Sweep(a);  // any node may sweep; the second finds nothing
  EXPECT_TRUE(again.nodes.empty() && again.rooms.empty());
  b.Poll();
  EXPECT_TRUE(seenByB.empty());
  EXPECT_EQ(Reserve(b, "a-one", "b", 2), ErrorCode::None) << "the dead node's names are free";
}

TEST_F(RegistryTest, ARestartedNodeDoesNotAdoptTheRoomsOfItsEarlierLife) {
  ASSERT_EQ(Beat(a, Node("a", 1)), ErrorCode::None);
  Host(a, "harbour", "a", 1);
  ASSERT_EQ(Beat(a, Node("a", 2)), ErrorCode::None);  // the process came back with a new epoch

  EXPECT_EQ(Put(a, Record("harbour", "a", 2)), ErrorCode::NotAllowed);
  EXPECT_EQ(Run<Done>(a, [&](auto done) { a.RemoveRoom("harbour", "a", 2, done); }).error,
            ErrorCode::NotAllowed);
  EXPECT_EQ(Put(a, Record("harbour", "a", 1)), ErrorCode::NotAllowed) << "the earlier life is not live";
  EXPECT_EQ(Reserve(a, "harbour", "a", 2), ErrorCode::NameTaken) << "until swept";

  SweepReport report = Sweep(b);
  EXPECT_TRUE(report.nodes.empty()) << "the node itself is alive";
  EXPECT_EQ(report.rooms, Names{"harbour"});
  EXPECT_EQ(RoomNames(b), Names{});
  EXPECT_EQ(Reserve(a, "harbour", "a", 2), ErrorCode::None);
}

// --- tickets ----------------------------------------------------------------------------------

struct TicketCase {
  const char* what;
  TicketGrant presented;
  std::int64_t afterMs;
  ErrorCode expected;
};

TEST_F(RegistryTest, ATicketWorksOnceForItsOwnOperationRoomAndNickBeforeItExpires) {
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
    auto issued = Run<Ticket>(a, [&](auto done) { a.IssueTicket(grant, done); });
    ASSERT_TRUE(issued.Ok()) << c.what << ": " << issued.reason;
    Advance(c.afterMs);
    auto redeem = [&](const TicketGrant& presented) {
      return Run<Done>(b, [&](auto done) { b.RedeemTicket(issued.value, presented, done); }).error;
    };
    EXPECT_EQ(redeem(c.presented), c.expected) << c.what;
    EXPECT_EQ(redeem(grant), ErrorCode::NotAllowed) << c.what << ": a ticket is used up by any attempt";
  }
}

TEST_F(RegistryTest, TicketsAreDistinctAndNeverLogged) {
  LogCapture log;
  const TicketGrant grant{TicketOperation::CreateRoom, "harbour", "Mira"};
  auto first = Run<Ticket>(a, [&](auto done) { a.IssueTicket(grant, done); });
  auto second = Run<Ticket>(a, [&](auto done) { a.IssueTicket(grant, done); });
  ASSERT_TRUE(first.Ok() && second.Ok());
  EXPECT_NE(first.value, second.value);
  EXPECT_NE(first.value, Ticket{});
  EXPECT_EQ(Run<Done>(b, [&](auto done) { b.RedeemTicket(first.value, {}, done); }).error,
            ErrorCode::NotAllowed);
  std::string hex;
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

TEST_F(RegistryTest, ACallWithoutAnAnswerFailsAtItsDeadlineAndChangesNothing) {
  ASSERT_EQ(Beat(a, Node("a", 1)), ErrorCode::None);
  store.SetReachable(false);
  std::optional<RegistryResult<Done>> answer;
  a.ReserveName("harbour", "a", 1, [&](auto r) { answer = r; });
  Advance(kRegistryCallDeadlineMs - 1);
  a.Poll();
  EXPECT_FALSE(answer.has_value());
  Advance(1);
  a.Poll();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->error, ErrorCode::ServiceUnavailable);
  store.SetReachable(true);
  a.Poll();
  ASSERT_EQ(Beat(b, Node("b", 2)), ErrorCode::None);
  EXPECT_EQ(Reserve(b, "harbour", "b", 2), ErrorCode::None) << "the failed reservation left no trace";
}

TEST_F(RegistryTest, MalformedRecordsAreSkippedWithALogLine) {
  ASSERT_EQ(Beat(a, Node("a", 1)), ErrorCode::None);
  Host(a, "good", "a", 1);
  b.Poll();
  seenByB.clear();

  const Bytes valid = Record("mislabelled", "a", 1).Encode();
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
  for (const auto& [name, bytes] : bad) store.StoreRawRecord(name, bytes);
  EXPECT_EQ(RoomNames(b), Names{"good"});
  for (const auto& [name, bytes] : bad)
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'" + name + "'")) << name;
  // The feed carried the same bytes: the one well-formed record reaches the lobby, the rest are logged.
  ASSERT_EQ(seenByB.size(), 1u);
  EXPECT_EQ(seenByB[0].record.entry.name, "mislabelled");
  EXPECT_EQ(log.Count("malformed room change"), static_cast<int>(bad.size()) - 1);
}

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
  tight.maxMessageBytes = 8;
  EXPECT_FALSE(RoomRecord::Decode(record.Encode(), tight).Ok()) << "decoded with the wire limits";
}

}  // namespace
}  // namespace platform::net
