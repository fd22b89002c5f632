#pragma once
// What the room client reports, delivered on the caller's thread inside
// RoomClient::Service(). Override the ones you need.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/Protocol.h"
#include "platform/net/RoomRecords.h"

namespace platform::net {

enum class DisconnectCause : std::uint8_t {
  None,
  ClientRequest,  // Disconnect() was called
  ConnectFailed,  // the server never answered
  Timeout,        // the connection went silent
  ServerShutdown,
  Refused,        // wrong app id or version; the reason is in RoomClient::RefusalReason()
  Kicked,         // the server dropped this client (rate limit, malformed message, ...)
  ProtocolError,  // the server sent something this client cannot read
};

const char* DisconnectCauseName(DisconnectCause cause);

// A remote call as its handler sees it: the sending actor comes from the server.
struct RemoteCallInfo {
  std::int32_t sender = 0;
  std::int32_t viewId = 0;
  std::string method;
  Array args;
};

class RoomEvents {
 public:
  virtual ~RoomEvents() = default;

  virtual void OnConnectedToMaster() {}
  virtual void OnDisconnected(DisconnectCause) {}
  virtual void OnJoinedLobby() {}
  virtual void OnLeftLobby() {}
  // Only the rooms that changed since the last update.
  virtual void OnRoomListUpdate(const std::vector<RoomListEntry>&) {}
  virtual void OnCreateRoomFailed(ErrorCode, const std::string&) {}
  virtual void OnJoinRoomFailed(ErrorCode, const std::string&) {}
  virtual void OnJoinRandomFailed(ErrorCode, const std::string&) {}
  // Any other refused operation (properties, scene loads, objects).
  virtual void OnOperationFailed(MessageCode, ErrorCode, const std::string&) {}
  virtual void OnJoinedRoom() {}
  virtual void OnLeftRoom() {}
  virtual void OnPlayerEnteredRoom(const PlayerInfo&) {}
  // `player.inactive` tells whether it may come back.
  virtual void OnPlayerLeftRoom(const PlayerInfo&) {}
  virtual void OnMasterClientSwitched(const PlayerInfo&) {}
  virtual void OnRoomPropertiesUpdate(const Properties&) {}
  virtual void OnPlayerPropertiesUpdate(const PlayerInfo&, const Properties&) {}
  // Some member's "pNr" changed.
  virtual void OnPlayerNumberingChanged() {}

  // Traffic of networked objects and views.
  virtual void OnInstantiate(const NetObject&) {}
  // The server refused this client's creation of `viewId` (after OnOperationFailed): the
  // client has dropped it from the room's objects; the maker undoes its local object.
  virtual void OnInstantiateFailed(std::int32_t /*viewId*/) {}
  virtual void OnDestroy(std::int32_t) {}
  virtual void OnRemoteCall(const RemoteCallInfo&) {}
  virtual void OnStateUpdate(std::int32_t /*sender*/, std::int32_t /*viewId*/, const Array&) {}
};

}  // namespace platform::net
