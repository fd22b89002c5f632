#pragma once
// What the room rules ask of the cluster their server is a node of. A server with no cluster
// attached stands alone and behaves exactly as it always has.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/Protocol.h"
#include "platform/net/RoomRecords.h"

namespace platform::net {

class Room;

// A room operation the rules hand to the cluster before acting on it.
struct RoomRequest {
  MessageCode operation = MessageCode::JoinRoom;
  std::string room;              // create: the name to take (given or generated); else the room asked for
  std::string nick;              // the asking client's nick name, which a ticket is bound to
  std::optional<Ticket> ticket;  // presented by a client a redirect sent here
};

// The cluster's answer to a RoomRequest.
struct RoomRoute {
  enum class Kind : std::uint8_t {
    Here,       // go ahead on this server (a create's name is reserved)
    Elsewhere,  // the room is (or goes) on another node: send the redirect
    Refused,    // fail the operation with `error`
  };
  Kind kind = Kind::Here;
  Redirect redirect;
  ErrorCode error = ErrorCode::None;
  std::string reason;  // for the client and the log; never holds a ticket

  static RoomRoute GoHere() { return {}; }
  static RoomRoute SendTo(Redirect r) { return {Kind::Elsewhere, std::move(r), ErrorCode::None, {}}; }
  static RoomRoute Refuse(ErrorCode code, std::string why) {
    return {Kind::Refused, {}, code, std::move(why)};
  }
};

class RoomCluster {
 public:
  virtual ~RoomCluster() = default;
  // Operation `id` waits until the cluster answers with RoomServerCore::Settle(id, route), from
  // within this call or from a later Tick. The client may be gone by then.
  virtual void Route(std::uint64_t id, const RoomRequest& request) = 0;
  // A room of this server was created or changed what the lobby lists about it.
  virtual void OnRoomChanged(const Room& room) = 0;
  // A room of this server ended, or a create that Route let through made no room: the name goes.
  virtual void OnRoomEnded(const std::string& name) = 0;
  // Whether another node holds a room of this name, as far as this node knows.
  virtual bool KnowsRoom(const std::string& name) const = 0;
  // What a lobby lists of the other nodes' rooms, for a lobby client's first list.
  virtual std::vector<RoomListEntry> RemoteListing() const = 0;
};

}  // namespace platform::net
