#pragma once
// Every rule of the room server, with no network: the transport feeds it connections
// and packets, and it answers through ServerTransport. Time comes from an injectable
// clock, so lifetimes and deadlines are tested in simulated time.
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <span>
#include <string>
#include <unordered_map>

#include "platform/net/MillisecondClock.h"
#include "platform/net/Protocol.h"
#include "platform/net/Room.h"
#include "platform/net/RoomCluster.h"
#include "platform/net/ServerLimits.h"
#include "platform/net/ServerTransport.h"

namespace platform::net {

struct ServerStats {
  std::size_t clients = 0;
  std::size_t inLobby = 0;
  std::size_t rooms = 0;
  std::size_t players = 0;
  std::uint64_t messagesIn = 0;
  std::uint64_t messagesOut = 0;  // counted per receiver
  std::uint64_t throttled = 0;    // stream messages dropped by the rate limit
  std::uint64_t rejected = 0;     // relays refused (not a member, not the owner, ...)
  std::uint64_t dropped = 0;      // clients disconnected for misbehaving
};

class RoomServerCore {
 public:
  RoomServerCore(ServerTransport& transport, const Clock& clock, ServerLimits limits);

  // A transport connection was established; `address` is the peer's IPv4 address.
  void OnConnected(ClientId client, std::uint32_t address);
  void OnReceived(ClientId client, Channel channel, std::span<const std::uint8_t> data);
  // The transport discarded a message of `bytes` from the client because it exceeds the
  // packet cap: the client is dropped (a well-behaved one never sends such a message).
  void OnOversized(ClientId client, std::size_t bytes, std::size_t cap);
  // The connection is gone (goodbye or timeout).
  void OnDisconnected(ClientId client);
  // Deadlines, lifetimes and lobby updates; call often (every service loop).
  void Tick();
  // Tells every client the server is going away.
  void Shutdown();

  const ServerStats& Stats();
  const ServerLimits& Limits() const { return limits_; }
  const Room* FindRoom(std::string_view name) const;

  // Makes this server a node of `cluster` (null: stand alone again). The cluster outlives its
  // attachment; operations it still owes an answer are refused when it detaches.
  void AttachCluster(RoomCluster* cluster);
  // The cluster's answer to the operation it was handed as `id`; unknown ids are ignored.
  void Settle(std::uint64_t id, const RoomRoute& route);
  // Room-list changes of the other nodes' rooms, for every lobby client.
  void SendLobbyChanges(std::vector<RoomListEntry> entries);

 private:
  struct Session {
    ClientId id = 0;
    std::uint32_t address = 0;
    std::int64_t connectedAtMs = 0;
    bool helloDone = false;
    bool inLobby = false;
    std::string nickName;
    std::string room;  // empty when not in a room
    std::int32_t actor = 0;
    double messageTokens = 0.0;
    double byteTokens = 0.0;
    std::int64_t refilledAtMs = 0;
    std::uint64_t waitingFor = 0;  // the room operation the cluster has yet to answer
  };
  // A room operation handed to the cluster.
  struct Deferred {
    ClientId client = 0;
    Message message;
    std::string room;            // the name the cluster was asked about
    bool generatedName = false;  // a create the server named: a taken name is drawn again
    int attempts = 1;
  };

  bool Admit(Session& s, Channel channel, std::size_t bytes);
  void Dispatch(Session& s, const Message& m);
  void Drop(ClientId client, DisconnectCode code, std::string_view reason);

  static bool FollowsRedirect(const Message& m);
  void OnHello(Session& s, const Message& m);
  void OnJoinLobby(Session& s);
  void OnLeaveLobby(Session& s);
  void OnCreateRoom(Session& s, const Message& m);
  void OnJoinRoom(Session& s, const Message& m);
  void OnRejoinRoom(Session& s, const Message& m);
  void OnJoinRandomRoom(Session& s, const Message& m);
  void Defer(Session& s, const Message& m, std::string room, bool generatedName, int attempts = 1);
  void RunHere(Session& s, const Message& m, const std::string& room);
  void CreateHere(Session& s, const Message& m, const std::string& name);
  void JoinHere(Session& s, const std::string& name);
  void RejoinHere(Session& s, const Message& m, const std::string& name);
  void JoinRandomHere(Session& s, const std::string& redirectedTo);
  void OnLeaveRoom(Session& s, const Message& m);
  void OnSetNickName(Session& s, const Message& m);
  void OnSetRoomProperties(Session& s, const Message& m);
  void OnSetPlayerProperties(Session& s, const Message& m);
  void OnRemoteCall(Session& s, const Message& m);
  void OnInstantiate(Session& s, const Message& m);
  void OnDestroy(Session& s, const Message& m);
  void OnState(Session& s, std::int32_t viewId, std::span<const std::uint8_t> values);
  void OnLoadScene(Session& s, const Message& m);

  // `viewId`: the refused creation's id, so that its maker can undo it (null for other operations).
  void Fail(Session& s, MessageCode op, ErrorCode code, std::string_view message, Value viewId = {});
  void Send(ClientId client, Channel channel, const Bytes& message);
  void SendTo(const std::vector<ClientId>& clients, Channel channel, const Bytes& message);
  Room* RoomOf(const Session& s);
  Room* RequireRoom(Session& s, MessageCode op);
  Bytes NewToken();
  std::string GenerateRoomName();

  void EnterRoom(Session& s, Room& room, RoomMember& member, bool rejoined);
  // Takes the session's player out of its room, as inactive when `keepInactive`.
  void LeaveRoom(Session& s, bool keepInactive);
  void RemoveForGood(Room& room, std::int32_t actor);
  void AfterMembershipChange(Room& room);
  // Tells the room the player numbers of `actors` (null for one who lost its number).
  void SendNumbers(Room& room, const std::vector<std::int32_t>& actors);
  // By value: callers pass the room's own name, which ending the room frees.
  void EndRoomIfDue(std::string name);
  void MarkListChanged(const Room& room);
  void FlushRoomList();
  void SendRoomList(const std::vector<ClientId>& clients, Array entries);
  void SendFullRoomList(const Session& s);
  std::vector<ClientId> LobbyClients() const;

  ServerTransport& transport_;
  MillisecondClock clock_;
  ServerLimits limits_;
  std::unordered_map<ClientId, Session> sessions_;
  std::map<std::string, std::unique_ptr<Room>, std::less<>> rooms_;
  std::set<std::string> listChanged_;
  std::set<std::string> removedListed_;  // ended rooms that lobby caches may still hold
  std::mt19937_64 nameRandom_;
  RoomCluster* cluster_ = nullptr;
  std::map<std::uint64_t, Deferred> deferred_;
  std::uint64_t nextDeferred_ = 1;
  ServerStats stats_;
  std::vector<ClientId> relayTargets_;  // kept between states: no allocation per relayed state
};

}  // namespace platform::net
