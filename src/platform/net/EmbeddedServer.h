#pragma once
// The room server on its own thread with its own ENet host: the game starts one on
// loopback when no server address is configured.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/base/Clock.h"
#include "platform/net/RoomServer.h"

namespace platform::net {

class EmbeddedServer {
 public:
  EmbeddedServer() = default;
  ~EmbeddedServer() { Stop(); }
  EmbeddedServer(const EmbeddedServer&) = delete;
  EmbeddedServer& operator=(const EmbeddedServer&) = delete;

  // Binds and starts serving; with port 0 a free port is taken (see Port()).
  bool Start(ServerConfig config, std::string& error);
  // Says goodbye to the clients and joins the thread.
  void Stop();
  bool Running() const { return running_; }
  std::uint16_t Port() const { return port_; }
  // The server's counters as of its last loop.
  ServerStats Stats() const;

 private:
  RealClock clock_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> running_{false};
  std::uint16_t port_ = 0;
  mutable std::mutex statsMutex_;
  ServerStats stats_;
};

}  // namespace platform::net
