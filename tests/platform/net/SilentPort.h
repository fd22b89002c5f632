#pragma once
// A loopback port that nobody answers on, for tests of nodes that are down.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include "platform/net/EnetLibrary.h"
#include "platform/net/RoomClient.h"

namespace platform::net::test {

// A loopback port that takes datagrams and never answers: a node that is down.
class SilentPort {
 public:
  SilentPort() {
    EnsureEnet();
    socket_ = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    EXPECT_EQ(enet_socket_bind(socket_, &address), 0);
    EXPECT_EQ(enet_socket_get_address(socket_, &address), 0);
    port_ = address.port;
  }
  ~SilentPort() { enet_socket_destroy(socket_); }
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;
  HostPort Address() const { return {"127.0.0.1", port_}; }

 private:
  ENetSocket socket_;
  std::uint16_t port_ = 0;
};

}  // namespace platform::net::test
