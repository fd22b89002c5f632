#pragma once
// A node that says a room lives elsewhere: it welcomes every client and answers each room
// operation with a Redirect to `target`, carrying a ticket it makes up (and, gone wrong, a join
// of the lobby with a redirect nobody asked for). It runs on its own
// thread with its own ENet host, as a real node would, and records what the clients asked for.
#include <enet/enet.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/EnetLibrary.h"
#include "platform/net/Protocol.h"
#include "platform/net/RoomClient.h"

namespace platform::net::test {

class RedirectingNode {
 public:
  // The room every redirect names; a create keeps the name the client asked for, if any.
  static constexpr const char* kRoom = "elsewhere";

  explicit RedirectingNode(HostPort target) : target_(std::move(target)) {
    EnsureEnet();
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    host_ = enet_host_create(&address, 8, kChannelCount, 0, 0);
    port_ = host_->address.port;
    thread_ = std::thread([this] { Run(); });
  }
  ~RedirectingNode() {
    stop_ = true;
    thread_.join();
    enet_host_destroy(host_);
  }
  RedirectingNode(const RedirectingNode&) = delete;
  RedirectingNode& operator=(const RedirectingNode&) = delete;

  HostPort Address() const { return {"127.0.0.1", port_}; }
  static Ticket TheTicket() {
    Ticket t;
    for (std::size_t i = 0; i < t.bits.size(); ++i) t.bits[i] = static_cast<std::uint8_t>(0xA0 + i);
    return t;
  }
  // The codes of the messages received after each hello, in order.
  std::vector<MessageCode> Received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  int Connections() const { return connections_; }
  // Drops every client as a server that shuts down; Disconnects() counts the ones that went.
  void DropAll() { dropAll_ = true; }
  int Disconnects() const { return disconnects_; }

 private:
  void Run() {
    ENetEvent e{};
    while (!stop_) {
      if (dropAll_.exchange(false))
        for (std::size_t i = 0; i < host_->peerCount; ++i)
          if (host_->peers[i].state == ENET_PEER_STATE_CONNECTED)
            enet_peer_disconnect(&host_->peers[i], static_cast<enet_uint32>(DisconnectCode::ServerShutdown));
      if (enet_host_service(host_, &e, 2) <= 0) continue;
      if (e.type == ENET_EVENT_TYPE_CONNECT) ++connections_;
      if (e.type == ENET_EVENT_TYPE_DISCONNECT) ++disconnects_;
      if (e.type != ENET_EVENT_TYPE_RECEIVE) continue;
      Result<Message> m =
          DecodeMessage(std::span<const std::uint8_t>(e.packet->data, e.packet->dataLength), {});
      enet_packet_destroy(e.packet);
      if (m) Answer(e.peer, *m);
    }
  }
  void Answer(ENetPeer* peer, const Message& m) {
    if (m.code == MessageCode::Hello)
      return Send(peer, EncodeMessage(MessageCode::Welcome, {kProtocolVersion}));
    {
      std::lock_guard lock(mutex_);
      received_.push_back(m.code);
    }
    if (m.code == MessageCode::JoinLobby)
      return Send(peer,
                  Redirect{MessageCode::JoinRoom, target_.host, target_.port, TheTicket(), kRoom}.Encode());
    if (!IsRoomOperation(m.code)) return;
    std::string room = kRoom;
    if (m.code == MessageCode::CreateRoom && !m.args[0].IsNull()) room = TextArg(m, 0);
    Send(peer, Redirect{m.code, target_.host, target_.port, TheTicket(), room}.Encode());
  }
  static void Send(ENetPeer* peer, const Bytes& bytes) {
    enet_peer_send(peer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
  }

  HostPort target_;
  ENetHost* host_ = nullptr;
  std::uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::atomic<int> disconnects_{0};
  std::atomic<bool> dropAll_{false};
  mutable std::mutex mutex_;
  std::vector<MessageCode> received_;
};

}  // namespace platform::net::test
