/*
 * Decides what clients may do: it holds their sessions and the rooms, and relays room traffic
 * between members. A transport reports connections, packets and losses, and the answers go back
 * through the same transport's Send, Broadcast and Disconnect. A packet passes the rate limit, the
 * decoder and the protocol checks before Dispatch hands it to one handler. With a cluster
 * attached, a room operation may be parked by Defer until Settle brings the route, then carried on
 * by the same functions a lone server uses. Room changes gather by name until Tick, which also
 * enforces the deadlines, sends them to the lobby. Nothing here locks, so every call must come
 * from one thread.
 */
#include "platform/net/RoomServerCore.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/base/Log.h"

namespace platform::net {
namespace {

// Encodes the whole value just to measure it, so the limits compared with this count wire bytes,
// and a check costs as much as an encoding.
std::size_t EncodedSize(const Value& v) { return Encode(v).size(); }

// Depends on the order of the enumerators: a client message added at or after Welcome would get
// its sender dropped in OnReceived.
bool IsClientMessage(MessageCode code) {
  return static_cast<std::uint8_t>(code) < static_cast<std::uint8_t>(MessageCode::Welcome);
}

}  // namespace

RoomServerCore::RoomServerCore(ServerTransport& transport, const Clock& clock, ServerLimits limits)
    : transport_(transport), clock_(clock), limits_(std::move(limits)), nameRandom_(std::random_device{}()) {
  // Whatever the server stores must fit the messages that carry it to late joiners.
  limits_.maxPropertiesBytes = std::min(limits_.maxPropertiesBytes, limits_.wire.maxMessageBytes / 2);
  // With a 1000 byte message limit, a configured 800 becomes 500; the other half is left for the
  // fields that travel beside the stored data.
  limits_.maxInstantiationBytes = std::min(limits_.maxInstantiationBytes, limits_.wire.maxMessageBytes / 2);
}

// A refused client never gets a session, so whatever the transport still reports about it finds
// nothing and is ignored.
void RoomServerCore::OnConnected(ClientId client, std::uint32_t address) {
  // The newcomer has no session yet and is not counted: with a limit of 4 per address, the fourth
  // connection finds 3 and passes, the fifth finds 4 and is refused.
  std::size_t fromAddress = std::count_if(sessions_.begin(), sessions_.end(),
                                          [&](const auto& kv) { return kv.second.address == address; });
  if (fromAddress >= limits_.maxPeersPerAddress || sessions_.size() >= limits_.maxClients) {
    Log::Warning("client {}: refused, too many connections", client);
    ++stats_.dropped;
    transport_.Disconnect(client, DisconnectCode::Refused);
    return;
  }
  Session& s = sessions_[client];
  s.id = client;
  s.address = address;
  s.connectedAtMs = s.refilledAtMs = clock_.NowMs();
  // Both buckets start full, so a new client can send its opening burst without waiting for a
  // refill.
  s.messageTokens = limits_.messageBurst;
  s.byteTokens = limits_.byteBurst;
}

// Several steps below can erase the session and leave `s` dangling, so each of them returns at
// once.
void RoomServerCore::OnReceived(ClientId client, Channel channel, std::span<const std::uint8_t> data) {
  auto it = sessions_.find(client);
  if (it == sessions_.end()) return;  // already dropped; its last packets still trickle in
  Session& s = it->second;
  ++stats_.messagesIn;
  // False means either a thinned packet or a dropped client; in the second case `s` no longer
  // exists and must not be touched.
  if (!Admit(s, channel, data.size())) return;
  // The bulk of a room's traffic: states go on as they came, checked but never built.
  if (channel == Channel::Unreliable && s.helloDone)
    if (const std::optional<StateMessage> state = ReadStateMessage(data, limits_.wire))
      return OnState(s, state->viewId, state->values);
  // An unreliable packet that the quick path did not take gets the full decoder, and so the same
  // checks and drop reasons as any other message.
  Result<Message> decoded = DecodeMessage(data, limits_.wire);
  if (!decoded) return Drop(client, DisconnectCode::ProtocolError, decoded.Error());
  Message& m = *decoded;
  if (!IsClientMessage(m.code))
    return Drop(client, DisconnectCode::ProtocolError, fmt::format("sent {}", MessageCodeName(m.code)));
  if (!s.helloDone && m.code != MessageCode::Hello)
    return Drop(client, DisconnectCode::ProtocolError, "message before hello");
  bool streamChannel = channel == Channel::Unreliable;
  // State belongs to the unreliable channel and all other client messages to the reliable one. A
  // State sent reliably (false against true) ends the client, and so does a Hello sent unreliably
  // (true against false).
  if (streamChannel != (m.code == MessageCode::State))
    return Drop(client, DisconnectCode::ProtocolError,
                fmt::format("{} on the wrong channel", MessageCodeName(m.code)));
  Dispatch(s, m);
}

// Token buckets: a stream over budget is thinned; reliable traffic far over it ends the client.
bool RoomServerCore::Admit(Session& s, Channel channel, std::size_t bytes) {
  // The refill is worked out from the time since the last packet, so no timer runs per client. At
  // 100 messages a second, 50 ms of silence gives back 5 tokens, up to the burst size.
  std::int64_t now = clock_.NowMs();
  double seconds = static_cast<double>(now - s.refilledAtMs) / 1000.0;
  s.refilledAtMs = now;
  s.messageTokens = std::min(limits_.messageBurst, s.messageTokens + seconds * limits_.messagesPerSecond);
  s.byteTokens = std::min(limits_.byteBurst, s.byteTokens + seconds * limits_.bytesPerSecond);
  double cost = static_cast<double>(bytes);
  // A thinned packet costs no tokens, so a client that floods its stream still recovers at the
  // normal rate. Reliable packets skip this test, since losing one would break the order its
  // sender relies on.
  if (channel == Channel::Unreliable && (s.messageTokens < 1.0 || s.byteTokens < cost)) {
    ++stats_.throttled;
    return false;
  }
  s.messageTokens -= 1.0;
  s.byteTokens -= cost;
  // Reliable traffic may run into debt as deep as one burst. With a burst of 60 and no refill, 120
  // messages take a full bucket to -60 and pass; the next makes -61 and ends the client. An
  // unreliable packet that got this far had enough tokens and cannot go below zero.
  if (s.messageTokens < -limits_.messageBurst || s.byteTokens < -limits_.byteBurst) {
    Drop(s.id, DisconnectCode::RateLimited, "sending far above its rate limit");
    return false;
  }
  return true;
}

// Ends a client for breaking a rule. `client` is taken by value because callers pass `s.id`, which
// dies with the session erased below.
void RoomServerCore::Drop(ClientId client, DisconnectCode code, std::string_view reason) {
  auto it = sessions_.find(client);
  if (it == sessions_.end()) return;
  Log::Warning("client {} ({}): dropped, {}: {}", client, it->second.nickName, DisconnectCodeName(code),
               reason);
  ++stats_.dropped;
  // No place is kept for a dropped client, even in a room with a player TTL; OnDisconnected does
  // keep one for a lost connection. This must come before the erase, as LeaveRoom works on the
  // session.
  if (!it->second.room.empty()) LeaveRoom(it->second, false);
  sessions_.erase(it);
  transport_.Disconnect(client, code);
}

// The transport calls this for a message that never reaches the decoder, so the size comes from
// what the sender announced and not from received data.
void RoomServerCore::OnOversized(ClientId client, std::size_t bytes, std::size_t cap) {
  Drop(client, DisconnectCode::ProtocolError,
       fmt::format("a message of {} bytes exceeds the {} byte packet cap", bytes, cap));
}

// The connection is already gone, so the transport is not told. After a Drop the session is
// missing and this does nothing, which keeps a client from leaving its room twice.
void RoomServerCore::OnDisconnected(ClientId client) {
  auto it = sessions_.find(client);
  if (it == sessions_.end()) return;
  Session& s = it->second;
  // A room with a player TTL keeps the member as inactive, so that the player can come back with
  // its rejoin token.
  if (Room* room = RoomOf(s)) LeaveRoom(s, room->Options().playerTtlMs > 0);
  Log::Info("client {} ({}): disconnected", client, s.nickName);
  sessions_.erase(it);
}

void RoomServerCore::Dispatch(Session& s, const Message& m) {
  using enum MessageCode;
  // Tickets and redirect targets mean something to a cluster alone. Refusing them here lets the
  // handlers below read a ticket as a request to ask the cluster.
  if (IsRoomOperation(m.code) && FollowsRedirect(m)) {
    if (!cluster_)
      return Fail(s, m.code, ErrorCode::NotAllowed,
                  "this server is not part of a cluster: it takes no tickets");
    // Reached by a random join that names a room without a ticket, since FollowsRedirect is true
    // for either of the two.
    if (!TicketArg(m, TicketArgIndex(m.code)))
      return Fail(s, m.code, ErrorCode::NotAllowed, "a room to join at random is named only with a ticket");
  }
  // One room operation at a time: the one the cluster has yet to answer decides where the client goes.
  if (IsRoomOperation(m.code) && s.waitingFor != 0)
    return Fail(s, m.code, ErrorCode::NotAllowed, "another room operation is under way");
  // Inside this function the bare names are message codes: `LeaveRoom` is the enumerator and hides
  // the method of that name.
  switch (m.code) {
    case Hello:
      return OnHello(s, m);
    case JoinLobby:
      return OnJoinLobby(s);
    case LeaveLobby:
      return OnLeaveLobby(s);
    case CreateRoom:
      return OnCreateRoom(s, m);
    case JoinRoom:
      return OnJoinRoom(s, m);
    case RejoinRoom:
      return OnRejoinRoom(s, m);
    case JoinRandomRoom:
      return OnJoinRandomRoom(s, m);
    case LeaveRoom:
      return OnLeaveRoom(s, m);
    case SetNickName:
      return OnSetNickName(s, m);
    case SetRoomProperties:
      return OnSetRoomProperties(s, m);
    case SetPlayerProperties:
      return OnSetPlayerProperties(s, m);
    case RemoteCall:
      return OnRemoteCall(s, m);
    case Instantiate:
      return OnInstantiate(s, m);
    case Destroy:
      return OnDestroy(s, m);
    case State:
      // The decoded value is encoded again because OnState relays bytes, as the quick path in
      // OnReceived gives them. The temporary lives until the call returns, so the span stays
      // valid.
      return OnState(s, IntArg(m, 0), Encode(m.args[1]));
    case LoadScene:
      return OnLoadScene(s, m);
    default:
      return;
  }
}

// A room operation that presents a ticket (or, for join random, the room a redirect named).
bool RoomServerCore::FollowsRedirect(const Message& m) {
  // A fresh random join leaves its first argument null; a name there comes from a redirect.
  if (m.code == MessageCode::JoinRandomRoom && !m.args[0].IsNull()) return true;
  return !m.args[TicketArgIndex(m.code)].IsNull();
}

// The first mismatch found gives the reason. Until this succeeds, OnReceived drops the client for
// any other message.
void RoomServerCore::OnHello(Session& s, const Message& m) {
  if (s.helloDone) return Drop(s.id, DisconnectCode::ProtocolError, "second hello");
  std::string reason;
  if (IntArg(m, 0) != kProtocolVersion)
    reason = fmt::format("protocol {} is not the server's {}", IntArg(m, 0), kProtocolVersion);
  else if (TextArg(m, 1) != limits_.appId)
    reason = fmt::format("app \"{}\" is not served here", TextArg(m, 1));
  else if (TextArg(m, 2) != limits_.appVersion)
    reason = fmt::format("app version \"{}\" does not match the server's \"{}\"", TextArg(m, 2),
                         limits_.appVersion);
  else if (TextArg(m, 3).size() > limits_.maxNameBytes)
    reason = "nick name too long";
  if (!reason.empty()) {
    Log::Info("client {}: refused, {}", s.id, reason);
    transport_.Send(s.id, Channel::Reliable, EncodeMessage(MessageCode::Refused, {reason}));
    // The id is copied because erasing the session destroys `s`. The refusal is queued before
    // Disconnect, which in RoomServer lets queued messages go out first.
    ClientId id = s.id;
    sessions_.erase(id);
    transport_.Disconnect(id, DisconnectCode::Refused);
    return;
  }
  s.helloDone = true;
  s.nickName = TextArg(m, 3);
  Send(s.id, Channel::Reliable, EncodeMessage(MessageCode::Welcome, {kProtocolVersion}));
}

// Joining twice is harmless: the second request gets no answer. After the full list sent here,
// FlushRoomList keeps the client up to date for as long as `inLobby` is set.
void RoomServerCore::OnJoinLobby(Session& s) {
  if (!s.room.empty())
    return Fail(s, MessageCode::JoinLobby, ErrorCode::AlreadyInRoom, "leave the room first");
  if (s.inLobby) return;
  s.inLobby = true;
  Send(s.id, Channel::Reliable, EncodeMessage(MessageCode::LobbyJoined, {}));
  SendFullRoomList(s);
}

void RoomServerCore::OnLeaveLobby(Session& s) {
  if (!s.inLobby) return;
  s.inLobby = false;
  Send(s.id, Channel::Reliable, EncodeMessage(MessageCode::LobbyLeft, {}));
}

// Settles the name, then creates the room directly or asks the cluster for the name first.
void RoomServerCore::OnCreateRoom(Session& s, const Message& m) {
  constexpr MessageCode op = MessageCode::CreateRoom;
  if (!s.room.empty()) return Fail(s, op, ErrorCode::AlreadyInRoom, "already in a room");
  std::string name = m.args[0].IsNull() ? std::string() : TextArg(m, 0);
  // A null and an empty name both ask for a generated one. This is remembered so that Settle can
  // try another name if the cluster finds this one taken, which it must not do for a name the
  // client chose.
  const bool generated = name.empty();
  if (generated) name = GenerateRoomName();
  if (!cluster_) return CreateHere(s, m, name);
  // What the server can refuse alone is refused before the cluster reserves a name for it.
  Result<RoomOptions> parsed = RoomOptions::FromValue(MapArg(m, 1));
  // The parsed options are not kept: the message waits with the request, and CreateHere parses and
  // checks it again once the cluster has answered.
  if (!parsed) return Fail(s, op, ErrorCode::InvalidOptions, parsed.Error());
  if (name.size() > limits_.maxNameBytes) return Fail(s, op, ErrorCode::InvalidOptions, "room name too long");
  Defer(s, m, std::move(name), generated);
}

// Every refusal comes before the room is stored, so a failed creation leaves nothing behind.
// RunHere relies on this when it looks for the room to learn whether creation worked.
void RoomServerCore::CreateHere(Session& s, const Message& m, const std::string& name) {
  constexpr MessageCode op = MessageCode::CreateRoom;
  Result<RoomOptions> parsed = RoomOptions::FromValue(MapArg(m, 1));
  if (!parsed) return Fail(s, op, ErrorCode::InvalidOptions, parsed.Error());
  RoomOptions options = std::move(*parsed);
  if (EncodedSize(Value(options.customProperties)) > limits_.maxPropertiesBytes)
    return Fail(s, op, ErrorCode::TooLarge, "room properties too large");
  // Too long a TTL is shortened without an error: 600000 ms asked under a limit of 300000 becomes
  // 300000, and the creator reads the value in force from RoomJoined.
  options.emptyRoomTtlMs =
      static_cast<int>(std::min<std::int64_t>(options.emptyRoomTtlMs, limits_.maxEmptyRoomTtlMs));
  options.playerTtlMs = static_cast<int>(std::min<std::int64_t>(options.playerTtlMs, limits_.maxPlayerTtlMs));
  if (name.size() > limits_.maxNameBytes) return Fail(s, op, ErrorCode::InvalidOptions, "room name too long");
  if (rooms_.count(name))
    return Fail(s, op, ErrorCode::NameTaken, fmt::format("a room named \"{}\" exists", name));
  if (rooms_.size() >= limits_.maxRooms)
    return Fail(s, op, ErrorCode::ServerFull, "no more rooms on this server");
  auto room = std::make_unique<Room>(name, std::move(options));
  // The map owns the room through a pointer, so this reference stays good when the pointer moves
  // into the map.
  Room& r = *room;
  rooms_.emplace(name, std::move(room));
  removedListed_.erase(name);
  Log::Info("room \"{}\" created by client {}", name, s.id);
  EnterRoom(s, r, r.AddMember(s.id, s.nickName, NewToken()), false);
}

void RoomServerCore::OnJoinRoom(Session& s, const Message& m) {
  if (!s.room.empty()) return Fail(s, m.code, ErrorCode::AlreadyInRoom, "already in a room");
  const std::string& name = TextArg(m, 0);
  // A room that lives here is joined without asking the cluster, unless the client brings a
  // ticket, which the cluster has to judge.
  if (cluster_ && (TicketArg(m, 1) || !rooms_.count(name))) return Defer(s, m, name, false);
  JoinHere(s, name);
}

// Runs at once or after the cluster's answer. The room may have ended, closed or filled up in
// between, so everything is tested now. Visibility is not: a hidden room can be joined by name.
void RoomServerCore::JoinHere(Session& s, const std::string& name) {
  constexpr MessageCode op = MessageCode::JoinRoom;
  auto it = rooms_.find(name);
  if (it == rooms_.end())
    return Fail(s, op, ErrorCode::RoomNotFound, fmt::format("no room named \"{}\"", name));
  Room& r = *it->second;
  if (!r.Options().open) return Fail(s, op, ErrorCode::RoomClosed, "the room is closed");
  if (!r.HasFreePlace()) return Fail(s, op, ErrorCode::RoomFull, "the room is full");
  EnterRoom(s, r, r.AddMember(s.id, s.nickName, NewToken()), false);
}

void RoomServerCore::OnRejoinRoom(Session& s, const Message& m) {
  if (!s.room.empty()) return Fail(s, m.code, ErrorCode::AlreadyInRoom, "already in a room");
  const std::string& name = TextArg(m, 0);
  // The ticket is argument 2 here, because argument 1 holds the rejoin token.
  if (cluster_ && (TicketArg(m, 2) || !rooms_.count(name))) return Defer(s, m, name, false);
  RejoinHere(s, m, name);
}

// Gives a returning player its old member entry, with actor number and properties. That entry is
// still in the room, so neither `open` nor a free place is asked for.
void RoomServerCore::RejoinHere(Session& s, const Message& m, const std::string& name) {
  constexpr MessageCode op = MessageCode::RejoinRoom;
  auto it = rooms_.find(name);
  if (it == rooms_.end())
    return Fail(s, op, ErrorCode::RoomNotFound, fmt::format("no room named \"{}\"", name));
  Room& r = *it->second;
  RoomMember* member = r.MemberByToken(*m.args[1].As<Bytes>());
  if (!member) return Fail(s, op, ErrorCode::RejoinRefused, "no player of this room to rejoin as");
  if (!member->inactive) {
    // The old connection has not timed out yet: the rejoining one replaces it.
    ClientId old = member->client;
    // The old session is erased without LeaveRoom, which would remove or deactivate the very
    // member being taken over and announce a departure to the room.
    auto oldSession = sessions_.find(old);
    if (oldSession != sessions_.end()) {
      oldSession->second.room.clear();
      oldSession->second.actor = 0;
      sessions_.erase(oldSession);
    }
    // The session is gone by now, so late packets from the old connection find none and are
    // ignored.
    transport_.Disconnect(old, DisconnectCode::Replaced);
  }
  member->inactive = false;
  member->client = s.id;
  member->nickName = s.nickName;
  EnterRoom(s, r, *member, true);
}

void RoomServerCore::OnJoinRandomRoom(Session& s, const Message& m) {
  constexpr MessageCode op = MessageCode::JoinRandomRoom;
  if (!s.room.empty()) return Fail(s, op, ErrorCode::AlreadyInRoom, "already in a room");
  if (cluster_ && TicketArg(m, 1)) return Defer(s, m, TextArg(m, 0), false);
  // Uses the same conditions as JoinRandomHere, so a match found here is one that the call below
  // can enter.
  const bool matchHere = std::any_of(rooms_.begin(), rooms_.end(), [](const auto& kv) {
    const RoomOptions& o = kv.second->Options();
    return o.open && o.visible && kv.second->HasFreePlace();
  });
  // The node's own rooms come first; the cluster looks further only when none has a place.
  if (cluster_ && !matchHere) return Defer(s, m, std::string(), false);
  JoinRandomHere(s, std::string());
}

// `redirectedTo`: the room another node matched, which must still have a place; empty: any room here.
void RoomServerCore::JoinRandomHere(Session& s, const std::string& redirectedTo) {
  // Takes the first fitting room in map order. A room named by a redirect must pass the same
  // tests, so one closed or hidden since it was matched ends in NoMatch.
  for (auto& [name, room] : rooms_) {
    const RoomOptions& o = room->Options();
    if ((redirectedTo.empty() || name == redirectedTo) && o.open && o.visible && room->HasFreePlace())
      return EnterRoom(s, *room, room->AddMember(s.id, s.nickName, NewToken()), false);
  }
  Fail(s, MessageCode::JoinRandomRoom, ErrorCode::NoMatch,
       redirectedTo.empty() ? "no open room with a free place"
                            : "the room matched has no free place any more");
}

// --- operations the cluster answers -------------------------------------------------------------

void RoomServerCore::AttachCluster(RoomCluster* cluster) {
  if (cluster_ && cluster != cluster_) {
    // The ids are copied first because Settle erases from `deferred_`. ServiceUnavailable is not
    // an answer Settle retries, so no new request reaches the cluster being left.
    std::vector<std::uint64_t> owed;
    for (const auto& [id, d] : deferred_) owed.push_back(id);
    for (std::uint64_t id : owed)
      Settle(id, RoomRoute::Refuse(ErrorCode::ServiceUnavailable, "the server left its cluster"));
  }
  cluster_ = cluster;
}

// Parks an operation until the cluster calls Settle with the same id. The message is kept whole,
// because creating and rejoining read more of it later.
void RoomServerCore::Defer(Session& s, const Message& m, std::string room, bool generatedName, int attempts) {
  const std::uint64_t id = nextDeferred_++;
  // Set before Route is called: the answer may come inside that call, and Settle discards an
  // answer whose id is not the one the session waits for.
  s.waitingFor = id;
  // Built before `room` is moved into the parked entry on the next line.
  RoomRequest request{m.code, room, s.nickName, TicketArg(m, TicketArgIndex(m.code))};
  deferred_.emplace(id, Deferred{s.id, m, std::move(room), generatedName, attempts});
  cluster_->Route(id, request);  // may settle at once
}

// Carries on a parked operation. An unknown id is ignored, so a second answer to the same request
// has no effect.
void RoomServerCore::Settle(std::uint64_t id, const RoomRoute& route) {
  auto it = deferred_.find(id);
  if (it == deferred_.end()) return;
  // Taken out of the map before anything else happens, since a retry below adds a new entry to it.
  Deferred d = std::move(it->second);
  deferred_.erase(it);
  const MessageCode op = d.message.code;
  auto session = sessions_.find(d.client);
  if (session == sessions_.end() || session->second.waitingFor != id) {
    // The client is gone: a name reserved for its room goes back.
    if (op == MessageCode::CreateRoom && route.kind == RoomRoute::Kind::Here && !rooms_.count(d.room) &&
        cluster_)
      cluster_->OnRoomEnded(d.room);
    return;
  }
  Session& s = session->second;
  // Cleared before the route is followed, so that a retry can set its own id and the client's next
  // room operation is not refused.
  s.waitingFor = 0;
  switch (route.kind) {
    case RoomRoute::Kind::Refused:
      // Just a generated name is replaced when it is taken. The count limits the tries: an entry
      // at 2 is deferred again as 3, and one at 3 reports the error.
      if (op == MessageCode::CreateRoom && d.generatedName && route.error == ErrorCode::NameTaken &&
          d.attempts < 3 && cluster_)
        return Defer(s, d.message, GenerateRoomName(), true, d.attempts + 1);
      return Fail(s, op, route.error, route.reason);
    case RoomRoute::Kind::Elsewhere:
      Log::Info("client {}: {} of room \"{}\" sent to {}:{}", s.id, MessageCodeName(op), route.redirect.room,
                route.redirect.host, route.redirect.port);
      return Send(s.id, Channel::Reliable, route.redirect.Encode());
    case RoomRoute::Kind::Here:
      return RunHere(s, d.message, d.room);
  }
}

void RoomServerCore::RunHere(Session& s, const Message& m, const std::string& room) {
  switch (m.code) {
    case MessageCode::CreateRoom: {
      // If a room of this name already lives here, the name is in use by it and must not be given
      // back when the creation fails.
      const bool madeHere = !rooms_.count(room);
      CreateHere(s, m, room);
      if (madeHere && !rooms_.count(room) && cluster_) cluster_->OnRoomEnded(room);  // the name goes back
      return;
    }
    case MessageCode::JoinRoom:
      return JoinHere(s, room);
    case MessageCode::RejoinRoom:
      return RejoinHere(s, m, room);
    case MessageCode::JoinRandomRoom:
      return JoinRandomHere(s, room);
    default:
      return;
  }
}

// Goes to the lobby at once, past `listChanged_`, whose names are looked up among this server's
// own rooms.
void RoomServerCore::SendLobbyChanges(std::vector<RoomListEntry> entries) {
  if (entries.empty()) return;
  Array values;
  for (const RoomListEntry& e : entries) values.push_back(e.ToValue());
  SendRoomList(LobbyClients(), std::move(values));
}

// The set holds each name once, so ten changes between two ticks make one lobby entry. The cluster
// hears of each change as it happens.
void RoomServerCore::MarkListChanged(const Room& room) {
  listChanged_.insert(room.Name());
  if (cluster_) cluster_->OnRoomChanged(room);
}

// The common last step of creating, joining and rejoining; the member must already be in the room.
// The newcomer gets its snapshot first, then the others hear of it.
void RoomServerCore::EnterRoom(Session& s, Room& room, RoomMember& member, bool rejoined) {
  // Entering a room ends the lobby subscription without a LobbyLeft message.
  s.inLobby = false;
  s.room = room.Name();
  s.actor = member.actor;
  // -1 means that someone is active. It stops the empty-room countdown until AfterMembershipChange
  // starts it again.
  room.emptySinceMs = -1;
  // Master and numbers are brought up to date before the snapshot, which carries both.
  room.UpdateMaster();
  std::vector<std::int32_t> renumbered = room.UpdateNumbering();

  const RoomOptions& o = room.Options();
  Map joined{{"name", room.Name()},
             {"open", o.open},
             {"visible", o.visible},
             {"maxPlayers", o.maxPlayers},
             {"emptyTtl", o.emptyRoomTtlMs},
             {"playerTtl", o.playerTtlMs},
             {"props", o.customProperties},
             {"actor", member.actor},
             {"master", room.Master()},
             {"token", member.rejoinToken},
             {"scene", room.scene ? Value(*room.scene) : Value()},
             {"rejoined", rejoined}};
  // The snapshot goes member by member and object by object: no message grows with the room.
  Send(s.id, Channel::Reliable, EncodeMessage(MessageCode::RoomJoined, {std::move(joined)}));
  // Includes inactive members and the newcomer itself.
  for (const auto& [actor, m] : room.Members())
    Send(s.id, Channel::Reliable, EncodeMessage(MessageCode::RoomMember, {m.Info().ToValue()}));
  // The objects come before the end mark, so that a joiner knows the whole room when it
  // hears the join is complete (a rejoiner keeps its car instead of making a second one).
  for (const auto& [id, obj] : room.Objects())
    Send(s.id, Channel::Reliable, EncodeMessage(MessageCode::Instantiated, {obj.ToValue()}));
  Send(s.id, Channel::Reliable, EncodeMessage(MessageCode::RoomJoinComplete, {}));
  SendTo(room.ActiveClients(s.id), Channel::Reliable,
         EncodeMessage(MessageCode::PlayerEntered, {member.Info().ToValue()}));
  // The newcomer's number went out with its entry.
  std::erase(renumbered, member.actor);
  // What remains are older members whose numbers moved because of this entry.
  SendNumbers(room, renumbered);
  MarkListChanged(room);
}

void RoomServerCore::OnLeaveRoom(Session& s, const Message& m) {
  Room* room = RequireRoom(s, MessageCode::LeaveRoom);
  if (!room) return;
  // The client's wish to keep its place counts only where the room has a player TTL. LeaveRoom may
  // end the room, so `room` must not be used after this.
  LeaveRoom(s, BoolArg(m, 0) && room->Options().playerTtlMs > 0);
  Send(s.id, Channel::Reliable, EncodeMessage(MessageCode::RoomLeft, {}));
}

// Takes the session out of its room but leaves it connected. Room and actor are read before the
// fields are cleared, because RoomOf finds the room by the name in the session.
void RoomServerCore::LeaveRoom(Session& s, bool keepInactive) {
  Room* room = RoomOf(s);
  std::int32_t actor = s.actor;
  s.room.clear();
  s.actor = 0;
  if (!room) return;
  RoomMember* member = room->Member(actor);
  if (!member) return;
  if (keepInactive) {
    member->inactive = true;
    // 0 is no client's id: RoomServer hands them out from 1.
    member->client = 0;
    // With a TTL of 30000 ms, a player leaving at 100000 keeps its place until the first Tick at
    // or after 130000.
    member->inactiveUntilMs = clock_.NowMs() + room->Options().playerTtlMs;
    SendTo(room->ActiveClients(), Channel::Reliable, EncodeMessage(MessageCode::PlayerLeft, {actor, true}));
    AfterMembershipChange(*room);
  } else {
    RemoveForGood(*room, actor);
  }
}

// The room may be destroyed by the last call here, so callers must not use their reference
// afterwards.
void RoomServerCore::RemoveForGood(Room& room, std::int32_t actor) {
  std::vector<ClientId> others = room.ActiveClients();
  RoomMember* member = room.Member(actor);
  // The list was made while the leaver was still a member, so it is taken out by hand. An inactive
  // member has no client in the list.
  if (member && !member->inactive) std::erase(others, member->client);
  // The others lose the player's objects before they hear that their owner left.
  for (std::int32_t viewId : room.RemoveObjectsOf(actor))
    SendTo(others, Channel::Reliable, EncodeMessage(MessageCode::Destroyed, {viewId}));
  room.RemoveMember(actor);
  SendTo(others, Channel::Reliable, EncodeMessage(MessageCode::PlayerLeft, {actor, false}));
  AfterMembershipChange(room);
}

// Follows each departure, kept place or not. Its last step can destroy the room.
void RoomServerCore::AfterMembershipChange(Room& room) {
  std::vector<ClientId> members = room.ActiveClients();
  if (room.UpdateMaster() && room.Master() != 0)
    SendTo(members, Channel::Reliable, EncodeMessage(MessageCode::MasterChanged, {room.Master()}));
  SendNumbers(room, room.UpdateNumbering());
  // The time is set once per empty spell, so removing an inactive player later does not restart
  // it. If the last active player left at 1000 and the last kept place runs out at 31000, a 10000
  // ms TTL is long over and the room ends then.
  if (room.ActiveCount() == 0 && room.emptySinceMs < 0) room.emptySinceMs = clock_.NowMs();
  MarkListChanged(room);
  EndRoomIfDue(room.Name());
}

// Numbers travel as an ordinary player property, with null for a player that has none. Each actor
// must still be a member, as its entry is read without a test.
void RoomServerCore::SendNumbers(Room& room, const std::vector<std::int32_t>& actors) {
  for (std::int32_t actor : actors) {
    const RoomMember* m = room.Member(actor);
    Map change{{kPlayerNumberKey, m->number >= 0 ? Value(static_cast<std::int32_t>(m->number)) : Value()}};
    SendTo(room.ActiveClients(), Channel::Reliable,
           EncodeMessage(MessageCode::PlayerPropertiesChanged, {actor, std::move(change)}));
  }
}

// Takes the name by value: callers pass the room's own name, which is destroyed with the room
// before its last use here.
void RoomServerCore::EndRoomIfDue(std::string name) {
  auto it = rooms_.find(name);
  if (it == rooms_.end()) return;
  Room& room = *it->second;
  // A kept place holds the room open even after its empty TTL has passed.
  if (room.ActiveCount() > 0 || room.HasInactive()) return;
  // Empty since 5000 with a TTL of 2000, the room survives a check at 6999 and ends at 7000. With
  // a TTL of 0 it ends as soon as it is empty.
  if (clock_.NowMs() < room.emptySinceMs + room.Options().emptyRoomTtlMs) return;
  Log::Info("room \"{}\" ended", name);
  // A removal is owed to the lobby just for a room it was told about in an earlier flush.
  if (room.listed) removedListed_.insert(name);
  listChanged_.insert(name);
  rooms_.erase(it);
  if (cluster_) cluster_->OnRoomEnded(name);
}

// Works outside a room too: the session keeps the name for the next join. The sender gets no
// confirmation, as the announcement skips it.
void RoomServerCore::OnSetNickName(Session& s, const Message& m) {
  const std::string& nick = TextArg(m, 0);
  if (nick.size() > limits_.maxNameBytes)
    return Fail(s, MessageCode::SetNickName, ErrorCode::TooLarge, "nick name too long");
  s.nickName = nick;
  Room* room = RoomOf(s);
  if (!room) return;
  room->Member(s.actor)->nickName = nick;
  SendTo(room->ActiveClients(s.id), Channel::Reliable,
         EncodeMessage(MessageCode::NickNameChanged, {s.actor, nick}));
}

// All tests come before the first change, so a refused request leaves the room as it was.
void RoomServerCore::OnSetRoomProperties(Session& s, const Message& m) {
  constexpr MessageCode op = MessageCode::SetRoomProperties;
  Room* room = RequireRoom(s, op);
  if (!room) return;
  if (room->Master() != s.actor)
    return Fail(s, op, ErrorCode::NotAllowed, "only the master client changes the room");
  RoomOptions& o = room->Options();
  const Map& changes = MapArg(m, 0);
  // Null leaves the maximum unchanged; 0 and 255 are accepted, -1 and 256 are not.
  if (!m.args[3].IsNull() && (IntArg(m, 3) < 0 || IntArg(m, 3) > 255))
    return Fail(s, op, ErrorCode::InvalidOptions, "maximum players out of 0..255");
  // Merged into a copy, so that the limit applies to the result. Small changes cannot add up past
  // it, one request after another.
  Properties merged = o.customProperties;
  MergeProperties(merged, changes);
  if (EncodedSize(Value(merged)) > limits_.maxPropertiesBytes)
    return Fail(s, op, ErrorCode::TooLarge, "room properties too large");
  o.customProperties = std::move(merged);
  if (!m.args[1].IsNull()) o.open = BoolArg(m, 1);
  if (!m.args[2].IsNull()) o.visible = BoolArg(m, 2);
  if (!m.args[3].IsNull()) o.maxPlayers = IntArg(m, 3);
  // The sender is included, and this is its confirmation. Properties go out as the change alone,
  // the other settings as their present values.
  SendTo(room->ActiveClients(), Channel::Reliable,
         EncodeMessage(MessageCode::RoomPropertiesChanged, {changes, o.open, o.visible, o.maxPlayers}));
  MarkListChanged(*room);
}

void RoomServerCore::OnSetPlayerProperties(Session& s, const Message& m) {
  constexpr MessageCode op = MessageCode::SetPlayerProperties;
  Room* room = RequireRoom(s, op);
  if (!room) return;
  const Map& changes = MapArg(m, 0);
  // The number shares the property space clients write to, so accepting this key would let a
  // player overwrite what UpdateNumbering assigned.
  if (changes.count(kPlayerNumberKey))
    return Fail(s, op, ErrorCode::NotAllowed, "player numbers are kept by the server");
  RoomMember* member = room->Member(s.actor);
  Properties merged = member->properties;
  MergeProperties(merged, changes);
  if (EncodedSize(Value(merged)) > limits_.maxPropertiesBytes)
    return Fail(s, op, ErrorCode::TooLarge, "player properties too large");
  member->properties = std::move(merged);
  SendTo(room->ActiveClients(), Channel::Reliable,
         EncodeMessage(MessageCode::PlayerPropertiesChanged, {s.actor, changes}));
}

// An impossible target ends the client, but a missing room, a long method name or an unknown view
// is just counted: an object can be destroyed while a call to it is on its way.
void RoomServerCore::OnRemoteCall(Session& s, const Message& m) {
  Room* room = RoomOf(s);
  std::int32_t viewId = IntArg(m, 0);
  std::uint8_t target = ByteArg(m, 2);
  // Relies on MasterClient being the last target, and makes the cast in the switch below valid.
  if (target > static_cast<std::uint8_t>(RpcTarget::MasterClient))
    return Drop(s.id, DisconnectCode::ProtocolError, fmt::format("remote call target {}", target));
  if (!room || TextArg(m, 1).size() > limits_.maxNameBytes ||
      (!IsSceneViewId(viewId) && !room->Objects().count(viewId))) {
    ++stats_.rejected;
    return;
  }
  // The sender's actor comes from its session, so a client cannot call in another player's name.
  Bytes event = EncodeMessage(MessageCode::RemoteCallEvent, {s.actor, viewId, m.args[1], m.args[3]});
  switch (static_cast<RpcTarget>(target)) {
    case RpcTarget::All:
      return SendTo(room->ActiveClients(), Channel::Reliable, event);
    case RpcTarget::Others:
      return SendTo(room->ActiveClients(s.id), Channel::Reliable, event);
    case RpcTarget::MasterClient:
      return Send(room->Member(room->Master())->client, Channel::Reliable, event);
  }
}

// Registers an object that its sender has already numbered. Refusals carry the view id so that the
// client can tell which object failed; success brings the sender no answer.
void RoomServerCore::OnInstantiate(Session& s, const Message& m) {
  constexpr MessageCode op = MessageCode::Instantiate;
  Room* room = RequireRoom(s, op);
  if (!room) return;
  NetObject obj;
  obj.viewId = IntArg(m, 0);
  obj.owner = s.actor;
  obj.templateName = TextArg(m, 1);
  obj.group = ByteArg(m, 4);
  obj.data = ArrayArg(m, 5);
  // Each actor has its own range of ids, so clients can pick them without asking and two players
  // cannot collide.
  if (obj.viewId < FirstViewIdOf(s.actor) || obj.viewId > LastViewIdOf(s.actor))
    return Fail(s, op, ErrorCode::NotAllowed,
                fmt::format("view id {} is not in actor {}'s range", obj.viewId, s.actor), obj.viewId);
  if (room->Objects().count(obj.viewId))
    return Fail(s, op, ErrorCode::NotAllowed, fmt::format("view id {} is in use", obj.viewId), obj.viewId);
  if (obj.templateName.empty() || obj.templateName.size() > limits_.maxNameBytes * 2)
    return Fail(s, op, ErrorCode::InvalidOptions, "template name empty or too long", obj.viewId);
  if (!ReadFloats(ArrayArg(m, 2), obj.position) || !ReadFloats(ArrayArg(m, 3), obj.rotation))
    return Fail(s, op, ErrorCode::InvalidOptions, "position needs 3 numbers and rotation 4", obj.viewId);
  if (EncodedSize(Value(obj.data)) > limits_.maxInstantiationBytes)
    return Fail(s, op, ErrorCode::TooLarge, "instantiation data too large", obj.viewId);
  // Encoded before the object is moved into the room on the next line.
  Bytes event = EncodeMessage(MessageCode::Instantiated, {obj.ToValue()});
  room->Objects().emplace(obj.viewId, std::move(obj));
  SendTo(room->ActiveClients(s.id), Channel::Reliable, event);
}

void RoomServerCore::OnDestroy(Session& s, const Message& m) {
  constexpr MessageCode op = MessageCode::Destroy;
  Room* room = RequireRoom(s, op);
  if (!room) return;
  auto it = room->Objects().find(IntArg(m, 0));
  // An unknown object and one owned by somebody else get the same answer.
  if (it == room->Objects().end() || it->second.owner != s.actor)
    return Fail(s, op, ErrorCode::NotAllowed, "only the owner destroys an object");
  room->Objects().erase(it);
  SendTo(room->ActiveClients(s.id), Channel::Reliable, EncodeMessage(MessageCode::Destroyed, {IntArg(m, 0)}));
}

// Relays one state without looking into its values. Refusals are counted but not answered, since
// streams are frequent and may trail behind a Destroy.
void RoomServerCore::OnState(Session& s, std::int32_t viewId, std::span<const std::uint8_t> values) {
  Room* room = RoomOf(s);
  bool allowed = false;
  if (room) {
    auto it = room->Objects().find(viewId);
    // A registered object is moved by its owner. An id with no object must be a scene view, and
    // those belong to the master.
    allowed = it != room->Objects().end() ? it->second.owner == s.actor
                                          : IsSceneViewId(viewId) && room->Master() == s.actor;
  }
  if (!allowed) {
    ++stats_.rejected;
    return;
  }
  // Fills a member vector that keeps its storage between calls, so the busiest path does not
  // allocate a new list for each state.
  room->ActiveClients(s.id, relayTargets_);
  SendTo(relayTargets_, Channel::Unreliable, EncodeStateEvent(s.actor, viewId, values));
}

void RoomServerCore::OnLoadScene(Session& s, const Message& m) {
  constexpr MessageCode op = MessageCode::LoadScene;
  Room* room = RequireRoom(s, op);
  if (!room) return;
  if (room->Master() != s.actor)
    return Fail(s, op, ErrorCode::NotAllowed, "only the master client loads scenes for the room");
  if (TextArg(m, 0).empty() || TextArg(m, 0).size() > limits_.maxNameBytes * 2)
    return Fail(s, op, ErrorCode::InvalidOptions, "scene name empty or too long");
  // Stored for later joiners, who find it in RoomJoined; the members present are told now, except
  // the master who asked.
  room->scene = TextArg(m, 0);
  SendTo(room->ActiveClients(s.id), Channel::Reliable,
         EncodeMessage(MessageCode::SceneLoad, {TextArg(m, 0)}));
}

// Expects to be called regularly: hello deadlines, expired places and lobby updates depend on it.
void RoomServerCore::Tick() {
  std::int64_t now = clock_.NowMs();
  // Gathered first because Drop erases from the map being walked.
  std::vector<ClientId> late;
  for (const auto& [id, s] : sessions_)
    if (!s.helloDone && now - s.connectedAtMs >= limits_.helloTimeoutMs) late.push_back(id);
  for (ClientId id : late) Drop(id, DisconnectCode::HelloTimeout, "no hello in time");

  // Collect first: removing a member can end its room, which would break the iteration.
  std::vector<std::pair<std::string, std::int32_t>> expired;
  std::vector<std::string> names;
  for (const auto& [name, room] : rooms_) {
    names.push_back(name);
    for (const auto& [actor, m] : room->Members())
      if (m.inactive && m.inactiveUntilMs <= now) expired.emplace_back(name, actor);
  }
  for (const auto& [name, actor] : expired) {
    auto it = rooms_.find(name);
    if (it != rooms_.end()) RemoveForGood(*it->second, actor);
  }
  // Catches rooms whose empty TTL has run out with no departure to trigger the check.
  for (const std::string& name : names) EndRoomIfDue(name);
  FlushRoomList();
}

// Runs last in Tick, so rooms ended in the same sweep are reported at once.
void RoomServerCore::FlushRoomList() {
  if (listChanged_.empty()) return;
  Array entries;
  for (const std::string& name : listChanged_) {
    auto it = rooms_.find(name);
    if (it == rooms_.end()) {
      // A room that came and went between two flushes was never listed, so the lobby hears nothing
      // of it.
      if (removedListed_.erase(name)) {
        RoomListEntry gone;
        gone.name = name;
        gone.removed = true;
        entries.push_back(gone.ToValue());
      }
      continue;
    }
    Room& room = *it->second;
    // A listed room that turns hidden gets one more entry. `listed` then becomes false, and its
    // later changes stay out of the lobby.
    if (room.Options().visible || room.listed) entries.push_back(room.ListEntry().ToValue());
    room.listed = room.Options().visible;
  }
  listChanged_.clear();
  SendRoomList(LobbyClients(), std::move(entries));
}

std::vector<ClientId> RoomServerCore::LobbyClients() const {
  std::vector<ClientId> lobby;
  for (const auto& [id, s] : sessions_)
    if (s.inLobby) lobby.push_back(id);
  return lobby;
}

// In pieces that stay well inside one message, however many rooms there are.
void RoomServerCore::SendRoomList(const std::vector<ClientId>& clients, Array entries) {
  // With a 1000 byte message limit the budget is 500: of three 200 byte entries, two make 400, the
  // third would make 600, so the first two are sent and the third starts a new piece.
  const std::size_t budget = limits_.wire.maxMessageBytes / 2;
  Array chunk;
  std::size_t chunkBytes = 0;
  auto flush = [&] {
    SendTo(clients, Channel::Reliable, EncodeMessage(MessageCode::RoomList, {Value(std::move(chunk))}));
    chunk.clear();
    chunkBytes = 0;
  };
  for (Value& entry : entries) {
    std::size_t bytes = EncodedSize(entry);
    // An entry larger than the budget goes alone; without the empty test, a list message with no
    // entries would be sent ahead of it.
    if (!chunk.empty() && chunkBytes + bytes > budget) flush();
    chunkBytes += bytes;
    chunk.push_back(std::move(entry));
  }
  if (!chunk.empty()) flush();
}

void RoomServerCore::SendFullRoomList(const Session& s) {
  std::vector<RoomListEntry> listed;
  for (const auto& [name, room] : rooms_)
    if (room->Options().visible) listed.push_back(room->ListEntry());
  if (cluster_) {
    // One list in name order, as if every room of the cluster were here.
    std::vector<RoomListEntry> remote = cluster_->RemoteListing();
    listed.insert(listed.end(), std::make_move_iterator(remote.begin()),
                  std::make_move_iterator(remote.end()));
    // The sort is stable, so where names are equal this server's entry stays ahead of the remote
    // one.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const auto& a, const auto& b) { return a.name < b.name; });
  }
  Array entries;
  for (const RoomListEntry& e : listed) entries.push_back(e.ToValue());
  // A lobby's first list always comes, even empty.
  if (entries.empty())
    Send(s.id, Channel::Reliable, EncodeMessage(MessageCode::RoomList, {Value(Array{})}));
  else
    SendRoomList({s.id}, std::move(entries));
}

// Rooms are dropped without telling their members, who are all being disconnected. The transport
// must not call back into OnDisconnected from here, as that would erase from the map being walked.
// Parked requests find no session when they are settled.
void RoomServerCore::Shutdown() {
  for (const auto& [id, s] : sessions_) transport_.Disconnect(id, DisconnectCode::ServerShutdown);
  sessions_.clear();
  if (cluster_)
    for (const auto& [name, room] : rooms_) cluster_->OnRoomEnded(name);
  rooms_.clear();
}

// The gauges are counted afresh on each call, while the traffic counters run on. The result is a
// reference to live data, and `players` leaves out inactive members.
const ServerStats& RoomServerCore::Stats() {
  stats_.clients = sessions_.size();
  stats_.rooms = rooms_.size();
  stats_.inLobby = static_cast<std::size_t>(
      std::count_if(sessions_.begin(), sessions_.end(), [](const auto& kv) { return kv.second.inLobby; }));
  stats_.players = 0;
  for (const auto& [name, room] : rooms_) stats_.players += static_cast<std::size_t>(room->ActiveCount());
  return stats_;
}

// The pointer is good until the room ends, which any later Tick or client message may cause.
const Room* RoomServerCore::FindRoom(std::string_view name) const {
  auto it = rooms_.find(name);
  return it == rooms_.end() ? nullptr : it->second.get();
}

// Refuses one operation and leaves the client connected, unlike Drop. The operation's code goes
// along so that the client can match the answer to its request.
void RoomServerCore::Fail(Session& s, MessageCode op, ErrorCode code, std::string_view message,
                          Value viewId) {
  Send(s.id, Channel::Reliable,
       EncodeMessage(
           MessageCode::OperationFailed,
           {static_cast<std::uint8_t>(op), static_cast<std::int32_t>(code), message, std::move(viewId)}));
}

void RoomServerCore::Send(ClientId client, Channel channel, const Bytes& message) {
  ++stats_.messagesOut;
  transport_.Send(client, channel, message);
}

// One encoded message serves all recipients but is counted once for each. An empty list stops
// here, before the transport builds a packet nobody would take.
void RoomServerCore::SendTo(const std::vector<ClientId>& clients, Channel channel, const Bytes& message) {
  if (clients.empty()) return;
  stats_.messagesOut += clients.size();
  transport_.Broadcast(clients, channel, message);
}

// Looked up by name each time instead of keeping a pointer in the session, so an ended room gives
// null and not a dangling pointer.
Room* RoomServerCore::RoomOf(const Session& s) {
  if (s.room.empty()) return nullptr;
  auto it = rooms_.find(s.room);
  return it == rooms_.end() ? nullptr : it->second.get();
}

// On null the client has already been answered, so the caller just returns.
Room* RoomServerCore::RequireRoom(Session& s, MessageCode op) {
  Room* room = RoomOf(s);
  if (!room) Fail(s, op, ErrorCode::NotInRoom, "not in a room");
  return room;
}

// The token alone lets its holder take over a player in RejoinHere, so its bytes come from the
// random device and not from the generator behind room names.
Bytes RoomServerCore::NewToken() {
  std::random_device device;
  Bytes token(16);
  for (std::size_t i = 0; i < token.size(); i += 4) {
    std::uint32_t r = device();
    // Splits each draw lowest byte first: 0x11223344 gives 44, 33, 22, 11. Four draws fill the 16
    // bytes, and the length must stay a multiple of 4.
    for (std::size_t k = 0; k < 4; ++k) token[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
  }
  return token;
}

// Draws until the name is free here and unknown to the cluster; 255 gives "Room-0000ff". Another
// node can still take the name before the cluster answers, which is why Settle retries generated
// names.
std::string RoomServerCore::GenerateRoomName() {
  std::uniform_int_distribution<std::uint32_t> dist(0, 0xffffff);
  std::string name;
  do name = fmt::format("Room-{:06x}", dist(nameRandom_));
  while (rooms_.count(name) || (cluster_ && cluster_->KnowsRoom(name)));
  return name;
}

}  // namespace platform::net
