#pragma once
// The game's side of the networking service: one connection to a room server, the
// operations of online play, and the room's state as this client knows it. Drive it
// with Service() every frame on the thread that owns it; events fire from there.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/net/MillisecondClock.h"
#include "platform/net/RoomEvents.h"
#include "platform/net/RoomRecords.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;
typedef struct _ENetEvent ENetEvent;

namespace platform::net {

enum class ClientState : std::uint8_t {
  Disconnected,
  Connecting,
  Authenticating,
  ConnectedToMaster,
  JoiningLobby,
  JoinedLobby,
  Joining,
  Joined,
  Leaving,
  Disconnecting,
  // Switching servers: following a redirect to the node of a room (the client stays on its
  // node until that one lets it in), and back to a lobby node after leaving such a room.
  ConnectingToGame,
  ConnectingToMaster,
};
const char* ClientStateName(ClientState state);

// Which server the client is on: the lobby lives on the master, rooms on the game server.
enum class ServerKind : std::uint8_t { None, Master, Game };

// Where one room server listens.
struct HostPort {
  std::string host;
  std::uint16_t port = kDefaultPort;
  friend bool operator==(const HostPort&, const HostPort&) = default;
};

struct ClientSettings {
  std::string host = "127.0.0.1";
  std::uint16_t port = kDefaultPort;
  // More nodes of the same service. With any, host:port and these are tried in a random order,
  // a failed connect moving on to the next, so that clients spread over the nodes.
  std::vector<HostPort> moreServers;
  std::string appId;  // the program's id (AppInfo::appId), which the server checks
  std::string appVersion = "1";
  std::uint32_t connectTimeoutMs = 5000;  // until the server has welcomed this client
  std::uint32_t timeoutMs = 10000;        // a silent server counts as lost after this
};

// What went over the wire since the client was made: UDP payload bytes (ENet's own headers
// included) and datagrams, both ways.
struct Traffic {
  std::uint64_t bytesSent = 0;
  std::uint64_t bytesReceived = 0;
  std::uint64_t datagramsSent = 0;
  std::uint64_t datagramsReceived = 0;
};

// The room the client is in, as this client knows it.
struct RoomState {
  std::string name;
  bool open = true;
  bool visible = true;
  int maxPlayers = 0;
  int emptyRoomTtlMs = 0;
  int playerTtlMs = 0;
  Properties properties;
  std::int32_t master = 0;
  std::map<std::int32_t, PlayerInfo> players;
  std::map<std::int32_t, NetObject> objects;
  std::optional<std::string> scene;
};

class RoomClient {
 public:
  explicit RoomClient(ClientSettings settings = {}, const Clock* clock = nullptr);
  ~RoomClient();
  RoomClient(const RoomClient&) = delete;
  RoomClient& operator=(const RoomClient&) = delete;

  // Listeners are told in the order they were added; remove one before it dies.
  void AddListener(RoomEvents* listener);
  void RemoveListener(RoomEvents* listener);
  // Runs the scene loads of synchronized loading (the engine's scene manager).
  void SetSceneLoader(std::function<void(const std::string&)> loader) { sceneLoader_ = std::move(loader); }

  // Sends what is due, receives what arrived and fires the events; call every frame. With
  // `waitMs`, waits that long for something to arrive first (tools and tests that wait on the
  // network without sleeping); the game's frame loop passes 0.
  void Service(std::uint32_t waitMs = 0);

  // Operations return false when the client is not in a state to do them (not
  // connected, already in a room, ...); what the server refuses comes as an event. A room
  // that lives on another node of the service is reached by following the server's redirect:
  // the events are those of a join on this node, never a disconnect.

  // Connection.
  bool ConnectUsingSettings();
  bool Connect(const ClientSettings& settings);
  bool Reconnect();
  // Reconnects and rejoins the room last played in, as the same actor.
  bool ReconnectAndRejoin();
  void Disconnect();
  bool IsConnected() const;
  bool InLobby() const { return inLobby_; }
  bool InRoom() const { return room_.has_value() && state_ == ClientState::Joined; }
  bool IsMasterClient() const;
  // Master in the lobby (and while following a redirect from it), Game in a room, None while
  // not connected or on the way back to a lobby node.
  ServerKind CurrentServer() const;
  ClientState State() const { return state_; }
  const char* StateName() const { return ClientStateName(state_); }
  const std::string& RefusalReason() const { return refusal_; }
  DisconnectCause LastDisconnectCause() const { return lastCause_; }
  const ClientSettings& Settings() const { return settings_; }
  // The server this client is on, or connecting to.
  const HostPort& Server() const { return server_; }
  // Makes the random order of the servers repeatable (tests).
  void SeedServerOrder(std::uint32_t seed) { random_.seed(seed); }
  net::Traffic Traffic() const;

  // Scene sync.
  bool AutomaticallySyncScene() const { return autoSyncScene_; }
  void SetAutomaticallySyncScene(bool on) { autoSyncScene_ = on; }
  // Loads the scene here and, from the master with automatic sync on, on every member.
  void LoadLevel(const std::string& scene);

  // Lobby and rooms.
  bool JoinLobby();
  bool LeaveLobby();
  bool JoinRandomRoom();
  bool JoinRoom(const std::string& name);
  // An empty name lets the server name the room.
  bool CreateRoom(const std::string& name, const RoomOptions& options);
  // Leaves the room; with `becomeInactive` the room keeps this player for its time-to-live.
  bool LeaveRoom(bool becomeInactive = true);
  // Goes back into the room last left inactive, as the same actor, without reconnecting.
  bool RejoinRoom();

