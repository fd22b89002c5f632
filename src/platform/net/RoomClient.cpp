/*
 * Runs the client side of the room protocol over ENet, with Service as the pump that the owner has
 * to keep calling. Public calls check state_, put encoded messages in outgoing_ and return at
 * once; Service later sends them, decodes what arrives and passes it to Handle, which updates
 * state_ and room_ and then tells the listeners through Emit. A room may live on another node: a
 * redirect is then followed on a second ENet peer, and the first connection is given up only once
 * the room is joined there. The last room, its server and the rejoin token outlive a lost
 * connection, so a rejoin can follow.
 */
#include "platform/net/RoomClient.h"

#include <enet/enet.h>

#include <algorithm>
#include <utility>

#include "platform/base/Log.h"
#include "platform/net/EnetLibrary.h"

namespace platform::net {
namespace {

// Gives a null Value for a player without a number, so "no number" compares unequal to any real
// number, 0 included.
Value NumberOf(const PlayerInfo& p) {
  auto it = p.properties.find(kPlayerNumberKey);
  return it == p.properties.end() ? Value() : it->second;
}

}  // namespace

const char* DisconnectCauseName(DisconnectCause cause) {
  switch (cause) {
    case DisconnectCause::None:
      return "None";
    case DisconnectCause::ClientRequest:
      return "ClientRequest";
    case DisconnectCause::ConnectFailed:
      return "ConnectFailed";
    case DisconnectCause::Timeout:
      return "Timeout";
    case DisconnectCause::ServerShutdown:
      return "ServerShutdown";
    case DisconnectCause::Refused:
      return "Refused";
    case DisconnectCause::Kicked:
      return "Kicked";
    case DisconnectCause::ProtocolError:
      return "ProtocolError";
  }
  return "Unknown";
}

const char* ClientStateName(ClientState state) {
  switch (state) {
    case ClientState::Disconnected:
      return "Disconnected";
    case ClientState::Connecting:
      return "Connecting";
    case ClientState::Authenticating:
      return "Authenticating";
    case ClientState::ConnectedToMaster:
      return "ConnectedToMaster";
    case ClientState::JoiningLobby:
      return "JoiningLobby";
    case ClientState::JoinedLobby:
      return "JoinedLobby";
    case ClientState::Joining:
      return "Joining";
    case ClientState::Joined:
      return "Joined";
    case ClientState::Leaving:
      return "Leaving";
    case ClientState::Disconnecting:
      return "Disconnecting";
    case ClientState::ConnectingToGame:
      return "ConnectingToGame";
    case ClientState::ConnectingToMaster:
      return "ConnectingToMaster";
  }
  return "Unknown";
}

// A null clock selects the client's own steady_ clock.
RoomClient::RoomClient(ClientSettings settings, const Clock* clock)
    : settings_(std::move(settings)), clock_(clock ? *clock : steady_) {}

// Closes without telling the listeners. The peers live in the host's memory, so both are
// disconnected before the host is destroyed.
RoomClient::~RoomClient() {
  DropRedirect();
  if (peer_) enet_peer_disconnect_now(peer_, 0);
  if (host_) enet_host_destroy(host_);
}

// Adding a listener twice has no effect, so it still gets each event once. The client keeps a bare
// pointer: a listener must be removed before it is destroyed.
void RoomClient::AddListener(RoomEvents* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void RoomClient::RemoveListener(RoomEvents* listener) { std::erase(listeners_, listener); }

// Listeners may add or remove listeners from inside a handler.
template <class F>
void RoomClient::Emit(F&& f) {
  // Walks a copy so that changes to listeners_ cannot break the loop. The check against the live
  // list skips a listener removed by an earlier handler, which may already be destroyed; one added
  // meanwhile first hears the next event.
  std::vector<RoomEvents*> current = listeners_;
  for (RoomEvents* l : current)
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) f(*l);
}

bool RoomClient::ConnectUsingSettings() { return Connect(settings_); }

// True means only that an attempt has begun. The outcome comes later from Service, as
// OnConnectedToMaster or OnDisconnected.
bool RoomClient::Connect(const ClientSettings& settings) {
  if (state_ != ClientState::Disconnected) return false;
  settings_ = settings;
  rejoinPending_ = false;
  return StartConnection(ServerOrder(nullptr));
}

// Tries the server used last before the others, with the settings already stored.
bool RoomClient::Reconnect() {
  if (state_ != ClientState::Disconnected) return false;
  rejoinPending_ = false;
  return StartConnection(ServerOrder(server_.host.empty() ? nullptr : &server_));
}

// Starts with the node that held the room. rejoinPending_ is set only once the attempt has begun;
// the Welcome case in Handle consumes it and sends the rejoin.
bool RoomClient::ReconnectAndRejoin() {
  if (state_ != ClientState::Disconnected || lastRoom_.empty() || rejoinToken_.empty()) return false;
  if (!StartConnection(ServerOrder(&roomServer_))) return false;
  rejoinPending_ = true;
  return true;
}

// Shuffles the configured servers so that clients spread over them. A preferred server goes to the
// front and loses its shuffled place, so it is not tried twice: with A, B, C shuffled to C, B, A
// and first = B, the order is B, C, A. A preferred server that is not configured, such as a room's
// node, is simply put in front.
std::vector<HostPort> RoomClient::ServerOrder(const HostPort* first) {
  std::vector<HostPort> order{{settings_.host, settings_.port}};
  order.insert(order.end(), settings_.moreServers.begin(), settings_.moreServers.end());
  std::shuffle(order.begin(), order.end(), random_);
  if (first) {
    std::erase(order, *first);
    order.insert(order.begin(), *first);
  }
  return order;
}

// The ENet host is created once and kept for later connections. When no server can be tried this
// returns false with state_ still Disconnected and the previous lastCause_ and refusal_ untouched,
// since they are cleared only after TryNextServer succeeds.
bool RoomClient::StartConnection(std::vector<HostPort> order) {
  if (!EnsureEnet()) return false;
  if (!host_) {
    // The server, the node of a redirect being followed and connections still closing.
    host_ = enet_host_create(nullptr, 4, kChannelCount, 0, 0);
    if (!host_) return false;
    // Bounds the memory a server can make this client hold: one packet up to the largest server
    // message, and twice that waiting to be delivered.
    host_->maximumPacketSize = kMaxServerMessageBytes;
    host_->maximumWaitingData = kMaxServerMessageBytes * 2;
  }
  untried_ = std::move(order);
  if (!TryNextServer()) return false;
  disconnectRequested_ = false;
  refusal_.clear();
  lastCause_ = DisconnectCause::None;
  outgoing_.clear();
  return true;
}

// Takes servers off the front of untried_ until an attempt starts, so a later call carries on
// where this one stopped. Names that do not resolve are skipped; false means the list ran out or
// ENet had no free peer.
bool RoomClient::TryNextServer() {
  while (!untried_.empty()) {
    HostPort next = std::move(untried_.front());
    untried_.erase(untried_.begin());
    ENetAddress address{};
    address.port = next.port;
    if (enet_address_set_host(&address, next.host.c_str()) != 0) {
      Log::Warning("net: cannot resolve {}", next.host);
      continue;
    }
    peer_ = enet_host_connect(host_, &address, kChannelCount, 0);
    if (!peer_) return false;
    // The 0 keeps ENet's default retry limit. With timeoutMs at 10000, a peer that stops
    // acknowledging is dropped after 5000 to 10000 ms, depending on the round trip times.
    enet_peer_timeout(peer_, 0, settings_.timeoutMs / 2, settings_.timeoutMs);
    server_ = std::move(next);
    state_ = ClientState::Connecting;
    // Restarted for each server, so every one gets the full connectTimeoutMs.
    connectStartedMs_ = clock_.NowMs();
    everConnected_ = false;
    return true;
  }
  return false;
}

// This server did not welcome the client: the next one may.
void RoomClient::ConnectFailed() {
  // The caller has already reset the peer or had its disconnect event, so the pointer is only
  // forgotten here.
  peer_ = nullptr;
  if (!untried_.empty())
    Log::Info("net: {}:{} did not answer; trying the next server", server_.host, server_.port);
  if (!TryNextServer()) Close(DisconnectCause::ConnectFailed);
}

// Once a server has answered, the close is orderly: queued messages go first, disconnect_later
// lets ENet deliver them, and OnDisconnected follows when Service sees the disconnect event.
// Otherwise no event would come, so Close runs, and tells the listeners, inside this call.
void RoomClient::Disconnect() {
  if (state_ == ClientState::Disconnected) return;
  DropRedirect();
  // No server has answered yet (ENet drops such a connection without an event), or the node a
  // redirect left behind is gone already.
  if (!peer_ || !everConnected_) {
    if (peer_) enet_peer_reset(peer_);
    Close(DisconnectCause::ClientRequest);
    return;
  }
  FlushQueued();
  disconnectRequested_ = true;
  state_ = ClientState::Disconnecting;
  enet_peer_disconnect_later(peer_, 0);
}

// ConnectingToGame counts as connected, because the lobby node's connection is normally still open
// while a redirect is followed. ConnectingToMaster does not: the room's node has been left and no
// lobby node has welcomed the client yet.
bool RoomClient::IsConnected() const {
  return state_ != ClientState::Disconnected && state_ != ClientState::Connecting &&
         state_ != ClientState::Authenticating && state_ != ClientState::Disconnecting &&
         state_ != ClientState::ConnectingToMaster;
}

bool RoomClient::IsMasterClient() const { return InRoom() && room_->master == localActor_; }

ServerKind RoomClient::CurrentServer() const {
  if (!IsConnected()) return ServerKind::None;
  return room_ ? ServerKind::Game : ServerKind::Master;
}

// Encodes at once, so the caller may change or free the arguments afterwards. The bytes wait in
// outgoing_ for a flush; false means nothing was queued.
bool RoomClient::Queue(MessageCode code, std::initializer_list<Value> args, Channel channel) {
  if (!IsConnected()) return false;
  outgoing_.emplace_back(channel, EncodeMessage(code, args));
  return true;
}

// Starts a create, join or rejoin. The arguments stay in roomOperation_ because a redirect has to
// repeat the same request, with a ticket added, on another node.
bool RoomClient::QueueRoomOperation(MessageCode code, Array args) {
  if (!IsConnected() || room_ || redirect_) return false;
  state_ = ClientState::Joining;
  // Encoding has to come before the next line moves args away.
  outgoing_.emplace_back(Channel::Reliable, EncodeMessage(code, args));
  roomOperation_.emplace(code, std::move(args));
  return true;
}

// ENet copies the bytes into the packet and takes ownership of it only when enet_peer_send
// succeeds; after a failure the packet must be destroyed here or it leaks.
void RoomClient::Send(ENetPeer* peer, Channel channel, const Bytes& bytes) {
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(),
                                          channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (enet_peer_send(peer, static_cast<enet_uint8>(channel), packet) != 0) enet_packet_destroy(packet);
}

void RoomClient::SendHello(ENetPeer* peer) {
  Send(peer, Channel::Reliable,
       EncodeMessage(MessageCode::Hello,
                     {kProtocolVersion, settings_.appId, settings_.appVersion, nickName_}));
}

// Without a peer the queue is kept, not dropped, and goes out once there is a connection again.
void RoomClient::FlushQueued() {
  if (!peer_) return;
  for (auto& [channel, bytes] : outgoing_) Send(peer_, channel, bytes);
  outgoing_.clear();
}

// Adds ENet's running counters to what Service has already folded into traffic_. With 1000 bytes
// stored and 200 on the host's counter, the total is 1200.
Traffic RoomClient::Traffic() const {
  net::Traffic total = traffic_;
  if (host_) {
    total.bytesSent += host_->totalSentData;
    total.bytesReceived += host_->totalReceivedData;
    total.datagramsSent += host_->totalSentPackets;
    total.datagramsReceived += host_->totalReceivedPackets;
  }
  return total;
}

// Waits up to waitMs for a first event, then drains the rest without waiting. ENet's resends and
// timeouts also advance only in here, so long gaps between calls can cost the connection.
void RoomClient::Service(std::uint32_t waitMs) {
  if (!host_) return;
  // ENet's counters are 32 bits wide and would wrap, so each call moves them into traffic_. The
  // sum must be stored before the counters are zeroed, which leaves the total from Traffic()
  // unchanged.
  traffic_ = Traffic();
  host_->totalSentData = host_->totalReceivedData = 0;
  host_->totalSentPackets = host_->totalReceivedPackets = 0;
  std::int64_t now = clock_.NowMs();
  // Only a flush that sends restarts the interval: an empty one would hold back a state queued
  // just after it for a whole interval.
  if (!outgoing_.empty() && now - lastSendMs_ >= sendIntervalMs_) {
    lastSendMs_ = now;
    FlushQueued();
  }
  ENetEvent event{};
  for (std::uint32_t wait = waitMs; host_ && enet_host_service(host_, &event, wait) > 0; wait = 0) {
    // Must come before the peer_ check below, which would throw the redirect peer's events away as
    // those of a closing connection.
    if (redirect_ && event.peer == redirect_->peer) {
      HandleRedirectEvent(event);
      continue;
    }
    if (event.peer != peer_) {  // a connection this client is closing
      // A received packet belongs to the application, so even an ignored one has to be destroyed.
      if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
      continue;
    }
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        everConnected_ = true;
        // On the way back from a room the state stays ConnectingToMaster until Welcome arrives.
        if (state_ == ClientState::Connecting) state_ = ClientState::Authenticating;
        SendHello(peer_);
        break;
      case ENET_EVENT_TYPE_RECEIVE: {
        Result<Message> m =
            DecodeMessage(std::span<const std::uint8_t>(event.packet->data, event.packet->dataLength),
                          ServerMessageLimits());
        // The packet is gone before the message is handled, so a decoded message must not point
        // into its data.
        enet_packet_destroy(event.packet);
        if (!m) {
          Log::Warning("net: unreadable message from the server: {}", m.Error());
          // enet_peer_disconnect_now produces no disconnect event, so the loss is reported
          // directly on the next line.
          enet_peer_disconnect_now(peer_, 0);
          OnConnectionLost(DisconnectCause::ProtocolError);
          break;
        }
        Handle(*m);
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT: {
        // The order of the tests matters. The client's own request wins over any code, and a
        // refusal text received earlier counts as Refused even without its code. With no code at
        // all, a connection that was once up stays Timeout, while one that never was becomes
        // ConnectFailed and moves on to the next server.
        DisconnectCause cause = DisconnectCause::Timeout;
        auto code = static_cast<DisconnectCode>(event.data);
        if (disconnectRequested_)
          cause = DisconnectCause::ClientRequest;
        else if (code == DisconnectCode::ServerShutdown)
          cause = DisconnectCause::ServerShutdown;
        else if (code == DisconnectCode::Refused || !refusal_.empty())
          cause = DisconnectCause::Refused;
        else if (code != DisconnectCode::None)
          cause = DisconnectCause::Kicked;
        else if (!everConnected_)
          cause = DisconnectCause::ConnectFailed;
        if (cause == DisconnectCause::ConnectFailed) {
          ConnectFailed();
          break;
        }
        OnConnectionLost(cause);
        break;
      }
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
  // When the flush above found nothing queued, this one takes what handlers queued during the
  // loop.
  if (now - lastSendMs_ >= sendIntervalMs_) FlushQueued();
  bool welcoming = state_ == ClientState::Connecting || state_ == ClientState::Authenticating ||
                   state_ == ClientState::ConnectingToMaster;
  const auto connectTimeout = static_cast<std::int64_t>(settings_.connectTimeoutMs);
  // Also covers a server that accepts the connection but never sends Welcome. enet_peer_reset
  // raises no event, so ConnectFailed is called by hand.
  if (welcoming && peer_ && now - connectStartedMs_ >= connectTimeout) {
    enet_peer_reset(peer_);
    ConnectFailed();
  }
  if (redirect_ && !redirect_->welcomed && now - redirect_->startedMs >= connectTimeout)
    FailRedirect("the room's server did not answer");
}

// While a redirect is followed, the client may still get into the room on the other node.
void RoomClient::OnConnectionLost(DisconnectCause cause) {
  peer_ = nullptr;
  if (redirect_) {
    // Kept until the redirect is settled: AdoptRedirect forgets it, while a failed redirect closes
    // the client with it.
    lostWhileRedirecting_ = cause;
    inLobby_ = false;
    return;
  }
  Close(cause);
}

// Everything is reset before OnDisconnected is told, so a listener can call Connect or
// ReconnectAndRejoin from its handler. lastRoom_, rejoinToken_ and roomServer_ are left alone for
// that purpose.
void RoomClient::Close(DisconnectCause cause) {
  bool wasInRoom = room_.has_value();
  DropRedirect();
  state_ = ClientState::Disconnected;
  inLobby_ = false;
  lastCause_ = cause;
  outgoing_.clear();
  peer_ = nullptr;
  if (wasInRoom) room_.reset();
  Log::Info("net: disconnected ({})", DisconnectCauseName(cause));
  Emit([&](RoomEvents& l) { l.OnDisconnected(cause); });
}

// Accepts a redirect only while joining, and only for the operation last queued, so a late or
// unrelated one cannot pull the client to another node.
void RoomClient::FollowRedirect(const Message& m) {
  const Redirect to = Redirect::FromMessage(m);
  if (redirect_ || state_ != ClientState::Joining || !roomOperation_ ||
      roomOperation_->first != to.operation) {
    Log::Warning("net: a redirect for {} that this client did not ask for, ignored",
                 MessageCodeName(to.operation));
    return;
  }
  // Repeats the original request with the room's name first and the ticket last. If TicketArgIndex
  // gives 2, JoinRoom's single argument grows to three: name, a default Value, ticket. A random
  // join starts with no arguments, and the resize also makes front() valid for it.
  Array args = roomOperation_->second;
  args.resize(TicketArgIndex(to.operation) + 1);
  args.front() = Value(to.room);
  args.back() = TicketValue(to.ticket);
  // Filled in before the connection is tried, because FailRedirect reads the operation from it.
  redirect_ = Redirecting{};  // not emplace(): clang cannot yet see the nested type as default-constructible
  redirect_->server = {to.host, to.port};
  redirect_->operation = to.operation;
  redirect_->request = EncodeMessage(to.operation, args);
  redirect_->startedMs = clock_.NowMs();
  state_ = ClientState::ConnectingToGame;
  Log::Info("net: room \"{}\" is on {}:{}; following the redirect", to.room, to.host, to.port);
  ENetAddress address{};
  address.port = to.port;
  if (enet_address_set_host(&address, to.host.c_str()) == 0)
    redirect_->peer = enet_host_connect(host_, &address, kChannelCount, 0);
  if (!redirect_->peer) return FailRedirect("cannot reach " + to.host);
  enet_peer_timeout(redirect_->peer, 0, settings_.timeoutMs / 2, settings_.timeoutMs);
}

// Serves the second connection until the room is joined. FailRedirect clears redirect_, so nothing
// here may use it after that call.
void RoomClient::HandleRedirectEvent(const ENetEvent& event) {
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
      SendHello(redirect_->peer);
      return;
    case ENET_EVENT_TYPE_RECEIVE: {
      Result<Message> m = DecodeMessage(
          std::span<const std::uint8_t>(event.packet->data, event.packet->dataLength), ServerMessageLimits());
      enet_packet_destroy(event.packet);
      if (!m) {
        Log::Warning("net: unreadable message from the room's server: {}", m.Error());
        return FailRedirect("the room's server sent something unreadable");
      }
      return HandleRedirectMessage(*m);
    }
    case ENET_EVENT_TYPE_DISCONNECT:
      // ENet has already released this peer; clearing the pointer keeps DropRedirect from
      // disconnecting it again.
      redirect_->peer = nullptr;
      return FailRedirect(redirect_->refusal.empty()
                              ? "the room's server closed the connection"
                              : "the room's server refused this client: " + redirect_->refusal);
    case ENET_EVENT_TYPE_NONE:
      return;
  }
}

void RoomClient::HandleRedirectMessage(const Message& m) {
  using enum MessageCode;
  switch (m.code) {
    case Welcome:
      redirect_->welcomed = true;
      state_ = ClientState::Joining;
      // Sent straight to the redirect's peer, since outgoing_ is flushed to peer_, which is still
      // the lobby node.
      Send(redirect_->peer, Channel::Reliable, redirect_->request);
      return;
    case Refused:
      // Only stored here; it is reported when the disconnect event arrives.
      redirect_->refusal = TextArg(m, 0);
      return;
    case Redirect:
      return FailRedirect("the room's server redirected again");
    case OperationFailed:
      if (static_cast<MessageCode>(ByteArg(m, 0)) != redirect_->operation) return;
      // Dropped before the failure is told, because QueueRoomOperation refuses while redirect_ is
      // set and a listener may want to try another room at once. The check for a lost lobby node
      // comes last, so listeners hear of the failed join before OnDisconnected.
      DropRedirect();
      HandleFailure(m);
      return CloseIfLostMeanwhile();
    case RoomJoined:
      // Has to come before Handle: HandleRoomJoined records server_ as the room's server, and that
      // must already be the new node.
      AdoptRedirect();
      return Handle(m);
    default:
      return;  // a node's lobby traffic, which this client did not join there
  }
}

// Makes the redirect's peer the main connection. The old node first gets what was queued for it
// and then closes in its own time; its remaining events reach the branch in Service for closing
// connections.
void RoomClient::AdoptRedirect() {
  if (peer_) {
    FlushQueued();
    enet_peer_disconnect_later(peer_, 0);
  }
  // Saved before server_ is overwritten; after leaving the room, the client returns here first.
  lobbyServer_ = server_;
  peer_ = redirect_->peer;
  server_ = redirect_->server;
  redirect_.reset();
  lostWhileRedirecting_.reset();
  everConnected_ = true;
}

// The operation is copied out because DropRedirect destroys redirect_. For the same reason, why
// must not refer to a string inside redirect_.
void RoomClient::FailRedirect(const std::string& why) {
  const MessageCode operation = redirect_->operation;
  Log::Warning("net: {} failed: {}", MessageCodeName(operation), why);
  DropRedirect();
  // FailOperation restores the lobby or connected state only from Joining, and the state here may
  // still be ConnectingToGame.
  state_ = ClientState::Joining;
  FailOperation(operation, ErrorCode::ServiceUnavailable, why, nullptr);
  CloseIfLostMeanwhile();
}

// The redirect failed, and the node it would have taken the client away from is gone too.
void RoomClient::CloseIfLostMeanwhile() {
  // Cleared before Close runs, so a listener that reconnects from OnDisconnected does not start
  // with an old loss on record.
  if (lostWhileRedirecting_) Close(*std::exchange(lostWhileRedirecting_, std::nullopt));
}

void RoomClient::DropRedirect() {
  if (redirect_ && redirect_->peer) enet_peer_disconnect_now(redirect_->peer, 0);
  redirect_.reset();
}

// Needs a live peer_, the room's node, which is let go once its queue is delivered. Returns false
// when no server could be tried.
bool RoomClient::ReturnToLobbyNode() {
  FlushQueued();
  enet_peer_disconnect_later(peer_, 0);
  peer_ = nullptr;
  // ServerOrder copies the entry it is pointed to, so lobbyServer_ can be cleared only after this.
  untried_ = ServerOrder(&lobbyServer_);
  lobbyServer_ = {};
  const bool trying = TryNextServer();
  // Set after TryNextServer, which puts the state to Connecting.
  state_ = ClientState::ConnectingToMaster;  // also when none could be tried: the caller closes
  return trying;
}

// A true answer uses up the interval, so ask once per update and share the result. With an
// interval of 100 and the last at 1000, 1099 gives false and 1130 gives true; the next is then due
// at 1230, with no catching up.
bool RoomClient::SerializationDue() {
  std::int64_t now = clock_.NowMs();
  if (now - lastSerializeMs_ < serializeIntervalMs_) return false;
  lastSerializeMs_ = now;
  return true;
}

// Only the master with scene sync on announces the scene; otherwise the load stays local.
// loadedScene_ is remembered so that joining a room already on this scene does not load it again.
void RoomClient::LoadLevel(const std::string& scene) {
  if (IsMasterClient() && autoSyncScene_) {
    room_->scene = scene;
    Queue(MessageCode::LoadScene, {scene});
  }
  loadedScene_ = scene;
  if (sceneLoader_) sceneLoader_(scene);
}

bool RoomClient::JoinLobby() {
  if (!IsConnected() || room_ || inLobby_) return false;
  state_ = ClientState::JoiningLobby;
  return Queue(MessageCode::JoinLobby, {});
}

// inLobby_ stays set until the server answers with LobbyLeft.
bool RoomClient::LeaveLobby() {
  if (!inLobby_) return false;
  return Queue(MessageCode::LeaveLobby, {});
}

bool RoomClient::JoinRandomRoom() { return QueueRoomOperation(MessageCode::JoinRandomRoom, {}); }

bool RoomClient::JoinRoom(const std::string& name) {
  return QueueRoomOperation(MessageCode::JoinRoom, {name});
}

// An empty name travels as a null Value, not as an empty string.
bool RoomClient::CreateRoom(const std::string& name, const RoomOptions& options) {
  return QueueRoomOperation(MessageCode::CreateRoom,
                            {name.empty() ? Value() : Value(name), options.ToValue()});
}

// room_ stays until RoomLeft arrives, so messages still on their way are applied as usual.
bool RoomClient::LeaveRoom(bool becomeInactive) {
  if (!InRoom()) return false;
  state_ = ClientState::Leaving;
  return Queue(MessageCode::LeaveRoom, {becomeInactive});
}

// Uses the name and token of the last room joined, which survive both leaving and disconnecting.
bool RoomClient::RejoinRoom() {
  if (lastRoom_.empty() || rejoinToken_.empty()) return false;
  return QueueRoomOperation(MessageCode::RejoinRoom, {lastRoom_, rejoinToken_});
}

// The message is dropped when not connected, which does no harm: nickName_ is sent with the next
// Hello.
void RoomClient::SetNickName(const std::string& name) {
  nickName_ = name;
  if (room_) {
    if (auto it = room_->players.find(localActor_); it != room_->players.end()) it->second.nickName = name;
  }
  Queue(MessageCode::SetNickName, {name});
}

const PlayerInfo* RoomClient::LocalPlayer() const { return FindPlayer(localActor_); }

// The pointer leads into room_, so it is valid only until that player is removed or the room is
// left. Copy the player to keep it longer.
const PlayerInfo* RoomClient::FindPlayer(std::int32_t actor) const {
  if (!room_) return nullptr;
  auto it = room_->players.find(actor);
  return it == room_->players.end() ? nullptr : &it->second;
}

std::vector<PlayerInfo> RoomClient::PlayerList() const {
  std::vector<PlayerInfo> out;
  if (!room_) return out;
  for (const auto& [actor, p] : room_->players)
    if (!p.inactive) out.push_back(p);
  return out;
}

// Applied to the local copy at once, without waiting for the server. SetRoomProperties, by
// contrast, changes nothing locally until RoomPropertiesChanged arrives.
bool RoomClient::SetLocalPlayerProperties(const Properties& changes) {
  if (!InRoom()) return false;
  MergeProperties(room_->players[localActor_].properties, changes);
  return Queue(MessageCode::SetPlayerProperties, {changes});
}

// An option that is not given is sent as null, which keeps it apart from an explicit false or 0.
bool RoomClient::SetRoomProperties(const Properties& changes, std::optional<bool> open,
                                   std::optional<bool> visible, std::optional<int> maxPlayers) {
  if (!InRoom()) return false;
  return Queue(MessageCode::SetRoomProperties,
               {changes, open ? Value(*open) : Value(), visible ? Value(*visible) : Value(),
                maxPlayers ? Value(static_cast<std::int32_t>(*maxPlayers)) : Value()});
}

// Takes the lowest free view id in the local actor's range: if that began at 2001 and 2001 and
// 2002 were in use, the result would be 2003. Returns 0 outside a room or when the range is full.
// The object exists locally at once, without an OnInstantiate; if the server refuses it,
// FailOperation removes it again.
std::int32_t RoomClient::Instantiate(const std::string& templateName, const std::array<float, 3>& position,
                                     const std::array<float, 4>& rotation, std::uint8_t group, Array data) {
  if (!InRoom()) return 0;
  std::int32_t viewId = FirstViewIdOf(localActor_);
  while (viewId <= LastViewIdOf(localActor_) && room_->objects.count(viewId)) ++viewId;
  if (viewId > LastViewIdOf(localActor_)) return 0;
  NetObject obj{viewId, localActor_, templateName, position, rotation, group, std::move(data)};
  Array pos(position.begin(), position.end()), rot(rotation.begin(), rotation.end());
  // Queued before obj is moved into the map, since the message still reads obj.data.
  Queue(MessageCode::Instantiate, {viewId, templateName, std::move(pos), std::move(rot), group, obj.data});
  room_->objects.emplace(viewId, std::move(obj));
  return viewId;
}

// An unknown view id returns false and sends nothing.
bool RoomClient::Destroy(std::int32_t viewId) {
  if (!InRoom() || !room_->objects.erase(viewId)) return false;
  return Queue(MessageCode::Destroy, {viewId});
}

bool RoomClient::RemoteCall(std::int32_t viewId, const std::string& method, RpcTarget target, Array args) {
  if (!InRoom()) return false;
  return Queue(MessageCode::RemoteCall, {viewId, method, static_cast<std::uint8_t>(target), std::move(args)});
}

// A lost state is not sent again, and ENet drops one that arrives after a newer one on the same
// channel, so each state should stand on its own.
bool RoomClient::SendState(std::int32_t viewId, Array values) {
  if (!InRoom()) return false;
  return Queue(MessageCode::State, {viewId, std::move(values)}, Channel::Unreliable);
}

void RoomClient::Handle(const Message& m) {
  using enum MessageCode;
  switch (m.code) {
    case Welcome:
      // Has to be set before the rejoin below, because QueueRoomOperation refuses while the client
      // is still authenticating.
      state_ = ClientState::ConnectedToMaster;
      // A lobby node, unless this is the rejoin going straight to the room's node.
      if (!(rejoinPending_ && server_ == roomServer_)) lobbyServer_ = {};
      // Cleared as it is read, so one ReconnectAndRejoin leads to one rejoin. The request is
      // flushed at once instead of waiting for the send interval, and listeners then get
      // OnConnectedToMaster with the state already Joining.
      if (std::exchange(rejoinPending_, false)) {
        QueueRoomOperation(RejoinRoom, {lastRoom_, rejoinToken_});
        FlushQueued();
      }
      Emit([](RoomEvents& l) { l.OnConnectedToMaster(); });
      return;
    case Refused:
      // Kept so that the disconnect event in Service is reported as Refused.
      refusal_ = TextArg(m, 0);
      Log::Warning("net: refused by the server: {}", refusal_);
      return;
    case LobbyJoined:
      inLobby_ = true;
      // The client may have moved on meanwhile: if JoinRoom was called right after JoinLobby, the
      // state is Joining and must stay so.
      if (state_ == ClientState::JoiningLobby) state_ = ClientState::JoinedLobby;
      Emit([](RoomEvents& l) { l.OnJoinedLobby(); });
      return;
    case LobbyLeft:
      inLobby_ = false;
      if (state_ == ClientState::JoinedLobby) state_ = ClientState::ConnectedToMaster;
      Emit([](RoomEvents& l) { l.OnLeftLobby(); });
      return;
    case RoomList: {
      std::vector<RoomListEntry> entries;
      for (const Value& v : ArrayArg(m, 0)) {
        RoomListEntry e;
        // An entry that cannot be read is left out; the rest of the list is still delivered.
        if (RoomListEntry::FromValue(v, e)) entries.push_back(std::move(e));
      }
      Emit([&](RoomEvents& l) { l.OnRoomListUpdate(entries); });
      return;
    }
    case OperationFailed:
      return HandleFailure(m);
    case RoomJoined:
      return HandleRoomJoined(MapArg(m, 0));
    case RoomMember:
      // Adds a member without an event of its own; listeners find the full list when OnJoinedRoom
      // comes.
      if (PlayerInfo p; room_ && PlayerInfo::FromValue(m.args[0], p)) room_->players[p.actor] = std::move(p);
      return;
    case RoomJoinComplete:
      if (room_) HandleJoinComplete();
      return;
    case RoomLeft:
      LeftRoomLocally();
      // Set only if the room was reached through another node. Otherwise the same server carries
      // on as the lobby node, and OnConnectedToMaster can follow at once.
      if (!lobbyServer_.host.empty()) {  // OnConnectedToMaster once a lobby node welcomes the client
        const bool connecting = ReturnToLobbyNode();
        Emit([](RoomEvents& l) { l.OnLeftRoom(); });
        // Comes after OnLeftRoom, so listeners hear that the room was left before they hear of the
        // disconnect.
        if (!connecting) Close(DisconnectCause::ConnectFailed);
        return;
      }
      Emit([](RoomEvents& l) { l.OnLeftRoom(); });
      Emit([](RoomEvents& l) { l.OnConnectedToMaster(); });
      return;
    case Redirect:
      return FollowRedirect(m);
    default:
      break;
  }
  if (room_) HandleRoomMessage(m);  // without a room: traffic still in flight after leaving
}

// Requires room_ to be set. Changes go into room_ before listeners are told, so a handler that
// queries the client sees the new state.
void RoomClient::HandleRoomMessage(const Message& m) {
  using enum MessageCode;
  switch (m.code) {
    case PlayerEntered:
      return HandlePlayerEntered(m.args[0]);
    case PlayerLeft:
      return HandlePlayerLeft(IntArg(m, 0), BoolArg(m, 1));
    case MasterChanged: {
      room_->master = IntArg(m, 0);
      // A master that is not among the known players is reported with its actor number alone.
      PlayerInfo master = room_->players.count(room_->master) ? room_->players[room_->master]
                                                              : PlayerInfo{room_->master, {}, {}, false};
      Emit([&](RoomEvents& l) { l.OnMasterClientSwitched(master); });
      return;
    }
    case RoomPropertiesChanged:
      MergeProperties(room_->properties, MapArg(m, 0));
      room_->open = BoolArg(m, 1);
      room_->visible = BoolArg(m, 2);
      room_->maxPlayers = IntArg(m, 3);
      Emit([&](RoomEvents& l) { l.OnRoomPropertiesUpdate(MapArg(m, 0)); });
      return;
    case PlayerPropertiesChanged:
      return HandlePlayerProperties(IntArg(m, 0), MapArg(m, 1));
    case NickNameChanged:
      if (auto it = room_->players.find(IntArg(m, 0)); it != room_->players.end())
        it->second.nickName = TextArg(m, 1);
      return;
    case RemoteCallEvent: {
      RemoteCallInfo call{IntArg(m, 0), IntArg(m, 1), TextArg(m, 2), ArrayArg(m, 3)};
      Emit([&](RoomEvents& l) { l.OnRemoteCall(call); });
      return;
    }
    case Instantiated: {
      NetObject obj;
      if (!NetObject::FromValue(m.args[0], obj)) return;
      // A view id that is already known is overwritten, not duplicated.
      room_->objects[obj.viewId] = obj;
      // The join snapshot's objects are told after OnJoinedRoom, as any later creation.
      if (state_ == ClientState::Joining) {
        // Only the id is kept; HandleJoinComplete looks the object up again, so one destroyed in
        // between is not announced.
        joinSnapshot_.push_back(obj.viewId);
        return;
      }
      Emit([&](RoomEvents& l) { l.OnInstantiate(obj); });
      return;
    }
    case Destroyed:
      room_->objects.erase(IntArg(m, 0));
      Emit([&](RoomEvents& l) { l.OnDestroy(IntArg(m, 0)); });
      return;
    case StateEvent:
      Emit([&](RoomEvents& l) { l.OnStateUpdate(IntArg(m, 0), IntArg(m, 1), ArrayArg(m, 2)); });
      return;
    case SceneLoad:
      room_->scene = TextArg(m, 0);
      if (autoSyncScene_) {
        loadedScene_ = TextArg(m, 0);
        if (sceneLoader_) sceneLoader_(TextArg(m, 0));
      }
      return;
    default:
      return;
  }
}

void RoomClient::HandlePlayerEntered(const Value& info) {
  PlayerInfo p;
  if (!PlayerInfo::FromValue(info, p)) return;
  auto before = room_->players.find(p.actor);
  // Compared before the next line overwrites the old entry. A newcomer without a number compares
  // null with null and raises no numbering event; one arriving with number 2 does, as does a
  // returning player whose number changed.
  bool renumbered = NumberOf(p) != (before == room_->players.end() ? Value() : NumberOf(before->second));
  room_->players[p.actor] = p;
  Emit([&](RoomEvents& l) { l.OnPlayerEnteredRoom(p); });
  if (renumbered) Emit([](RoomEvents& l) { l.OnPlayerNumberingChanged(); });
}

void RoomClient::HandlePlayerLeft(std::int32_t actor, bool inactive) {
  auto it = room_->players.find(actor);
  if (it == room_->players.end()) return;
  // Copied because the entry may be erased below, while listeners still need the player's data. An
  // inactive player stays in the map, but PlayerList leaves it out.
  PlayerInfo p = it->second;
  p.inactive = inactive;
  if (inactive)
    it->second.inactive = true;
  else
    room_->players.erase(it);
  Emit([&](RoomEvents& l) { l.OnPlayerLeftRoom(p); });
}

// The fourth argument is optional and is passed as a pointer into the message, valid only during
// this call.
void RoomClient::HandleFailure(const Message& m) {
  FailOperation(static_cast<MessageCode>(ByteArg(m, 0)), static_cast<ErrorCode>(IntArg(m, 1)), TextArg(m, 2),
                m.args.size() > 3 ? &m.args[3] : nullptr);
}

// Shared by failures the server reports and redirects that fail locally. The state is put back
// before listeners are told, so a handler can start another join straight away.
void RoomClient::FailOperation(MessageCode op, ErrorCode code, const std::string& text,
                               const Value* viewArg) {
  bool joinOp = op == MessageCode::CreateRoom || op == MessageCode::JoinRoom ||
                op == MessageCode::RejoinRoom || op == MessageCode::JoinRandomRoom;
  if (joinOp && state_ == ClientState::Joining)
    state_ = inLobby_ ? ClientState::JoinedLobby : ClientState::ConnectedToMaster;
  if (op == MessageCode::JoinLobby && state_ == ClientState::JoiningLobby)
    state_ = room_ ? ClientState::Joined : ClientState::ConnectedToMaster;
  switch (op) {
    case MessageCode::CreateRoom:
      return Emit([&](RoomEvents& l) { l.OnCreateRoomFailed(code, text); });
    case MessageCode::JoinRoom:
    case MessageCode::RejoinRoom:
      return Emit([&](RoomEvents& l) { l.OnJoinRoomFailed(code, text); });
    case MessageCode::JoinRandomRoom:
      return Emit([&](RoomEvents& l) { l.OnJoinRandomFailed(code, text); });
    default:
      break;
  }
  Emit([&](RoomEvents& l) { l.OnOperationFailed(op, code, text); });
  const std::int32_t* viewId = viewArg ? viewArg->As<std::int32_t>() : nullptr;
  // Undoes the local creation made by Instantiate. The owner check keeps a failure naming someone
  // else's object from removing it.
  if (op == MessageCode::Instantiate && viewId && room_ && room_->objects.count(*viewId) &&
      room_->objects.at(*viewId).owner == localActor_) {
    room_->objects.erase(*viewId);
    Emit([&](RoomEvents& l) { l.OnInstantiateFailed(*viewId); });
  }
}

// Builds the room from the server's map, where a missing or wrongly typed entry becomes false, 0
// or empty. The state stays Joining, which is what makes HandleRoomMessage hold back OnInstantiate
// for the objects that follow.
void RoomClient::HandleRoomJoined(const Map& info) {
  auto get = [&](const char* key) -> const Value& {
    // Static, because the lambda returns a reference that has to outlive its call.
    static const Value null;
    auto it = info.find(key);
    return it == info.end() ? null : it->second;
  };
  RoomState room;
  room.name = std::string(get("name").TextOr(""));
  room.open = get("open").Is<bool>() && *get("open").As<bool>();
  room.visible = get("visible").Is<bool>() && *get("visible").As<bool>();
  std::int64_t n = 0;
  room.maxPlayers = get("maxPlayers").AsInteger(n) ? static_cast<int>(n) : 0;
  room.emptyRoomTtlMs = get("emptyTtl").AsInteger(n) ? static_cast<int>(n) : 0;
  room.playerTtlMs = get("playerTtl").AsInteger(n) ? static_cast<int>(n) : 0;
  if (const Map* props = get("props").As<Map>()) room.properties = *props;
  room.master = get("master").AsInteger(n) ? static_cast<std::int32_t>(n) : 0;
  if (get("scene").Is<std::string>()) room.scene = *get("scene").As<std::string>();
  localActor_ = get("actor").AsInteger(n) ? static_cast<std::int32_t>(n) : 0;
  if (const Bytes* token = get("token").As<Bytes>()) rejoinToken_ = *token;
  // Recorded together with the token above for RejoinRoom and ReconnectAndRejoin.
  lastRoom_ = room.name;
  roomServer_ = server_;
  room_ = std::move(room);
  // Drops ids left from a join that was cut short.
  joinSnapshot_.clear();
  if (inLobby_) {  // the server took this client out of its lobby for the room
    inLobby_ = false;
    Emit([](RoomEvents& l) { l.OnLeftLobby(); });
  }
  // Still joining: the members and the objects follow, then RoomJoinComplete.
}

void RoomClient::HandleJoinComplete() {
  // From here on, a newly arriving object is announced directly instead of being added to the
  // snapshot.
  state_ = ClientState::Joined;
  // A late joiner follows the room's scene when scene sync is on.
  if (autoSyncScene_ && room_->scene && room_->scene != loadedScene_) {
    loadedScene_ = room_->scene;
    if (sceneLoader_) sceneLoader_(*room_->scene);
  }
  Emit([](RoomEvents& l) { l.OnJoinedRoom(); });
  // The members came with the join, numbers included: colour their rows as a later number would.
  if (room_ && std::any_of(room_->players.begin(), room_->players.end(),
                           [](const auto& entry) { return !NumberOf(entry.second).IsNull(); }))
    Emit([](RoomEvents& l) { l.OnPlayerNumberingChanged(); });
  // Taken into a local list because listeners run inside the loop and may change the client's
  // state.
  const std::vector<std::int32_t> snapshot = std::move(joinSnapshot_);
  joinSnapshot_.clear();
  for (std::int32_t id : snapshot) {
    if (!room_) return;  // a listener left the room
    auto it = room_->objects.find(id);
    if (it == room_->objects.end()) continue;
    // A copy, since a handler may call Destroy on this very object while others are still to be
    // told.
    const NetObject obj = it->second;
    Emit([&](RoomEvents& l) { l.OnInstantiate(obj); });
  }
}

// Listeners get the player with the changes merged in, and the changes alone. The numbering event
// depends on the key being present, not on its value being different.
void RoomClient::HandlePlayerProperties(std::int32_t actor, const Map& changes) {
  auto it = room_->players.find(actor);
  if (it == room_->players.end()) return;
  MergeProperties(it->second.properties, changes);
  PlayerInfo p = it->second;
  Emit([&](RoomEvents& l) { l.OnPlayerPropertiesUpdate(p, changes); });
  if (changes.count(kPlayerNumberKey)) Emit([](RoomEvents& l) { l.OnPlayerNumberingChanged(); });
}

// Leaves lastRoom_ and rejoinToken_ in place, so RejoinRoom still works after leaving.
void RoomClient::LeftRoomLocally() {
  room_.reset();
  localActor_ = 0;
  state_ = ClientState::ConnectedToMaster;
}

}  // namespace platform::net
