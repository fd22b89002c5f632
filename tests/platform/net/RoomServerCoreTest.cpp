/*
 * Drives a RoomServerCore with encoded client messages and checks what it sends back, whom it
 * disconnects and what its rooms then hold. A fixture owns a manual clock, a fake transport and
 * the server limits; messages go in through Do, answers pile up per client in the transport's
 * inbox, and Take or Expect empties that inbox. Time moves when a test advances the clock, and
 * rules that depend on it show after Tick. A second fixture attaches a recording cluster, where an
 * operation handed over stays open until the test answers it through Settle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "FakeTransport.h"
#include "platform/base/Clock.h"
#include "platform/base/LogCapture.h"
#include "platform/net/RoomServerCore.h"

namespace platform::net {
namespace {

using test::FakeTransport;
// An IPv4 address as one integer, first octet in the top byte: 0x7f is 127, the loopback network.
// Connections from the default share this address, so they count together toward the cap per
// address.
constexpr std::uint32_t kLoopback = 0x7f000001;

// Gives each test a fresh core and a small client-side vocabulary. The helpers run synchronously:
// once Do returns, the replies it caused can be read from the inbox.
class RoomServerCoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }
  // Replaces only the core. The inboxes, the recorded disconnects and the id counter carry over,
  // so a test that changes limits calls this afterwards, before it connects anybody. A cluster
  // attached to the old core has to be attached again.
  void Restart() { core = std::make_unique<RoomServerCore>(net, clock, limits); }

  // Connects without saying hello, for tests of the time before it. Ids count up and are not
  // reused within a test, so an entry in net.disconnected belongs to exactly one connection.
  ClientId Open(std::uint32_t address = kLoopback) {
    ClientId id = nextId++;
    core->OnConnected(id, address);
    return id;
  }
  // Completes the handshake and takes the Welcome out of the inbox, so the next Take starts with
  // the replies to the test's own operations.
  ClientId Connect(const std::string& nick) {
    ClientId id = Open();
    Do(id, MessageCode::Hello, {kProtocolVersion, limits.appId, limits.appVersion, nick});
    EXPECT_TRUE(Has(Take(id), MessageCode::Welcome));
    return id;
  }
  void Do(ClientId id, MessageCode code, std::initializer_list<Value> args,
          Channel channel = Channel::Reliable) {
    Do(id, code, Array(args), channel);
  }
  // Takes the arguments as a ready Array, which lets the case tables below store them. The
  // braced-list overload ends up here too. Input that has to be malformed cannot come from here
  // and goes to OnReceived directly.
  void Do(ClientId id, MessageCode code, const Array& args, Channel channel = Channel::Reliable) {
    core->OnReceived(id, channel, EncodeMessage(code, std::span<const Value>(args)));
  }
  // Hands over the client's messages in the order sent and forgets them. The elements are moved
  // from, so the clear is needed to keep hollow messages out of the next take. Other clients'
  // inboxes stay as they are.
  std::vector<Message> Take(ClientId id) {
    std::vector<Message> out;
    for (auto& sent : net.inbox[id]) out.push_back(std::move(sent.message));
    net.inbox[id].clear();
    return out;
  }
  // Takes the messages by reference and removes nothing, so one taken batch can be searched for
  // several codes.
  static bool Has(const std::vector<Message>& ms, MessageCode code) {
    return std::any_of(ms.begin(), ms.end(), [&](const Message& m) { return m.code == code; });
  }
  static std::vector<Message> All(const std::vector<Message>& ms, MessageCode code) {
    std::vector<Message> out;
    std::copy_if(ms.begin(), ms.end(), std::back_inserter(out),
                 [&](const Message& m) { return m.code == code; });
    return out;
  }
  // The one message of `code` that `id` received since the last take.
  Message Expect(ClientId id, MessageCode code) {
    // Take empties the whole inbox, so messages with other codes are lost here. To check two codes
    // from one batch, call Take once and filter the result with All.
    std::vector<Message> found = All(Take(id), code);
    EXPECT_EQ(found.size(), 1u) << "client " << id << " expected one " << MessageCodeName(code);
    // A missing message has already been reported above. The empty Message lets the caller
    // continue without touching front() of an empty vector.
    return found.empty() ? Message{} : found.front();
  }
  // Checks the fixed layout of a failure, which is the code of the refused operation, the error
  // number and a text that must not be empty, and returns the error for the caller to compare.
  ErrorCode ExpectFailure(ClientId id, MessageCode op) {
    Message m = Expect(id, MessageCode::OperationFailed);
    // Without arguments there is nothing to read. None then also fails the caller's comparison
    // with a real error code.
    if (m.args.empty()) return ErrorCode::None;
    EXPECT_EQ(ByteArg(m, 0), static_cast<std::uint8_t>(op));
    EXPECT_FALSE(TextArg(m, 2).empty());
    return static_cast<ErrorCode>(IntArg(m, 1));
  }
  // Returns the room map from RoomJoined and drops the rest of the snapshot with it. It needs the
  // answer at once, so a create that waits for a cluster is written out with Do and Answer
  // instead.
  Map Create(ClientId id, const std::string& name, RoomOptions options = {}) {
    Do(id, MessageCode::CreateRoom, {name, options.ToValue()});
    return MapArg(Expect(id, MessageCode::RoomJoined), 0);
  }
  // Like Create, this consumes the whole join snapshot. A test that wants the members or objects
  // in it sends JoinRoom with Do and takes the messages itself.
  Map Join(ClientId id, const std::string& name) {
    Do(id, MessageCode::JoinRoom, {name});
    return MapArg(Expect(id, MessageCode::RoomJoined), 0);
  }
  // Forgets the messages of all clients but keeps the recorded disconnects.
  void DrainAll() { net.inbox.clear(); }
  // A networked object at the origin with no instantiation values.
  void Spawn(ClientId id, std::int32_t viewId, const char* templateName) {
    // The view id must lie in the range of the sending actor: 1001 suits actor 1 and 2001 suits
    // actor 2, while 1002 sent by actor 2 is refused in a test below. The reply is not checked
    // here.
    Do(id, MessageCode::Instantiate,
       {viewId, templateName, Array{0.0f, 0.0f, 0.0f}, Array{0.0f, 0.0f, 0.0f, 1.0f}, std::uint8_t{0},
        Array{}});
  }
  // Maps each active actor to its player number. Inactive members are left out, and the room must
  // exist because the result of FindRoom is dereferenced unchecked.
  std::map<std::int32_t, int> Numbers(const std::string& room) {
    std::map<std::int32_t, int> out;
    for (const auto& [actor, m] : core->FindRoom(room)->Members())
      if (!m.inactive) out[actor] = m.number;
    return out;
  }

  // The rules count whole milliseconds; the one game clock counts seconds.
  void AdvanceMs(std::int64_t ms) { clock.Advance(static_cast<double>(ms) / 1000.0); }

  // The clock and the transport are declared before the core, which works through them. Members
  // are destroyed in reverse order, so the core goes first.
  ManualClock clock{1.0};
  FakeTransport net;
  ServerLimits limits;
  std::unique_ptr<RoomServerCore> core;
  ClientId nextId = 1;
};

// Each case changes one field of an otherwise correct Hello, so a refusal can only come from that
// field. The client must get a readable reason, the log must repeat it, and the connection must
// end.
TEST_F(RoomServerCoreTest, HelloIsRefusedWithAReasonOnAnyMismatch) {
  struct Case {
    const char* name;
    std::int32_t protocol;
    std::string app, version;
  };
  const Case cases[] = {
      {"other protocol", kProtocolVersion + 1, limits.appId, limits.appVersion},
      {"first protocol (no redirects)", 1, limits.appId, limits.appVersion},
      {"other app", kProtocolVersion, "someone-else", limits.appVersion},
      {"other version", kProtocolVersion, limits.appId, "0.9"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so a line logged for an earlier client cannot satisfy the
    // check.
    LogCapture capture;
    ClientId id = Open();
    Do(id, MessageCode::Hello, {c.protocol, c.app, c.version, "nick"});
    Message refused = Expect(id, MessageCode::Refused);
    // Stops the test here because the lines below read the first argument.
    ASSERT_FALSE(refused.args.empty()) << c.name;
    EXPECT_FALSE(TextArg(refused, 0).empty()) << c.name;
    // The server's lines go through the one log (its file, --log-level, the captures of tests).
    EXPECT_TRUE(capture.Contains(LogLevel::Info,
                                 "client " + std::to_string(id) + ": refused, " + TextArg(refused, 0)))
        << c.name << ::testing::PrintToString(capture.Lines());
    // at() throws when the client was not disconnected, which fails the test instead of comparing
    // a default value. The other tests rely on the same effect.
    EXPECT_EQ(net.disconnected.at(id), DisconnectCode::Refused) << c.name;
  }
  // Refused connections no longer count as clients, although the test never reported them as
  // disconnected.
  EXPECT_EQ(core->Stats().clients, 0u);
}

// A stand-alone server has no registry to check a ticket against: whatever a ticket claims is refused.
TEST_F(RoomServerCoreTest, AStandAloneServerRefusesOperationsThatFollowARedirect) {
  // A default ticket is enough here, since the refusal depends on a ticket being present and not
  // on its contents.
  const Value ticket = TicketValue(Ticket{});
  ClientId host = Connect("host");
  Create(host, "r");
  struct Case {
    MessageCode op;
    Array args;
  };
  // The last two rows differ only in the ticket. A random join that names a room is refused even
  // with a null ticket, whereas a join by name with a null ticket passes at the end of the test.
  const Case cases[] = {
      {MessageCode::CreateRoom, {"s", RoomOptions{}.ToValue(), ticket}},
      {MessageCode::JoinRoom, {"r", ticket}},
      {MessageCode::RejoinRoom, {"r", Bytes(16, 0), ticket}},
      {MessageCode::JoinRandomRoom, {"r", ticket}},
      {MessageCode::JoinRandomRoom, {"r", Value()}},
  };
  ClientId guest = Connect("guest");
  for (const Case& c : cases) {
    Do(guest, c.op, c.args);
    EXPECT_EQ(ExpectFailure(guest, c.op), ErrorCode::NotAllowed) << MessageCodeName(c.op);
  }
  EXPECT_EQ(core->FindRoom("s"), nullptr);
  // Only the host is still a member, so none of the refused joins had a partial effect.
  EXPECT_EQ(core->FindRoom("r")->Members().size(), 1u);
  // The same operations without the ticket slot, or with it null, work as always.
  Do(guest, MessageCode::JoinRoom, {"r", Value()});
  EXPECT_TRUE(Has(Take(guest), MessageCode::RoomJoined));
}

// A Redirect travels from server to client. Here it is well formed and arrives after a valid
// hello, so its direction is the sole reason for the ProtocolError.
TEST_F(RoomServerCoreTest, AClientSendingARedirectIsDropped) {
  ClientId id = Connect("c");
  Redirect r{MessageCode::JoinRoom, "10.0.0.2", kDefaultPort, Ticket{}, "r"};
  core->OnReceived(id, Channel::Reliable, r.Encode());
  EXPECT_EQ(net.disconnected.at(id), DisconnectCode::ProtocolError);
}

// Pins the exact edge: one millisecond before helloTimeoutMs the connection survives a Tick, and
// at exactly helloTimeoutMs the next Tick drops it.
TEST_F(RoomServerCoreTest, ConnectionWithoutHelloIsDroppedAtTheDeadline) {
  ClientId id = Open();
  AdvanceMs(limits.helloTimeoutMs - 1);
  core->Tick();
  EXPECT_FALSE(net.disconnected.count(id));
  AdvanceMs(1);
  core->Tick();
  EXPECT_EQ(net.disconnected.at(id), DisconnectCode::HelloTimeout);
}

TEST_F(RoomServerCoreTest, ConnectionsPerAddressAreCapped) {
  limits.maxPeersPerAddress = 2;
  Restart();
  // Initializers in one declaration run from left to right, so c is surely the third connection
  // from the shared address and the one over the cap of two.
  ClientId a = Open(), b = Open(), c = Open();
  // A different address has its own count, so this fourth connection is accepted.
  ClientId other = Open(0x0a000001);
  EXPECT_FALSE(net.disconnected.count(a));
  EXPECT_FALSE(net.disconnected.count(b));
  EXPECT_EQ(net.disconnected.at(c), DisconnectCode::Refused);
  EXPECT_FALSE(net.disconnected.count(other));
}

// A state message for view 1001 around values already encoded (or damaged).
Bytes StateWithValues(const Bytes& values) {
  // Starts from a valid message that holds only the code and the view id, so that the damage lies
  // in the appended values alone.
  Bytes m = EncodeMessage(MessageCode::State, {std::int32_t{1001}});
  // Overwrites the element count, which includes the message code. The header has two elements,
  // and with 3 the decoder expects one more and finds it in the appended bytes.
  m[1] = 3;  // code, view id and the values
  m.insert(m.end(), values.begin(), values.end());
  return m;
}

// Every kind of bad input must cost its sender the connection while the host and the room carry
// on. The rows cover undecodable bytes, wrong types, wrong direction, wrong channel and wrong
// order.
TEST_F(RoomServerCoreTest, MalformedInputDropsOnlyTheSender) {
  struct Case {
    const char* name;
    Bytes bytes;
    Channel channel;
    bool helloFirst;
  };
  // Some rows are valid messages in the wrong place: JoinLobby is fine on the reliable channel
  // after a hello, and State is fine on the unreliable one. The oversized row is one byte above
  // the limit.
  const Case cases[] = {
      {"garbage", {0xde, 0xad, 0xbe, 0xef}, Channel::Reliable, true},
      {"oversized", Bytes(limits.wire.maxMessageBytes + 1, 0), Channel::Reliable, true},
      {"wrong argument types", EncodeMessage(MessageCode::JoinRoom, {7}), Channel::Reliable, true},
      {"a server message", EncodeMessage(MessageCode::RoomLeft, {}), Channel::Reliable, true},
      {"an operation before hello", EncodeMessage(MessageCode::JoinLobby, {}), Channel::Reliable, false},
      {"a state on the reliable channel", EncodeMessage(MessageCode::State, {1001, Array{}}),
       Channel::Reliable, true},
      {"an operation on the stream channel", EncodeMessage(MessageCode::JoinLobby, {}), Channel::Unreliable,
       true},
      {"a second hello",
       EncodeMessage(MessageCode::Hello, {kProtocolVersion, limits.appId, limits.appVersion, "x"}),
       Channel::Reliable, true},
      {"a state whose values are not UTF-8", StateWithValues({12, 1, 0x08, 1, 0xff}), Channel::Unreliable,
       true},
      {"a state whose values are cut short", StateWithValues({13, 2, 0, 0, 0x80, 0x3f}), Channel::Unreliable,
       true},
      {"a remote call with an unknown target",
       EncodeMessage(MessageCode::RemoteCall, {500, "Chat", std::uint8_t{9}, Array{}}), Channel::Reliable,
       true},
  };
  ClientId host = Connect("host");
  Create(host, "kept");
  for (const Case& c : cases) {
    // Each case needs a new client because the previous one was dropped. The row before hello
    // stays at Open, since Connect would complete the handshake it has to lack.
    ClientId bad = c.helloFirst ? Connect("bad") : Open();
    // Joining the room first means the drop must also remove a member, which the count at the end
    // of the loop checks.
    if (c.helloFirst) Join(bad, "kept");
    DrainAll();
    // Passes the raw bytes, because Do would encode them into a valid message.
    core->OnReceived(bad, c.channel, c.bytes);
    EXPECT_EQ(net.disconnected.count(bad), 1u) << c.name;
    // The particular code is left open, since the rows fail for different reasons. What matters is
    // that one was given.
    EXPECT_NE(net.disconnected[bad], DisconnectCode::None) << c.name;
    // The room lost the bad client and kept its host.
    EXPECT_EQ(core->FindRoom("kept")->ActiveCount(), 1) << c.name;
  }
  EXPECT_FALSE(net.disconnected.count(host));
}

// Checks the complete reply to a create, including its order. A client can rely on RoomJoined
// coming first and RoomJoinComplete last.
TEST_F(RoomServerCoreTest, CreateGivesActorOneMasterAndAToken) {
  ClientId a = Connect("Ada");
  Do(a, MessageCode::CreateRoom, {"Room 1234", RoomOptions{}.ToValue()});
  std::vector<Message> got = Take(a);
  // The snapshot: the room, then each member, then the end mark.
  std::vector<MessageCode> codes;
  for (const Message& m : got) codes.push_back(m.code);
  // An assertion, not an expectation, because got[0] and got[1] are indexed below.
  ASSERT_EQ(codes, (std::vector<MessageCode>{MessageCode::RoomJoined, MessageCode::RoomMember,
                                             MessageCode::RoomJoinComplete}));
  Map joined = MapArg(got[0], 0);
  EXPECT_EQ(*joined.at("name").As<std::string>(), "Room 1234");
  EXPECT_EQ(*joined.at("actor").As<std::int32_t>(), 1);
  EXPECT_EQ(*joined.at("master").As<std::int32_t>(), 1);
  // The token is what a player later shows to rejoin. The rejoin tests use made-up tokens of the
  // same 16 bytes, so those are not refused for their length.
  EXPECT_EQ(joined.at("token").As<Bytes>()->size(), 16u);
  PlayerInfo self;
  ASSERT_TRUE(PlayerInfo::FromValue(got[1].args[0], self));
  EXPECT_EQ(self.nickName, "Ada");
  // Player numbers start at 0 while actor numbers start at 1, so the creator is actor 1 with
  // number 0.
  EXPECT_EQ(self.properties.at(kPlayerNumberKey), Value(0));
}

// A null name and an empty name both ask the server to choose one. Both rooms exist at the same
// time, so the two chosen names must differ.
TEST_F(RoomServerCoreTest, CreateFailsOnATakenNameAndNamesUnnamedRooms) {
  ClientId a = Connect("a"), b = Connect("b"), c = Connect("c"), d = Connect("d");
  Create(a, "same");
  Do(b, MessageCode::CreateRoom, {"same", RoomOptions{}.ToValue()});
  EXPECT_EQ(ExpectFailure(b, MessageCode::CreateRoom), ErrorCode::NameTaken);
  Do(c, MessageCode::CreateRoom, {Value(), RoomOptions{}.ToValue()});
  Do(d, MessageCode::CreateRoom, {"", RoomOptions{}.ToValue()});
  std::string nc = *MapArg(Expect(c, MessageCode::RoomJoined), 0).at("name").As<std::string>();
  std::string nd = *MapArg(Expect(d, MessageCode::RoomJoined), 0).at("name").As<std::string>();
  EXPECT_FALSE(nc.empty());
  EXPECT_NE(nc, nd);
  EXPECT_NE(nc, "same");
}

TEST_F(RoomServerCoreTest, CreateRejectsInvalidOptions) {
  // Covers values out of range, a number where a bool belongs, a lobby key that is not text, and a
  // key the options do not know. An unknown key is an error and is not ignored.
  const Map cases[] = {
      Map{{"maxPlayers", 256}},
      Map{{"maxPlayers", -1}},
      Map{{"open", 1}},
      Map{{"emptyTtl", -5}},
      Map{{"lobbyKeys", Array{Value(3)}}},
      Map{{"unknown", true}},
  };
  ClientId a = Connect("a");
  for (const Map& options : cases) {
    Do(a, MessageCode::CreateRoom, {"r", options});
    EXPECT_EQ(ExpectFailure(a, MessageCode::CreateRoom), ErrorCode::InvalidOptions) << Describe(options);
  }
  // None of the attempts left a room behind, even though they all used the same valid name.
  EXPECT_EQ(core->FindRoom("r"), nullptr);
}

// Both size cases run while no room exists. With maxRooms at 1, a room made earlier could hide
// their errors behind ServerFull.
TEST_F(RoomServerCoreTest, CreateRespectsTheServerLimits) {
  limits.maxRooms = 1;
  limits.maxPropertiesBytes = 64;
  Restart();
  ClientId a = Connect("a"), b = Connect("b");
  RoomOptions heavy;
  // The text alone has 100 bytes, already more than the 64 allowed for properties.
  heavy.customProperties = {{"blob", Value(std::string(100, 'x'))}};
  struct Case {
    const char* name;
    std::string room;
    RoomOptions options;
    ErrorCode expected;
  };
  const Case cases[] = {
      {"properties over the limit", "heavy", heavy, ErrorCode::TooLarge},
      {"a name over the limit", std::string(limits.maxNameBytes + 1, 'n'), {}, ErrorCode::InvalidOptions},
  };
  for (const Case& c : cases) {
    Do(a, MessageCode::CreateRoom, {c.room, c.options.ToValue()});
    EXPECT_EQ(ExpectFailure(a, MessageCode::CreateRoom), c.expected) << c.name;
  }
  Create(a, "only");
  // The name is free and the options are valid, so the room count is all that stands in the way.
  Do(b, MessageCode::CreateRoom, {"second", RoomOptions{}.ToValue()});
  EXPECT_EQ(ExpectFailure(b, MessageCode::CreateRoom), ErrorCode::ServerFull);
}

TEST_F(RoomServerCoreTest, StoredDataStaysWithinWhatAMessageCarries) {
  limits.wire.maxMessageBytes = 4096;  // properties of 16 KiB could never reach a late joiner
  Restart();
  ClientId a = Connect("a");
  Create(a, "r");
  Do(a, MessageCode::SetRoomProperties,
     {Map{{"MP", Value(std::string(3000, 'x'))}}, Value(), Value(), Value()});
  // A value of 3000 characters fits in a message of 4096 bytes, so the request is read and
  // answered instead of dropping the client. Storing it is refused all the same; 1000 characters
  // pass below.
  EXPECT_EQ(ExpectFailure(a, MessageCode::SetRoomProperties), ErrorCode::TooLarge);
  Do(a, MessageCode::SetRoomProperties,
     {Map{{"MP", Value(std::string(1000, 'x'))}}, Value(), Value(), Value()});
  EXPECT_FALSE(Has(Take(a), MessageCode::OperationFailed));
}

TEST_F(RoomServerCoreTest, JoinByNameFailsWithItsCode) {
  ClientId owner1 = Connect("o1"), owner2 = Connect("o2"), joiner = Connect("j");
  RoomOptions closed;
  closed.open = false;
  RoomOptions single;
  // The creator takes the only place, so the room is full from the start.
  single.maxPlayers = 1;
  Create(owner1, "closed", closed);
  Create(owner2, "single", single);
  struct Case {
    const char* room;
    ErrorCode code;
  };
  // The three rooms differ in one respect each, so every error code has a single possible cause.
  for (const Case& c : {Case{"missing", ErrorCode::RoomNotFound}, Case{"closed", ErrorCode::RoomClosed},
                        Case{"single", ErrorCode::RoomFull}}) {
    Do(joiner, MessageCode::JoinRoom, {c.room});
    EXPECT_EQ(ExpectFailure(joiner, MessageCode::JoinRoom), c.code) << c.room;
  }
  // A failure leaves the client free to join elsewhere.
  Create(Connect("o3"), "open");
  // The owner is actor 1, so the joiner becomes actor 2. Its three failed attempts left nothing
  // that blocks this join.
  EXPECT_EQ(*Join(joiner, "open").at("actor").As<std::int32_t>(), 2);
}

// The search runs against no rooms, then against three rooms that are each unfit for one reason,
// and last with one fit room added.
TEST_F(RoomServerCoreTest, JoinRandomTakesOnlyAnOpenVisibleRoomWithAPlace) {
  ClientId seeker = Connect("seeker");
  Do(seeker, MessageCode::JoinRandomRoom, {});
  EXPECT_EQ(ExpectFailure(seeker, MessageCode::JoinRandomRoom), ErrorCode::NoMatch);

  RoomOptions hidden, closed, full;
  hidden.visible = false;
  closed.open = false;
  full.maxPlayers = 1;
  // The names put the unfit rooms ahead of the fit one in alphabetical order, so a search that
  // goes by name has to pass over all three.
  Create(Connect("h"), "a-hidden", hidden);
  Create(Connect("c"), "b-closed", closed);
  Create(Connect("f"), "c-full", full);
  Do(seeker, MessageCode::JoinRandomRoom, {});
  EXPECT_EQ(ExpectFailure(seeker, MessageCode::JoinRandomRoom), ErrorCode::NoMatch);

  Create(Connect("o"), "d-open");
  Do(seeker, MessageCode::JoinRandomRoom, {});
  EXPECT_EQ(*MapArg(Expect(seeker, MessageCode::RoomJoined), 0).at("name").As<std::string>(), "d-open");
}

// Indexes a room list by name and checks that every entry decodes. A repeated name would overwrite
// the earlier entry, and the order of the message is lost, so tests of order read the message
// directly.
std::map<std::string, RoomListEntry> Entries(const Message& m) {
  std::map<std::string, RoomListEntry> out;
  for (const Value& v : ArrayArg(m, 0)) {
    RoomListEntry e;
    EXPECT_TRUE(RoomListEntry::FromValue(v, e));
    out[e.name] = e;
  }
  return out;
}

// Follows one watcher through the full list and the later differences. Every Tick closes one round
// of changes, and each Expect also proves that a round produced a single RoomList.
TEST_F(RoomServerCoreTest, RoomListCarriesOnlyChangedRooms) {
  ClientId a = Connect("a"), b = Connect("b"), watcher = Connect("w");
  RoomOptions listed;
  listed.maxPlayers = 5;
  listed.customProperties = {{"PN", Value("a")}, {"MP", Value("FullMap")}, {"secret", Value(1)}};
  listed.lobbyKeys = {"PN", "MP"};
  Create(a, "one", listed);
  Create(b, "two");
  // Settles the two creations before anyone watches, so they cannot turn up again in the first
  // difference.
  core->Tick();

  Do(watcher, MessageCode::JoinLobby, {});
  std::vector<Message> first = Take(watcher);
  ASSERT_TRUE(Has(first, MessageCode::LobbyJoined));
  // The complete list comes with the answer to JoinLobby, without waiting for a Tick.
  auto full = Entries(All(first, MessageCode::RoomList).at(0));
  ASSERT_EQ(full.size(), 2u);
  EXPECT_EQ(full["one"].maxPlayers, 5);
  EXPECT_EQ(full["one"].playerCount, 1);
  // The property named secret is missing because only keys named in lobbyKeys are shown to the
  // lobby.
  EXPECT_EQ(full["one"].properties, (Properties{{"PN", Value("a")}, {"MP", Value("FullMap")}}));

  // Only the room that changed is listed.
  Do(b, MessageCode::SetRoomProperties, {Map{}, false, Value(), Value()});
  // The change above sets just the second argument, the open flag. Null arguments leave their
  // settings alone, so the room stays visible.
  core->Tick();
  auto delta = Entries(Expect(watcher, MessageCode::RoomList));
  ASSERT_EQ(delta.size(), 1u);
  EXPECT_FALSE(delta["two"].open);

  // Nothing changed: no update at all.
  core->Tick();
  EXPECT_FALSE(Has(Take(watcher), MessageCode::RoomList));

  // Hiding a room lists it once as hidden, then never again while hidden.
  Do(a, MessageCode::SetRoomProperties, {Map{}, Value(), false, Value()});
  core->Tick();
  auto hidden = Entries(Expect(watcher, MessageCode::RoomList));
  EXPECT_FALSE(hidden["one"].visible);
  // PN is a lobby key, so this change would be listed if the room were visible.
  Do(a, MessageCode::SetRoomProperties, {Map{{"PN", Value("z")}}, Value(), Value(), Value()});
  core->Tick();
  EXPECT_FALSE(Has(Take(watcher), MessageCode::RoomList));

  // A room that ends is listed as removed.
  Do(b, MessageCode::LeaveRoom, {false});
  core->Tick();
  auto removed = Entries(Expect(watcher, MessageCode::RoomList));
  // A single entry also shows that the change made to the hidden room was not saved up for a later
  // round.
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_TRUE(removed["two"].removed);
}

// The actors are 1, 2 and 3 in order of joining. When 1 leaves, both remaining players must be
// told the same new master, the lower of 2 and 3.
TEST_F(RoomServerCoreTest, MasterSwitchesToTheLowestActorWhenTheMasterLeaves) {
  ClientId a = Connect("a"), b = Connect("b"), c = Connect("c");
  Create(a, "r");
  Join(b, "r");
  Join(c, "r");
  DrainAll();
  Do(a, MessageCode::LeaveRoom, {false});
  EXPECT_EQ(IntArg(Expect(b, MessageCode::MasterChanged), 0), 2);
  EXPECT_EQ(IntArg(Expect(c, MessageCode::MasterChanged), 0), 2);
  // A non-master leaving switches nothing.
  Do(c, MessageCode::LeaveRoom, {false});
  EXPECT_FALSE(Has(Take(b), MessageCode::MasterChanged));
}

// A player who leaves with the flag set keeps the actor number and properties for playerTtlMs.
// Coming back takes the token issued at the first join, not the nickname.
TEST_F(RoomServerCoreTest, InactivePlayerRejoinsWithinTheTimeToLive) {
  RoomOptions options;
  options.playerTtlMs = 10000;
  ClientId a = Connect("a"), b = Connect("b");
  Create(a, "r", options);
  // The token has to be kept now, since Join has already taken the snapshot out of the inbox.
  Bytes token = *Join(b, "r").at("token").As<Bytes>();
  Do(b, MessageCode::SetPlayerProperties, {Map{{"IsPlayerReady", true}}});
  Do(b, MessageCode::LeaveRoom, {true});
  Message left = Expect(a, MessageCode::PlayerLeft);
  EXPECT_EQ(IntArg(left, 0), 2);
  // The second argument tells the others whether the player may return: true means inactive, false
  // means gone for good.
  EXPECT_TRUE(BoolArg(left, 1));

  // A made-up token is refused; the issued one brings the same actor back.
  ClientId again = Connect("b");
  Do(again, MessageCode::RejoinRoom, {"r", Bytes(16, 0)});
  EXPECT_EQ(ExpectFailure(again, MessageCode::RejoinRoom), ErrorCode::RejoinRefused);
  // One millisecond short of the 10000 allowed, the last moment at which the place must still be
  // there. The refused attempt before it did not use up the place.
  AdvanceMs(9999);
  core->Tick();
  Do(again, MessageCode::RejoinRoom, {"r", token});
  Map joined = MapArg(Expect(again, MessageCode::RoomJoined), 0);
  EXPECT_EQ(*joined.at("actor").As<std::int32_t>(), 2);
  PlayerInfo back;
  ASSERT_TRUE(PlayerInfo::FromValue(MapArg(Expect(a, MessageCode::PlayerEntered), 0), back));
  EXPECT_EQ(back.actor, 2);
  // The property was set before leaving and not sent again, so the room must have kept it.
  EXPECT_EQ(back.properties.at("IsPlayerReady"), Value(true));
}

// One active and one inactive player fill a room for two. The lobby count and the join check have
// to agree, or the list would offer a place that cannot be taken.
TEST_F(RoomServerCoreTest, AnInactivePlayerHoldsItsPlaceInTheListAsInTheRoom) {
  RoomOptions options;
  options.playerTtlMs = 10000;
  options.maxPlayers = 2;
  ClientId a = Connect("a"), b = Connect("b"), c = Connect("c"), watcher = Connect("w");
  Create(a, "pair", options);
  Join(b, "pair");
  Do(b, MessageCode::LeaveRoom, {true});
  Do(watcher, MessageCode::JoinLobby, {});
  auto listed = Entries(All(Take(watcher), MessageCode::RoomList).at(0));
  EXPECT_EQ(listed["pair"].playerCount, 2) << "the list shows the room full, as a join finds it";
  Do(c, MessageCode::JoinRoom, {"pair"});
  EXPECT_EQ(ExpectFailure(c, MessageCode::JoinRoom), ErrorCode::RoomFull);
}

TEST_F(RoomServerCoreTest, InactivePlayerIsRemovedForGoodAfterTheTimeToLive) {
  RoomOptions options;
  options.playerTtlMs = 10000;
  ClientId a = Connect("a"), b = Connect("b");
  Create(a, "r", options);
  Bytes token = *Join(b, "r").at("token").As<Bytes>();
  // The object must outlive the disconnect: its Destroyed message is looked for after the inboxes
  // are emptied, when the time-to-live ends.
  Spawn(b, 2001, "Cars/Blue");
  core->OnDisconnected(b);  // a lost connection in a room with a time-to-live leaves the player inactive
  // Drops the first PlayerLeft, which announced b as inactive, so the one found below is the final
  // departure.
  DrainAll();
  // Exactly the time-to-live, where the test above stops one millisecond earlier. Together they
  // show that the limit itself counts as expired.
  AdvanceMs(10000);
  core->Tick();
  std::vector<Message> seen = Take(a);
  ASSERT_TRUE(Has(seen, MessageCode::PlayerLeft));
  EXPECT_FALSE(BoolArg(All(seen, MessageCode::PlayerLeft).at(0), 1));
  EXPECT_EQ(IntArg(All(seen, MessageCode::Destroyed).at(0), 0), 2001);
  ClientId again = Connect("b");
  Do(again, MessageCode::RejoinRoom, {"r", token});
  // Even the issued token is worthless once the place is gone.
  EXPECT_EQ(ExpectFailure(again, MessageCode::RejoinRoom), ErrorCode::RejoinRefused);
}

// The flag to stay inactive is a request. With the default options the room grants no such time,
// so the others see false and the member is removed at once.
TEST_F(RoomServerCoreTest, LeavingInactiveWithoutATimeToLiveLeavesForGood) {
  ClientId a = Connect("a"), b = Connect("b");
  Create(a, "r");
  Join(b, "r");
  DrainAll();
  Do(b, MessageCode::LeaveRoom, {true});
  EXPECT_FALSE(BoolArg(Expect(a, MessageCode::PlayerLeft), 1));
  EXPECT_EQ(core->FindRoom("r")->Members().size(), 1u);
}

// For 90000 the room is kept 89999 ms after it empties, then b enters and leaves, which starts the
// count again. It is kept for another 89999 ms and goes 1 ms later. With 0 a single Tick after the
// last player leaves is enough.
TEST_F(RoomServerCoreTest, EmptyRoomLivesForItsLifetime) {
  for (int ttl : {90000, 50000, 0}) {
    ClientId a = Connect("a");
    RoomOptions options;
    options.emptyRoomTtlMs = ttl;
    std::string name = "r" + std::to_string(ttl);
    Create(a, name, options);
    Do(a, MessageCode::LeaveRoom, {false});
    core->Tick();
    if (ttl > 0) {
      AdvanceMs(ttl - 1);
      core->Tick();
      ASSERT_NE(core->FindRoom(name), nullptr) << ttl;
      // Still joinable while kept; its new member is the master.
      ClientId b = Connect("b");
      // The visitor is actor 2 although the room was empty: a kept room goes on counting and does
      // not hand out number 1 again.
      EXPECT_EQ(*Join(b, name).at("master").As<std::int32_t>(), 2) << ttl;
      Do(b, MessageCode::LeaveRoom, {false});
      AdvanceMs(ttl - 1);
      core->Tick();
      ASSERT_NE(core->FindRoom(name), nullptr) << ttl;
      AdvanceMs(1);
      core->Tick();
    }
    EXPECT_EQ(core->FindRoom(name), nullptr) << ttl;
  }
}

// The sender is b, which is not the master, so the three targets give three different sets of
// receivers. All includes the sender and Others does not.
TEST_F(RoomServerCoreTest, RemoteCallsReachTheirTargetsWithTheSender) {
  ClientId a = Connect("a"), b = Connect("b"), c = Connect("c");
  Create(a, "r");
  Join(b, "r");
  Join(c, "r");
  struct Case {
    RpcTarget target;
    std::set<ClientId> receivers;
  };
  const Case cases[] = {
      {RpcTarget::All, {a, b, c}},
      {RpcTarget::Others, {a, c}},
      {RpcTarget::MasterClient, {a}},
  };
  for (const Case& k : cases) {
    DrainAll();
    Do(b, MessageCode::RemoteCall,
       {kChatViewId, "Chat", static_cast<std::uint8_t>(k.target), Array{"hello"}});
    for (ClientId id : {a, b, c}) {
      std::vector<Message> calls = All(Take(id), MessageCode::RemoteCallEvent);
      // count() on a set is 0 or 1, which here is the number of calls the client should have
      // received.
      ASSERT_EQ(calls.size(), k.receivers.count(id)) << "target " << int(k.target) << " client " << id;
      if (calls.empty()) continue;
      EXPECT_EQ(IntArg(calls[0], 0), 2);  // the sending actor
      // Nobody instantiated this view, yet any member may call it. A call to an unknown view such
      // as 4242 is dropped in a later test.
      EXPECT_EQ(IntArg(calls[0], 1), kChatViewId);
      EXPECT_EQ(TextArg(calls[0], 2), "Chat");
      EXPECT_EQ(ArrayArg(calls[0], 3), (Array{"hello"}));
    }
  }
}

// Everything happens before b joins, so whatever b knows must come from the join snapshot and not
// from the events a's actions caused.
TEST_F(RoomServerCoreTest, LateJoinerSeesObjectsSceneAndProperties) {
  ClientId a = Connect("a"), b = Connect("b");
  Create(a, "r");
  Do(a, MessageCode::Instantiate,
     {1001, "Cars/Red", Array{1.0f, 2.0f, 3.0f}, Array{0.0f, 0.0f, 0.0f, 1.0f}, std::uint8_t{0},
      Array{"{\"carName\":\"Red\"}"}});
  Do(a, MessageCode::LoadScene, {"FullMap"});
  Do(a, MessageCode::SetRoomProperties, {Map{{"MP", Value("FullMap")}}, Value(), Value(), Value()});
  Do(a, MessageCode::SetPlayerProperties, {Map{{"IsPlayerReady", true}}});
  // Sent with Do because Join would throw away the objects and members that are checked below.
  Do(b, MessageCode::JoinRoom, {"r"});
  std::vector<Message> got = Take(b);
  ASSERT_EQ(All(got, MessageCode::RoomJoined).size(), 1u);
  Map joined = MapArg(All(got, MessageCode::RoomJoined)[0], 0);
  std::vector<Message> objects = All(got, MessageCode::Instantiated);
  ASSERT_EQ(objects.size(), 1u);
  // The objects are part of the snapshot: the end mark comes after them.
  const auto at = [&](MessageCode code) {
    // Gives the position of the first message with the code, so that two positions can be compared
    // for order.
    return std::find_if(got.begin(), got.end(), [&](const Message& m) { return m.code == code; }) -
           got.begin();
  };
  EXPECT_LT(at(MessageCode::Instantiated), at(MessageCode::RoomJoinComplete));
  NetObject car;
  ASSERT_TRUE(NetObject::FromValue(objects[0].args[0], car));
  EXPECT_EQ(car.viewId, 1001);
  // The owner is the actor number in the room, not the ClientId of the connection.
  EXPECT_EQ(car.owner, 1);
  EXPECT_EQ(car.templateName, "Cars/Red");
  EXPECT_EQ(car.position[2], 3.0f);
  EXPECT_EQ(car.data, (Array{"{\"carName\":\"Red\"}"}));
  EXPECT_EQ(*joined.at("scene").As<std::string>(), "FullMap");
  EXPECT_EQ(joined.at("props").As<Map>()->at("MP"), Value("FullMap"));
  PlayerInfo master;
  // The first member entry belongs to a, who created the room.
  ASSERT_TRUE(PlayerInfo::FromValue(All(got, MessageCode::RoomMember).at(0).args[0], master));
  EXPECT_EQ(master.properties.at("IsPlayerReady"), Value(true));
}

// Actor numbers are never handed out twice here, but player numbers are: they fill gaps so that
// they stay small and distinct.
TEST_F(RoomServerCoreTest, PlayerNumbersStayDistinctThroughJoinsAndLeaves) {
  ClientId a = Connect("a"), b = Connect("b"), c = Connect("c");
  Create(a, "r");
  Join(b, "r");
  Join(c, "r");
  EXPECT_EQ(Numbers("r"), (std::map<std::int32_t, int>{{1, 0}, {2, 1}, {3, 2}}));
  // Clears the PlayerEntered messages of b and c, so the one expected below can only be the
  // newcomer's.
  DrainAll();
  Do(b, MessageCode::LeaveRoom, {false});
  EXPECT_EQ(Numbers("r"), (std::map<std::int32_t, int>{{1, 0}, {3, 2}}));
  ClientId d = Connect("d");
  Map joined = Join(d, "r");
  // The newcomer is actor 4 and takes number 1, which b gave up. The players who stayed keep 0 and
  // 2.
  EXPECT_EQ(Numbers("r"), (std::map<std::int32_t, int>{{1, 0}, {3, 2}, {4, 1}}));
  // The newcomer's entry carries its number to the others.
  PlayerInfo entered;
  ASSERT_TRUE(PlayerInfo::FromValue(MapArg(Expect(a, MessageCode::PlayerEntered), 0), entered));
  EXPECT_EQ(entered.properties.at(kPlayerNumberKey), Value(1));
  ClientId e = Connect("e"), f = Connect("f");
  Join(e, "r");
  Do(a, MessageCode::LeaveRoom, {false});
  Join(f, "r");
  std::set<int> distinct;
  for (const auto& [actor, n] : Numbers("r")) distinct.insert(n);
  EXPECT_EQ(distinct.size(), Numbers("r").size());
  // Four players remain after the last join. Four distinct numbers counted from 0 with 3 as the
  // largest leave no gap.
  EXPECT_EQ(*distinct.rbegin(), static_cast<int>(distinct.size()) - 1);
}

// Each row is a well-formed request from a player who may not make it, except the last, where the
// owner sends a position with one coordinate. Such requests get a failure reply, not a disconnect.
TEST_F(RoomServerCoreTest, OnlyTheRightPlayerMayActOnARoomOrAnObject) {
  ClientId a = Connect("a"), b = Connect("b"), outsider = Connect("o");
  Create(a, "r");
  Join(b, "r");
  Spawn(a, 1001, "Cars/Red");
  DrainAll();
  struct Case {
    const char* name;
    ClientId who;
    MessageCode code;
    Array args;
    ErrorCode expected;
  };
  const Case cases[] = {
      {"room properties by a non-master",
       b,
       MessageCode::SetRoomProperties,
       {Map{{"MP", Value("x")}}, Value(), Value(), Value()},
       ErrorCode::NotAllowed},
      {"closing the room by a non-master",
       b,
       MessageCode::SetRoomProperties,
       {Map{}, false, Value(), Value()},
       ErrorCode::NotAllowed},
      {"scene load by a non-master", b, MessageCode::LoadScene, {"GamePlay"}, ErrorCode::NotAllowed},
      {"destroying another's object", b, MessageCode::Destroy, {1001}, ErrorCode::NotAllowed},
      {"creating in another actor's range",
       b,
       MessageCode::Instantiate,
       {1002, "Cars/Red", Array{0.0f, 0.0f, 0.0f}, Array{0.0f, 0.0f, 0.0f, 1.0f}, std::uint8_t{0}, Array{}},
       ErrorCode::NotAllowed},
      {"creating a scene view",
       b,
       MessageCode::Instantiate,
       {500, "Chat", Array{0.0f, 0.0f, 0.0f}, Array{0.0f, 0.0f, 0.0f, 1.0f}, std::uint8_t{0}, Array{}},
       ErrorCode::NotAllowed},
      {"setting the player number",
       b,
       MessageCode::SetPlayerProperties,
       {Map{{kPlayerNumberKey, Value(0)}}},
       ErrorCode::NotAllowed},
      {"properties from outside any room",
       outsider,
       MessageCode::SetPlayerProperties,
       {Map{{"x", Value(1)}}},
       ErrorCode::NotInRoom},
      {"a bad position",
       a,
       MessageCode::Instantiate,
       {1005, "Cars/Red", Array{0.0f}, Array{0.0f, 0.0f, 0.0f, 1.0f}, std::uint8_t{0}, Array{}},
       ErrorCode::InvalidOptions},
  };
  for (const Case& c : cases) {
    Do(c.who, c.code, c.args);
    EXPECT_EQ(ExpectFailure(c.who, c.code), c.expected) << c.name;
    // Looks in the inbox of a member other than the sender, since a refused request must not be
    // relayed in part.
    EXPECT_TRUE(Take(c.who == a ? b : a).empty()) << c.name << " reached another player";
  }
  // Only the object a spawned at the start is left: none was added and the attempt to destroy it
  // failed.
  EXPECT_EQ(core->FindRoom("r")->Objects().size(), 1u);
  EXPECT_EQ(core->FindRoom("r")->Options().open, true);

  // Streams and calls that may not be relayed are dropped without a word.
  Do(b, MessageCode::State, {1001, Array{1.0f}}, Channel::Unreliable);
  // The outsider is in no room, so there is nobody to relay the call to.
  Do(outsider, MessageCode::RemoteCall, {kChatViewId, "Chat", std::uint8_t{0}, Array{"hi"}});
  Do(b, MessageCode::RemoteCall, {4242, "Hack", std::uint8_t{0}, Array{}});
  EXPECT_TRUE(Take(a).empty());
  // Dropped messages send no reply, which leaves this counter as their only trace. It is a lower
  // bound because the refused operations above may count as well.
  EXPECT_GE(core->Stats().rejected, 3u);
}

// Both encodings of one state must be relayed with the same meaning: the sender's actor, the view
// id and the untouched values, on the unreliable channel, and never back to the sender.
TEST_F(RoomServerCoreTest, StateStreamsGoUnreliablyToTheOthers) {
  ClientId a = Connect("a"), b = Connect("b"), c = Connect("c");
  Create(a, "r");
  Join(b, "r");
  Join(c, "r");
  Spawn(b, 2001, "Cars/Blue");
  const Array values{0.5f, 3, true, Array{1.0f, 2.0f}};
  // As the client writes it, and with the message's own array packed (another peer's encoder).
  const Bytes forms[] = {EncodeMessage(MessageCode::State, {2001, values}),
                         Encode(Value(Array{std::uint8_t(MessageCode::State), 2001, values}))};
  for (const Bytes& form : forms) {
    DrainAll();
    core->OnReceived(b, Channel::Unreliable, form);
    for (ClientId id : {a, c}) {
      // Reads the inbox directly because Take returns only the messages and drops the channel they
      // were sent on.
      ASSERT_EQ(net.inbox[id].size(), 1u);
      EXPECT_EQ(net.inbox[id][0].channel, Channel::Unreliable);
      const Message& m = net.inbox[id][0].message;
      EXPECT_EQ(m.code, MessageCode::StateEvent);
      EXPECT_EQ(IntArg(m, 0), 2);
      EXPECT_EQ(IntArg(m, 1), 2001);
      EXPECT_EQ(ArrayArg(m, 2), values);
    }
    EXPECT_TRUE(net.inbox[b].empty());
  }
}

// The room grants no time-to-live, so a lost connection acts as a final leave. The object and the
// player are gone without any Tick.
TEST_F(RoomServerCoreTest, LostConnectionIsNoticedAndItsObjectsCleanedUp) {
  ClientId a = Connect("a"), b = Connect("b");
  Create(a, "r");
  Join(b, "r");
  Spawn(b, 2001, "Cars/Blue");
  DrainAll();
  core->OnDisconnected(b);
  std::vector<Message> seen = Take(a);
  ASSERT_EQ(All(seen, MessageCode::Destroyed).size(), 1u);
  ASSERT_EQ(All(seen, MessageCode::PlayerLeft).size(), 1u);
  EXPECT_EQ(IntArg(All(seen, MessageCode::PlayerLeft)[0], 0), 2);
  EXPECT_TRUE(core->FindRoom("r")->Objects().empty());
}

TEST_F(RoomServerCoreTest, StreamFloodIsThinnedAndReliableFloodDropped) {
  // The clock stands still during setup and flood, so no budget comes back meanwhile. Before the
  // flood b sends three messages (hello, join, spawn), well below the burst of 10.
  limits.messagesPerSecond = 100;
  limits.messageBurst = 10;
  Restart();
  ClientId a = Connect("a"), b = Connect("b"), calm = Connect("calm");
  Create(a, "r");
  Join(b, "r");
  Join(calm, "r");
  Spawn(b, 2001, "Cars/Blue");
  DrainAll();
  for (int i = 0; i < 50; ++i) Do(b, MessageCode::State, {2001, Array{i}}, Channel::Unreliable);
  std::size_t relayed = All(Take(a), MessageCode::StateEvent).size();
  EXPECT_GT(relayed, 0u);
  // Of 50 states sent at one instant only about the burst of 10 can pass. The bound of 12 leaves a
  // little room, and the surplus is dropped without a disconnect.
  EXPECT_LT(relayed, 12u);
  EXPECT_FALSE(net.disconnected.count(b));
  // After a second the budget is back.
  AdvanceMs(1000);
  Do(b, MessageCode::State, {2001, Array{1}}, Channel::Unreliable);
  EXPECT_EQ(All(Take(a), MessageCode::StateEvent).size(), 1u);
  // The calm player's calls still go through while b floods reliable calls and is dropped.
  for (int i = 0; i < 40 && !net.disconnected.count(b); ++i)
    Do(b, MessageCode::RemoteCall, {kChatViewId, "Chat", std::uint8_t{0}, Array{"spam"}});
  // Over budget on the reliable channel, the client is cut off instead of being thinned.
  EXPECT_EQ(net.disconnected.at(b), DisconnectCode::RateLimited);
  DrainAll();
  // The budget belongs to each client separately, so b's flood used up nothing of calm's.
  Do(calm, MessageCode::RemoteCall, {kChatViewId, "Chat", std::uint8_t{0}, Array{"hi"}});
  EXPECT_EQ(All(Take(a), MessageCode::RemoteCallEvent).size(), 1u);
}

TEST_F(RoomServerCoreTest, PropertyUpdatesReachEveryMember) {
  ClientId a = Connect("a"), b = Connect("b");
  Create(a, "r");
  Join(b, "r");
  DrainAll();
  Do(b, MessageCode::SetPlayerProperties, {Map{{"IsPlayerReady", true}, {"PlayerLives", 3}}});
  // The sender gets the event as well, so all members learn a new value in the same way.
  for (ClientId id : {a, b}) {
    Message m = Expect(id, MessageCode::PlayerPropertiesChanged);
    EXPECT_EQ(IntArg(m, 0), 2);
    EXPECT_EQ(MapArg(m, 1).at("PlayerLives"), Value(3));
  }
  Do(a, MessageCode::SetRoomProperties, {Map{{"MP", Value("Level2")}}, false, false, Value()});
  // The event carries the changed properties, then the open and visible flags, here both turned
  // off by the request.
  Message m = Expect(b, MessageCode::RoomPropertiesChanged);
  EXPECT_EQ(MapArg(m, 0).at("MP"), Value("Level2"));
  EXPECT_FALSE(BoolArg(m, 1));
  EXPECT_FALSE(BoolArg(m, 2));
  // A null deletes a key.
  Do(b, MessageCode::SetPlayerProperties, {Map{{"PlayerLives", Value()}}});
  // Members are keyed by actor number, and b is actor 2. The key itself must be gone, not present
  // with a null value.
  EXPECT_FALSE(core->FindRoom("r")->Members().at(2).properties.count("PlayerLives"));
}

// One client is in a room and the other is not, so the farewell has to go through all connections
// and not just room members.
TEST_F(RoomServerCoreTest, ShutdownTellsEveryClient) {
  ClientId a = Connect("a"), b = Connect("b");
  Create(a, "r");
  core->Shutdown();
  EXPECT_EQ(net.disconnected.at(a), DisconnectCode::ServerShutdown);
  EXPECT_EQ(net.disconnected.at(b), DisconnectCode::ServerShutdown);
}

// --- as a node of a cluster -------------------------------------------------------------------

// Stands for the cluster node: records what the rules hand it; the test answers.
class RecordingCluster final : public RoomCluster {
 public:
  // Keeps the request with its id and gives no answer, so the operation stays open until the test
  // passes that id to Settle.
  void Route(std::uint64_t id, const RoomRequest& request) override { asked.emplace_back(id, request); }
  void OnRoomChanged(const Room& room) override { events.push_back("changed " + room.Name()); }
  void OnRoomEnded(const std::string& name) override { events.push_back("ended " + name); }
  // Lets the core learn of names held by other nodes before it proposes one of its own.
  bool KnowsRoom(const std::string& name) const override { return elsewhere.count(name) > 0; }
  // Turns each name in elsewhere into a list entry. The set is sorted, so the entries come out in
  // name order.
  std::vector<RoomListEntry> RemoteListing() const override {
    std::vector<RoomListEntry> out;
    for (const std::string& name : elsewhere) out.push_back(RoomListEntry{name, true, true, false, 1, 4, {}});
    return out;
  }

  std::vector<std::pair<std::uint64_t, RoomRequest>> asked;
  std::vector<std::string> events;
  std::set<std::string> elsewhere;
};

class RoomServerCoreInClusterTest : public RoomServerCoreTest {
 protected:
  void SetUp() override {
    // The base builds the core, so it must run before the cluster can be attached to it.
    RoomServerCoreTest::SetUp();
    core->AttachCluster(&cluster);
  }
  // The cluster is a member of this derived fixture and is destroyed before the base's core.
  // Detaching first keeps the core from holding a pointer to a dead object.
  void TearDown() override { core->AttachCluster(nullptr); }
  // Answers the last operation handed over with `route`.
  void Answer(const RoomRoute& route) {
    // With nothing recorded, back() would be undefined. The assertion leaves only this helper, and
    // the test itself goes on.
    ASSERT_FALSE(cluster.asked.empty());
    core->Settle(cluster.asked.back().first, route);
  }
  RecordingCluster cluster;
};

// The five changes are the creation, the guest's join, the closing, the guest's leave and the
// host's leave. The player property adds none, and the end comes last.
TEST_F(RoomServerCoreInClusterTest, TheClusterHearsOfEveryListedChangeAndEveryEnd) {
  ClientId host = Connect("host"), guest = Connect("guest");
  Do(host, MessageCode::CreateRoom, {"r", RoomOptions{}.ToValue()});
  Answer(RoomRoute::GoHere());
  ASSERT_NE(core->FindRoom("r"), nullptr);
  Join(guest, "r");  // a local room: no need to ask
  Do(host, MessageCode::SetRoomProperties, {Map{}, false, Value(), Value()});
  Do(guest, MessageCode::SetPlayerProperties, {Map{{"ready", true}}});  // not in the lobby's list
  Do(guest, MessageCode::LeaveRoom, {false});
  Do(host, MessageCode::LeaveRoom, {false});
  // Only the creation was handed over, because its name must be unique across the cluster. Joining
  // a room held here was settled locally.
  EXPECT_EQ(cluster.asked.size(), 1u);
  EXPECT_EQ(cluster.events, (std::vector<std::string>{"changed r", "changed r", "changed r", "changed r",
                                                      "changed r", "ended r"}));
}

// Follows one client through an open operation, a refused second one, the answer, and a late
// answer that must change nothing.
TEST_F(RoomServerCoreInClusterTest, AnOperationWaitsForTheClustersAnswer) {
  ClientId host = Connect("host");
  RoomOptions forOne;
  forOne.maxPlayers = 1;  // full with its host
  Do(host, MessageCode::CreateRoom, {"local", forOne.ToValue()});
  Answer(RoomRoute::GoHere());
  // Removes the host's creation so that index 0 below is the request of the client under test.
  cluster.asked.clear();
  ClientId c = Connect("Mira");
  const Ticket ticket{};
  Do(c, MessageCode::JoinRoom, {"harbour", TicketValue(ticket)});
  ASSERT_EQ(cluster.asked.size(), 1u);
  const RoomRequest& asked = cluster.asked[0].second;
  EXPECT_EQ(asked.operation, MessageCode::JoinRoom);
  EXPECT_EQ(asked.room, "harbour");
  EXPECT_EQ(asked.nick, "Mira");
  EXPECT_TRUE(asked.ticket.has_value() && *asked.ticket == ticket);
  EXPECT_TRUE(Take(c).empty()) << "nothing is said before the answer";
  Do(c, MessageCode::CreateRoom, {"other", RoomOptions{}.ToValue()});
  EXPECT_EQ(ExpectFailure(c, MessageCode::CreateRoom), ErrorCode::NotAllowed) << "one operation at a time";
  Do(c, MessageCode::JoinRoom, {"local"});  // even one the server could settle alone
  EXPECT_EQ(ExpectFailure(c, MessageCode::JoinRoom), ErrorCode::NotAllowed);
  // The second operation was refused before it took effect, so the room still has only its host.
  EXPECT_EQ(core->FindRoom("local")->Members().size(), 1u);

  const Redirect there{MessageCode::JoinRoom, "node-b", 7002, ticket, "harbour"};
  core->Settle(cluster.asked[0].first, RoomRoute::SendTo(there));
  Message m = Expect(c, MessageCode::Redirect);
  // The client receives the target from the route unchanged. With that the operation is finished,
  // and further ones are accepted below.
  EXPECT_EQ(Redirect::FromMessage(m).host, "node-b");
  // An id can be settled once. The first answer closed it, so this refusal finds nothing to answer
  // and the client hears nothing.
  core->Settle(cluster.asked[0].first, RoomRoute::Refuse(ErrorCode::NoMatch, "late"));  // answered already
  EXPECT_TRUE(Take(c).empty());

  Do(c, MessageCode::JoinRandomRoom, {"harbour"});  // a named random room needs its ticket
  EXPECT_EQ(ExpectFailure(c, MessageCode::JoinRandomRoom), ErrorCode::NotAllowed);
  Do(c, MessageCode::JoinRandomRoom, {});  // nothing here with a place: the cluster looks further
  // The one local room is full, which is why this search reaches the cluster. The error given here
  // is passed on to the client as it is.
  Answer(RoomRoute::Refuse(ErrorCode::ServiceUnavailable, "the room registry is unreachable"));
  EXPECT_EQ(ExpectFailure(c, MessageCode::JoinRandomRoom), ErrorCode::ServiceUnavailable);
}

// For a name the server chose, a refusal as taken is no reason to give up. It draws another and
// asks again, and only the third refusal reaches the client.
TEST_F(RoomServerCoreInClusterTest, AServerNamedRoomDrawsAgainWhenItsNameIsTakenElsewhere) {
  ClientId c = Connect("c");
  Do(c, MessageCode::CreateRoom, {Value(), RoomOptions{}.ToValue()});
  // Every refusal makes the core record a new request, so the next Answer, which uses the latest
  // one, settles the next draw.
  for (int attempt = 0; attempt < 3; ++attempt) Answer(RoomRoute::Refuse(ErrorCode::NameTaken, "taken"));
  EXPECT_EQ(ExpectFailure(c, MessageCode::CreateRoom), ErrorCode::NameTaken) << "after three draws";
  ASSERT_EQ(cluster.asked.size(), 3u);
  std::set<std::string> names;
  for (const auto& [id, request] : cluster.asked) names.insert(request.room);
  EXPECT_EQ(names.size(), 3u);
  // A name another node holds is never drawn: a server started afresh draws the same first name,
  // unless the cluster knows a room of that name.
  const std::string firstDraw = cluster.asked[0].second.room;
  // The new core knows no cluster until it is attached below. The earlier requests stay recorded,
  // so the next one is the fourth.
  Restart();
  core->AttachCluster(&cluster);
  cluster.elsewhere = {firstDraw};
  ClientId d = Connect("d");
  Do(d, MessageCode::CreateRoom, {Value(), RoomOptions{}.ToValue()});
  ASSERT_EQ(cluster.asked.size(), 4u);
  EXPECT_NE(cluster.asked.back().second.room, firstDraw);
  EXPECT_TRUE(cluster.asked.back().second.room.starts_with("Room-"));
}

// GoHere means that the cluster has set the name aside for this node. If no room comes of it, the
// core must report the name as ended, or it would stay reserved.
TEST_F(RoomServerCoreInClusterTest, ANameReservedForAClientThatLeftGoesBack) {
  ClientId c = Connect("c");
  Do(c, MessageCode::CreateRoom, {"r", RoomOptions{}.ToValue()});
  core->OnDisconnected(c);
  // The answer arrives after the client is gone. The core must still react to it, without making a
  // room that has nobody in it.
  Answer(RoomRoute::GoHere());
  EXPECT_EQ(core->FindRoom("r"), nullptr);
  EXPECT_EQ(cluster.events, (std::vector<std::string>{"ended r"}));

  // So does one whose room cannot be made here after all.
  limits.maxRooms = 0;
  // The limit of zero rooms lets the request reach the cluster and fail only once the answer is
  // in.
  Restart();
  core->AttachCluster(&cluster);
  cluster.events.clear();
  ClientId d = Connect("d");
  Do(d, MessageCode::CreateRoom, {"s", RoomOptions{}.ToValue()});
  Answer(RoomRoute::GoHere());
  EXPECT_EQ(ExpectFailure(d, MessageCode::CreateRoom), ErrorCode::ServerFull);
  // No change comes before the end, because the room never existed here.
  EXPECT_EQ(cluster.events, (std::vector<std::string>{"ended s"}));
}

// The local name sorts between the two remote ones, so merely appending one list to the other
// would give the wrong order.
TEST_F(RoomServerCoreInClusterTest, ALobbyListsTheOtherNodesRoomsWithItsOwnInNameOrder) {
  cluster.elsewhere = {"b-room", "d-room"};
  ClientId host = Connect("host");
  Do(host, MessageCode::CreateRoom, {"c-room", RoomOptions{}.ToValue()});
  Answer(RoomRoute::GoHere());
  // Also empties the host's inbox, so the last check sees only what came later.
  ASSERT_TRUE(Has(Take(host), MessageCode::RoomJoined));
  ClientId watcher = Connect("watcher");
  Do(watcher, MessageCode::JoinLobby, {});
  std::vector<std::string> names;
  const Message first = Expect(watcher, MessageCode::RoomList);
  // Reads the names straight from the message. Entries would sort them through its map and hide a
  // wrong order.
  for (const Value& v : ArrayArg(first, 0)) names.push_back(*v.As<Map>()->at("name").As<std::string>());
  EXPECT_EQ(names, (std::vector<std::string>{"b-room", "c-room", "d-room"}));
  // Changes reported by other nodes go out at once, without a Tick.
  core->SendLobbyChanges({RoomListEntry{"b-room", false, true, false, 2, 4, {}}});
  const Message change = Expect(watcher, MessageCode::RoomList);
  ASSERT_EQ(ArrayArg(change, 0).size(), 1u);
  EXPECT_FALSE(*ArrayArg(change, 0)[0].As<Map>()->at("open").As<bool>());
  EXPECT_TRUE(Take(host).empty()) << "only lobby clients hear the list";
}

// An open operation must not be left without an answer when the cluster goes away. TearDown
// detaches a second time here, so detaching has to work with no cluster attached.
TEST_F(RoomServerCoreInClusterTest, LeavingTheClusterRefusesWhatItStillOwed) {
  ClientId c = Connect("c");
  Do(c, MessageCode::JoinRoom, {"elsewhere"});
  core->AttachCluster(nullptr);
  EXPECT_EQ(ExpectFailure(c, MessageCode::JoinRoom), ErrorCode::ServiceUnavailable);
}

}  // namespace
}  // namespace platform::net
