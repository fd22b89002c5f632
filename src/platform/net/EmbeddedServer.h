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
  // Times the rules (deadlines, lifetimes, silent clients) on `clock`, or on the real clock.
  explicit EmbeddedServer(const Clock* clock = nullptr) : clock_(clock ? clock : &realClock_) {}
  ~EmbeddedServer() { Stop(); }
  EmbeddedServer(const EmbeddedServer&) = delete;
  EmbeddedServer& operator=(const EmbeddedServer&) = delete;

  // Binds and starts serving; with port 0 a free port is taken (see Port()).
  Result<void> Start(ServerConfig config);
  // Says goodbye to the clients and joins the thread.
  void Stop();
  bool Running() const { return running_; }
  std::uint16_t Port() const { return port_; }
  // The server's counters as of its last loop.
  ServerStats Stats() const;

 private:
  RealClock realClock_;
  const Clock* clock_;  // read from the server thread: a ManualClock is safe to share
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> running_{false};
  std::uint16_t port_ = 0;
  mutable std::mutex statsMutex_;
  ServerStats stats_;
};

}  // namespace platform::net
