/*
 * Runs a RoomServer on a background thread: Start blocks until that thread has bound or failed,
 * the loop serves and copies out the stats, and Stop ends the loop and joins.
 */
#include "platform/net/EmbeddedServer.h"

#include <future>

namespace platform::net {

Result<void> EmbeddedServer::Start(ServerConfig config) {
  if (running_) return Fail("already running");
  stop_ = false;
  // The host is made on the server thread: ENet is driven from that thread only.
  std::promise<std::string> started;
  std::future<std::string> result = started.get_future();
  thread_ = std::thread([this, config = std::move(config), &started]() mutable {
    RoomServer server(std::move(config), *clock_);
    if (Result<void> bound = server.Start(); !bound) {
      started.set_value(bound.Error());
      return;
    }
    // Written before set_value, which Start waits for, so port_ needs no lock: once Start has
    // returned success, Port() reads the bound port.
    port_ = server.Port();
    running_ = true;
    started.set_value("");
    while (!stop_) {
      server.Service(5);
      std::lock_guard lock(statsMutex_);
      stats_ = server.Core().Stats();
    }
    server.Shutdown();
    running_ = false;
  });
  const std::string error = result.get();
  if (!error.empty()) {
    thread_.join();
    return Fail(error);
  }
  return {};
}

void EmbeddedServer::Stop() {
  if (!thread_.joinable()) return;
  stop_ = true;
  thread_.join();
}

ServerStats EmbeddedServer::Stats() const {
  std::lock_guard lock(statsMutex_);
  return stats_;
}

}  // namespace platform::net
