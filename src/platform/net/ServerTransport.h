#pragma once
// What the room rules need from a transport: send to clients and end connections.
#include <cstdint>
#include <span>

#include "platform/net/Protocol.h"

namespace platform::net {

using ClientId = std::uint32_t;

class ServerTransport {
 public:
  virtual ~ServerTransport() = default;
  virtual void Send(ClientId client, Channel channel, const Bytes& message) = 0;
  // The same message to several clients (one packet shared by all on ENet).
  virtual void Broadcast(std::span<const ClientId> clients, Channel channel, const Bytes& message) {
    for (ClientId c : clients) Send(c, channel, message);
  }
  // Ends the connection after what was queued for it has been sent.
  virtual void Disconnect(ClientId client, DisconnectCode code) = 0;
};

}  // namespace platform::net
