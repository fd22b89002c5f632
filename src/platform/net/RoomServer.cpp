#include "platform/net/RoomServer.h"

#include <enet/enet.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstddef>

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

// The server whose host is being serviced on this thread: ENet's intercept callback has no
// user pointer, and each host is driven by one thread.
thread_local RoomServer* servicing = nullptr;

struct ServicingScope {
  explicit ServicingScope(RoomServer* server) : previous(servicing) { servicing = server; }
  ~ServicingScope() { servicing = previous; }
  RoomServer* previous;
};

// The largest message a datagram's fragment commands announce (0 when none), read without
// changing anything: ENet handles the datagram as usual afterwards.
std::size_t LargestAnnouncedMessage(const std::uint8_t* data, std::size_t length, bool checksummed) {
  if (length < offsetof(ENetProtocolHeader, sentTime)) return 0;
  const auto* header = reinterpret_cast<const ENetProtocolHeader*>(data);
  const enet_uint16 flags = ENET_NET_TO_HOST_16(header->peerID) & ENET_PROTOCOL_HEADER_FLAG_MASK;
  if (flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) return 0;  // this host takes no compressed data
  std::size_t at = flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME ? sizeof(ENetProtocolHeader)
                                                               : offsetof(ENetProtocolHeader, sentTime);
  if (checksummed) at += sizeof(enet_uint32);
  std::size_t largest = 0;
  while (at + sizeof(ENetProtocolCommandHeader) <= length) {
    const auto* command = reinterpret_cast<const ENetProtocol*>(data + at);
    const enet_uint8 number = command->header.command & ENET_PROTOCOL_COMMAND_MASK;
    if (number >= ENET_PROTOCOL_COMMAND_COUNT) break;
    const std::size_t size = enet_protocol_command_size(command->header.command);
    if (size == 0 || at + size > length) break;
    std::size_t payload = 0;
    switch (number) {
      case ENET_PROTOCOL_COMMAND_SEND_RELIABLE:
        payload = ENET_NET_TO_HOST_16(command->sendReliable.dataLength);
        break;
      case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE:
        payload = ENET_NET_TO_HOST_16(command->sendUnreliable.dataLength);
        break;
      case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED:
        payload = ENET_NET_TO_HOST_16(command->sendUnsequenced.dataLength);
        break;
      case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
      case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT:
        payload = ENET_NET_TO_HOST_16(command->sendFragment.dataLength);
        largest = std::max<std::size_t>(largest, ENET_NET_TO_HOST_32(command->sendFragment.totalLength));
        break;
      default:
        break;
    }
    at += size + payload;
  }
  return largest;
}

}  // namespace

// Sees every datagram before ENet handles it: notes when each client was last heard from
// (silence is timed on the server's clock), and notes a client that announces a message
// above the packet cap. ENet silently discards every fragment of such a message and never
// acknowledges it, so its sender would retransmit it for as long as it stays connected;
// Service drops it with the reason logged.
int RoomServer::Intercept(ENetHost* host, ENetEvent*) {
  RoomServer* server = servicing;
  if (!server || server->host_ != host || host->receivedDataLength < sizeof(enet_uint16)) return 0;
  const auto* header = reinterpret_cast<const ENetProtocolHeader*>(host->receivedData);
  const enet_uint16 peerId = ENET_NET_TO_HOST_16(header->peerID) &
                             ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
  if (peerId >= host->peerCount) return 0;
  const ENetPeer& peer = host->peers[peerId];
  // Only the peer's own address speaks for it.
  if (peer.address.host != host->receivedAddress.host || peer.address.port != host->receivedAddress.port)
    return 0;
  const ClientId id = IdOf(&peer);
  if (id == 0 || !server->peers_.count(id)) return 0;
  server->heardMs_[id] = server->clock_.NowMs();
  const std::size_t announced =
      LargestAnnouncedMessage(host->receivedData, host->receivedDataLength, host->checksum != nullptr);
  if (announced > host->maximumPacketSize) server->oversized_.emplace_back(id, announced);
  return 0;
}