  // Players and properties.
  const std::string& NickName() const { return nickName_; }
  void SetNickName(const std::string& name);
  const PlayerInfo* LocalPlayer() const;
  std::vector<PlayerInfo> PlayerList() const;  // in actor order
  // A member of the current room by actor number (the sender of a remote call, say).
  const PlayerInfo* FindPlayer(std::int32_t actor) const;
  const RoomState* CurrentRoom() const { return room_ ? &*room_ : nullptr; }
  // Applies locally at once; the others see it when the update arrives.
  bool SetLocalPlayerProperties(const Properties& changes);
  // Master client only (the server refuses anybody else).
  bool SetRoomProperties(const Properties& changes, std::optional<bool> open = {},
                         std::optional<bool> visible = {}, std::optional<int> maxPlayers = {});

  // Networked objects, remote calls and state streams.
  // Creates an object with the next free view id of the local actor; 0 when not in a room.
  std::int32_t Instantiate(const std::string& templateName, const std::array<float, 3>& position,
                           const std::array<float, 4>& rotation, std::uint8_t group, Array data);
  bool Destroy(std::int32_t viewId);
  bool RemoteCall(std::int32_t viewId, const std::string& method, RpcTarget target, Array args);
  bool SendState(std::int32_t viewId, Array values);

  // How often queued messages go out and views serialize, per second.
  void SetSendRate(int perSecond) { sendIntervalMs_ = perSecond > 0 ? 1000 / perSecond : 0; }
  void SetSerializationRate(int perSecond) { serializeIntervalMs_ = perSecond > 0 ? 1000 / perSecond : 0; }
  // True once per serialization interval: the views layer writes its streams then.
  bool SerializationDue();

 private:
  template <class F>
  void Emit(F&& f);
  bool Queue(MessageCode code, std::initializer_list<Value> args, Channel channel = Channel::Reliable);
  // Create, join, join random or rejoin, remembered so that a redirect can repeat it.
  bool QueueRoomOperation(MessageCode code, Array args);
  static void Send(ENetPeer* peer, Channel channel, const Bytes& bytes);
  void SendHello(ENetPeer* peer);
  // Connects to the first of `order` that answers; `order` must not be empty.
  bool StartConnection(std::vector<HostPort> order);
  // The next untried server of the connection under way; false when none is left.
  bool TryNextServer();
  // Every configured server, shuffled, with `first` (when set) moved to the front.
  std::vector<HostPort> ServerOrder(const HostPort* first);
  void ConnectFailed();
  void OnConnectionLost(DisconnectCause cause);

  // Following a redirect.
  void FollowRedirect(const Message& m);
  void HandleRedirectEvent(const ENetEvent& event);
  void HandleRedirectMessage(const Message& m);
  // The room's node let the client in: it becomes the client's server.
  void AdoptRedirect();
  // The room's node could not be reached or refused the client: the operation fails there.
  void FailRedirect(const std::string& why);
  void CloseIfLostMeanwhile();
  void DropRedirect();
  // After leaving a room on a node reached by a redirect: back to a lobby node (false when
  // none can be tried).
  bool ReturnToLobbyNode();
  void FlushQueued();
  void Close(DisconnectCause cause);
  void Handle(const Message& m);
  void HandleRoomMessage(const Message& m);
  void HandlePlayerEntered(const Value& info);
  void HandlePlayerLeft(std::int32_t actor, bool inactive);
  void HandleFailure(const Message& m);
  void FailOperation(MessageCode op, ErrorCode code, const std::string& text, const Value* viewArg);
  void HandleRoomJoined(const Map& info);
  void HandleJoinComplete();
  void HandlePlayerProperties(std::int32_t actor, const Map& changes);
  void LeftRoomLocally();

  ClientSettings settings_;
  RealClock steady_;
  MillisecondClock clock_;
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  HostPort server_;
  std::vector<HostPort> untried_;  // the servers this connection may still try, in order
  std::mt19937 random_{std::random_device{}()};
  // A redirect being followed: a second connection, to the node of the operation's room.
  struct Redirecting {
    ENetPeer* peer = nullptr;
    HostPort server;
    MessageCode operation = MessageCode::JoinRoom;
    Bytes request;  // the operation again, with the redirect's room and ticket
    std::string refusal;
    std::int64_t startedMs = 0;
    bool welcomed = false;
  };
  std::optional<Redirecting> redirect_;
  std::optional<DisconnectCause> lostWhileRedirecting_;         // the node left behind dropped the client
  std::optional<std::pair<MessageCode, Array>> roomOperation_;  // the last one sent
  HostPort lobbyServer_;  // set while in a room reached by a redirect: where leaving goes back to
  net::Traffic traffic_;  // moved out of ENet's 32-bit counters each Service, before they wrap
  ClientState state_ = ClientState::Disconnected;
  DisconnectCause lastCause_ = DisconnectCause::None;
  bool disconnectRequested_ = false;
  bool everConnected_ = false;
  std::string refusal_;
  std::vector<RoomEvents*> listeners_;
  std::function<void(const std::string&)> sceneLoader_;
  std::vector<std::pair<Channel, Bytes>> outgoing_;

  std::string nickName_;
  bool inLobby_ = false;
  bool autoSyncScene_ = false;
  std::optional<RoomState> room_;
  std::int32_t localActor_ = 0;
  std::string lastRoom_;
  HostPort roomServer_;  // where the room last played in lives: a rejoin goes straight there
  Bytes rejoinToken_;
  bool rejoinPending_ = false;
  std::optional<std::string> loadedScene_;
  std::vector<std::int32_t> joinSnapshot_;  // objects of the join, told once it is complete

  int sendIntervalMs_ = 1000 / 30;
  int serializeIntervalMs_ = 1000 / 10;
  std::int64_t lastSendMs_ = 0;
  std::int64_t lastSerializeMs_ = 0;
  std::int64_t connectStartedMs_ = 0;
};

}  // namespace platform::net
