#include "platform/net/RoomServer.h"

#include <enet/enet.h>

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/net/EnetLibrary.h"

namespace platform::net {
namespace {

ClientId IdOf(const ENetPeer* peer) {
  return static_cast<ClientId>(reinterpret_cast<std::uintptr_t>(peer->data));
}

ENetPacket* MakePacket(Channel channel, const Bytes& message) {
  return enet_packet_create(message.data(), message.size(),
                            channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
}

// Bytes queued towards a peer and not yet sent, counted up to `cap`.
std::size_t QueuedBytes(ENetPeer* peer, std::size_t cap) {
  std::size_t total = peer->reliableDataInTransit;
  for (ENetListIterator it = enet_list_begin(&peer->outgoingCommands);
       it != enet_list_end(&peer->outgoingCommands) && total <= cap; it = enet_list_next(it))
    total += reinterpret_cast<ENetOutgoingCommand*>(it)->fragmentLength;
  return total;
}

}  // namespace

RoomServer::RoomServer(ServerConfig config, const Clock& clock)
    : config_(std::move(config)), clock_(clock), core_(*this, clock, config_.limits) {}

RoomServer::~RoomServer() {
  if (host_) enet_host_destroy(host_);
}

bool RoomServer::Start(std::string& error) {
  if (!EnsureEnet()) {
    error = "ENet could not be initialised";
    return false;
  }
  ENetAddress address{};
  address.port = config_.port;
  if (enet_address_set_host_ip(&address, config_.bindAddress.c_str()) != 0 &&
      enet_address_set_host(&address, config_.bindAddress.c_str()) != 0) {
    error = "cannot resolve bind address " + config_.bindAddress;
    return false;
  }
  host_ = enet_host_create(&address, config_.limits.maxClients, kChannelCount, 0, 0);
  if (!host_) {
    error = "cannot bind " + config_.bindAddress + ":" + std::to_string(config_.port);
    return false;
  }
  // ENet's defaults allow 32 MB packets and waiting data; ENet sets aside a whole
  // packet's size when its first fragment arrives, so the cap bounds memory per peer.
  // Twice the message limit lets a moderately oversized message reach the decoder,
  // which drops its sender with a logged reason (ENet discards larger ones unseen).
  // Every message the server sends fits the message limit plus the relay envelope.
  host_->maximumPacketSize = 2 * config_.limits.wire.maxMessageBytes + kRelayEnvelopeBytes;
  host_->maximumWaitingData = config_.limits.wire.maxMessageBytes * 4;
  host_->duplicatePeers = config_.limits.maxPeersPerAddress;
  ENetAddress bound{};
  enet_socket_get_address(host_->socket, &bound);
  port_ = bound.port;
  return true;
}

void RoomServer::Service(std::uint32_t waitMs) {
  ENetEvent event{};
  int status = enet_host_service(host_, &event, waitMs);
  while (status > 0) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT: {
        ClientId id = nextId_++;
        event.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
        enet_peer_timeout(event.peer, 0, config_.peerTimeoutMs / 2, config_.peerTimeoutMs);
        peers_[id] = event.peer;
        core_.OnConnected(id, event.peer->address.host);
        break;
      }
      case ENET_EVENT_TYPE_RECEIVE: {
        ClientId id = IdOf(event.peer);
        if (peers_.count(id))
          core_.OnReceived(id, event.channelID == 0 ? Channel::Reliable : Channel::Unreliable,
                           std::span<const std::uint8_t>(event.packet->data, event.packet->dataLength));
        enet_packet_destroy(event.packet);
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT: {
        ClientId id = IdOf(event.peer);
        event.peer->data = nullptr;
        if (peers_.erase(id)) core_.OnDisconnected(id);
        break;
      }
      case ENET_EVENT_TYPE_NONE:
        break;
    }
    status = enet_host_check_events(host_, &event);
  }
  core_.Tick();
  CheckPeers();
  enet_host_flush(host_);
}

// Once every 100 ms: a handshake that does not finish within the hello deadline is
// dropped (ENet's own default would hold the slot for 30 s), and a client that
// cannot keep up is dropped before the server holds ever more data for it.
void RoomServer::CheckPeers() {
  std::int64_t now = clock_.NowMs();
  if (now - lastQueueCheckMs_ < 100) return;
  lastQueueCheckMs_ = now;
  auto handshakeMs = static_cast<enet_uint32>(config_.limits.helloTimeoutMs);
  for (std::size_t i = 0; i < host_->peerCount; ++i) {
    ENetPeer& peer = host_->peers[i];
    if (peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT ||
        peer.state == ENET_PEER_STATE_CONNECTION_PENDING ||
        peer.state == ENET_PEER_STATE_CONNECTION_SUCCEEDED) {
      peer.timeoutMinimum = std::min(peer.timeoutMinimum, handshakeMs);
      peer.timeoutMaximum = std::min(peer.timeoutMaximum, handshakeMs);
    }
  }
  std::vector<ClientId> slow;
  for (const auto& [id, peer] : peers_)
    if (QueuedBytes(peer, config_.limits.maxQueuedBytes) > config_.limits.maxQueuedBytes) slow.push_back(id);
  for (ClientId id : slow) {
    Log::Warning("client {}: dropped, send queue above {} bytes", id, config_.limits.maxQueuedBytes);
    core_.OnDisconnected(id);
    auto it = peers_.find(id);
    enet_peer_reset(it->second);
    peers_.erase(it);
  }
}

void RoomServer::Shutdown(std::uint32_t graceMs) {
  if (!host_) return;
  core_.Shutdown();
  for (const auto& [id, peer] : peers_)
    enet_peer_disconnect_later(peer, static_cast<enet_uint32>(DisconnectCode::ServerShutdown));
  peers_.clear();
  // Give the goodbyes a moment to be acknowledged, then drop whoever is left.
  std::int64_t until = clock_.NowMs() + graceMs;
  ENetEvent event{};
  auto anyPeerLeft = [this] {
    for (std::size_t i = 0; i < host_->peerCount; ++i)
      if (host_->peers[i].state != ENET_PEER_STATE_DISCONNECTED) return true;
    return false;
  };
  while (anyPeerLeft() && clock_.NowMs() < until) {
    if (enet_host_service(host_, &event, 10) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE)
      enet_packet_destroy(event.packet);
  }
  enet_host_destroy(host_);
  host_ = nullptr;
}

void RoomServer::Send(ClientId client, Channel channel, const Bytes& message) {
  auto it = peers_.find(client);
  if (it == peers_.end()) return;
  ENetPacket* packet = MakePacket(channel, message);
  if (enet_peer_send(it->second, static_cast<enet_uint8>(channel), packet) != 0) enet_packet_destroy(packet);
}

void RoomServer::Broadcast(std::span<const ClientId> clients, Channel channel, const Bytes& message) {
  ENetPacket* packet = MakePacket(channel, message);
  for (ClientId c : clients) {
    auto it = peers_.find(c);
    if (it != peers_.end()) enet_peer_send(it->second, static_cast<enet_uint8>(channel), packet);
  }
  // ENet frees a packet once its last send is done; one that no peer took is ours to free.
  if (packet->referenceCount == 0) enet_packet_destroy(packet);
}

void RoomServer::Disconnect(ClientId client, DisconnectCode code) {
  auto it = peers_.find(client);
  if (it == peers_.end()) return;
  // Later: what was queued (a refusal's reason) still goes out first.
  enet_peer_disconnect_later(it->second, static_cast<enet_uint32>(code));
  peers_.erase(it);
}

}  // namespace platform::net
