#pragma once
// Records what the room rules send, decoded, per client.
#include <map>
#include <vector>

#include "platform/net/Protocol.h"
#include "platform/net/ServerTransport.h"

namespace platform::net::test {

class FakeTransport : public ServerTransport {
 public:
  struct Sent {
    Channel channel;
    Message message;
  };

  void Send(ClientId client, Channel channel, const Bytes& bytes) override {
    // What ENet would refuse to send: the server's packets stay within the message
    // limit plus the relay envelope (tests run with the default limits).
    if (bytes.size() > WireLimits{}.maxMessageBytes + kRelayEnvelopeBytes)
      ADD_FAILURE() << "server sent " << bytes.size() << " bytes in one message";
    Result<Message> m = DecodeMessage(bytes, ServerMessageLimits());
    if (!m) {
      ADD_FAILURE() << "server sent an undecodable message: " << m.Error();
      return;
    }
    inbox[client].push_back({channel, std::move(*m)});
  }
  void Disconnect(ClientId client, DisconnectCode code) override { disconnected[client] = code; }

  std::map<ClientId, std::vector<Sent>> inbox;
  std::map<ClientId, DisconnectCode> disconnected;
};

}  // namespace platform::net::test