RoomServer::RoomServer(ServerConfig config, const Clock& clock)
    : config_(std::move(config)), clock_(clock), core_(*this, clock, config_.limits) {}

RoomServer::~RoomServer() {
  if (host_) enet_host_destroy(host_);
}

Result<void> RoomServer::Start() {
  if (!EnsureEnet()) return Fail("ENet could not be initialised");
  ENetAddress address{};
  address.port = config_.port;
  if (enet_address_set_host_ip(&address, config_.bindAddress.c_str()) != 0 &&
      enet_address_set_host(&address, config_.bindAddress.c_str()) != 0)
    return Fail("cannot resolve bind address " + config_.bindAddress);
  host_ = enet_host_create(&address, config_.limits.maxClients, kChannelCount, 0, 0);
  if (!host_) return Fail("cannot bind " + config_.bindAddress + ":" + std::to_string(config_.port));
  // ENet's defaults allow 32 MB packets and waiting data; ENet sets aside a whole
  // packet's size when its first fragment arrives, so the cap bounds memory per peer.
  // Twice the message limit lets a moderately oversized message reach the decoder,
  // which drops its sender with a logged reason (ENet discards larger ones unseen).
  // Every message the server sends fits the message limit plus the relay envelope.
  host_->maximumPacketSize = 2 * config_.limits.wire.maxMessageBytes + kRelayEnvelopeBytes;
  host_->maximumWaitingData = config_.limits.wire.maxMessageBytes * 4;
  host_->duplicatePeers = config_.limits.maxPeersPerAddress;
  host_->intercept = &RoomServer::Intercept;
  ENetAddress bound{};
  enet_socket_get_address(host_->socket, &bound);
  port_ = bound.port;
  return {};
}

void RoomServer::Service(std::uint32_t waitMs) {
  const ServicingScope scope(this);
  ENetEvent event{};
  int status = enet_host_service(host_, &event, waitMs);
  while (status > 0) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT: {
        ClientId id = nextId_++;
        event.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
        // The server's own clock times silence (CheckPeers); ENet's timeout is only a backstop.
        enet_peer_timeout(event.peer, 0, config_.peerTimeoutMs, 2 * config_.peerTimeoutMs);
        heardMs_[id] = clock_.NowMs();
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
  DropOversized();
  // The core's deadlines count whole milliseconds, so one sweep a millisecond finds all there
  // is; a loaded server services its host far more often, and the sweep walks every client.
  if (const std::int64_t now = clock_.NowMs(); now != lastTickMs_) {
    lastTickMs_ = now;
    core_.Tick();
  }
  CheckPeers();
  enet_host_flush(host_);
}

// Once every 100 ms: a handshake that does not finish within the hello deadline is
// dropped (ENet's own default would hold the slot for 30 s), a client not heard from for
// the peer timeout is gone, and a client that cannot keep up is dropped before the server
// holds ever more data for it.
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
  std::erase_if(heardMs_, [this](const auto& entry) { return !peers_.count(entry.first); });
  std::vector<std::pair<ClientId, std::string>> gone;
  for (const auto& [id, peer] : peers_) {
    if (now - heardMs_[id] > static_cast<std::int64_t>(config_.peerTimeoutMs))
      gone.emplace_back(id, fmt::format("timed out, nothing heard for {} ms", now - heardMs_[id]));
    else if (QueuedBytes(peer, config_.limits.maxQueuedBytes) > config_.limits.maxQueuedBytes)
      gone.emplace_back(id, fmt::format("dropped, send queue above {} bytes", config_.limits.maxQueuedBytes));
  }
  for (const auto& [id, reason] : gone) {
    Log::Warning("client {}: {}", id, reason);
    core_.OnDisconnected(id);
    auto it = peers_.find(id);
    enet_peer_reset(it->second);
    peers_.erase(it);
    heardMs_.erase(id);
  }
}

void RoomServer::DropOversized() {
  for (const auto& [id, bytes] : oversized_) {
    if (!peers_.count(id)) continue;  // dropped already (several fragments in one service)
    core_.OnOversized(id, bytes, host_->maximumPacketSize);
  }
  oversized_.clear();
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
