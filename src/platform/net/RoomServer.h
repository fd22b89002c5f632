#pragma once
// The room server on one ENet host: turns ENet events into RoomServerCore calls and
// its answers into packets. Drive it from one thread only.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/Result.h"
#include "platform/net/MillisecondClock.h"
#include "platform/net/RoomServerCore.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;
typedef struct _ENetEvent ENetEvent;

namespace platform::net {

struct ServerConfig {
  std::string bindAddress = "0.0.0.0";
  std::uint16_t port = kDefaultPort;  // 0 picks a free port
  ServerLimits limits;
  std::uint32_t peerTimeoutMs = 10000;  // a silent client is dropped after this
};

class RoomServer final : public ServerTransport {
 public:
  RoomServer(ServerConfig config, const Clock& clock);
  ~RoomServer() override;
  RoomServer(const RoomServer&) = delete;
  RoomServer& operator=(const RoomServer&) = delete;

  // Binds the host, or says why the address cannot be used.
  Result<void> Start();
  std::uint16_t Port() const { return port_; }
  // Handles every pending ENet event (waiting up to `waitMs` for the first), then ticks the rules.
  void Service(std::uint32_t waitMs);
  // Says goodbye to every client and flushes for up to `graceMs`.
  void Shutdown(std::uint32_t graceMs = 200);

  RoomServerCore& Core() { return core_; }

  void Send(ClientId client, Channel channel, const Bytes& message) override;
  void Broadcast(std::span<const ClientId> clients, Channel channel, const Bytes& message) override;
  void Disconnect(ClientId client, DisconnectCode code) override;

 private:
  void CheckPeers();
  static int Intercept(ENetHost* host, ENetEvent* event);
  void DropOversized();

  ServerConfig config_;
  MillisecondClock clock_;
  RoomServerCore core_;
  ENetHost* host_ = nullptr;
  std::uint16_t port_ = 0;
  std::unordered_map<ClientId, ENetPeer*> peers_;
  ClientId nextId_ = 1;
  std::int64_t lastQueueCheckMs_ = 0;
  std::int64_t lastTickMs_ = -1;                             // when the core last swept its deadlines
  std::vector<std::pair<ClientId, std::size_t>> oversized_;  // senders of messages above the packet cap
  std::unordered_map<ClientId, std::int64_t> heardMs_;       // when each client was last heard from
};

}  // namespace platform::net
