/*
 * Relays bytes between loopback TCP clients and a Unix socket, one pair of descriptors per
 * connection, from a single worker thread. The constructor opens the listener and starts the
 * worker, which then loops over polling, accepting and forwarding until the destructor stops it.
 * The pair list is shared with the caller's thread and guarded by a mutex, while the stop and cut
 * flags are atomics that the worker checks on each round. A round lasts at most about 20 ms when
 * nothing arrives, so a changed flag is seen soon.
 */
#pragma once
// A TCP front for the test's Redis (on its unix socket) that one node reaches the registry
// through, so that the test can cut that node off alone: while cut, nothing is forwarded and
// no new connection is taken; healing drops the stalled connections and serves again.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class RegistryProxy {
 public:
  // Port 0 in the zeroed address lets the kernel pick a free port, which getsockname reads back
  // for Port(). If bind or listen fails, the port stays 0 and no worker is started.
  explicit RegistryProxy(std::string socketPath) : socketPath_(std::move(socketPath)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener_, 16) != 0)
      return;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~RegistryProxy() {
    stop_ = true;
    // The worker must have ended before the pairs and the listener are closed, since it polls
    // those descriptors. There is no thread to join when the constructor returned early.
    if (thread_.joinable()) thread_.join();
    DropAll();
    close(listener_);
  }
  RegistryProxy(const RegistryProxy&) = delete;
  RegistryProxy& operator=(const RegistryProxy&) = delete;

  int Port() const { return port_; }
  void Cut() { cut_ = true; }
  void Heal() {
    // Dropping the pairs and clearing the flag under one lock keeps the worker from listing a
    // stalled pair as live again.
    std::lock_guard lock(mutex_);
    DropAllLocked();
    cut_ = false;
  }

 private:
  void Run() {
    while (!stop_) {
      std::vector<pollfd> fds;
      {
        std::lock_guard lock(mutex_);
        if (!cut_) fds.push_back({listener_, POLLIN, 0});
        for (auto [client, redis] : pairs_)
          if (!cut_) {
            fds.push_back({client, POLLIN, 0});
            fds.push_back({redis, POLLIN, 0});
          }
      }
      // The wait runs without the lock, so Heal is not held up by it. While cut the list is empty
      // and the sleep stands in for poll.
      if (fds.empty() || poll(fds.data(), fds.size(), 20) <= 0) {
        if (fds.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        continue;
      }
      std::lock_guard lock(mutex_);
      // A cut may have come during the wait, so what poll reported is left unread.
      if (cut_) continue;
      for (const pollfd& fd : fds) {
        if (fd.revents == 0) continue;
        if (fd.fd == listener_) {
          Accept();
        } else {
          Forward(fd.fd);
        }
      }
    }
  }
  void Accept() {
    const int client = accept(listener_, nullptr, nullptr);
    const int redis = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The last byte is left out of the copy and stays zero from the initializer, which ends the
    // path.
    std::strncpy(address.sun_path, socketPath_.c_str(), sizeof address.sun_path - 1);
    if (connect(redis, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(client);
      close(redis);
      return;
    }
    pairs_.emplace_back(client, redis);
  }
  void Forward(int from) {
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
      auto [client, redis] = pairs_[i];
      if (from != client && from != redis) continue;
      char buffer[16384];
      const ssize_t got = read(from, buffer, sizeof buffer);
      // End of stream, a read error and a short write all end the connection on both sides.
      if (got <= 0 || write(from == client ? redis : client, buffer, static_cast<std::size_t>(got)) != got) {
        close(client);
        close(redis);
        pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return;
    }
  }
  void DropAll() {
    std::lock_guard lock(mutex_);
    DropAllLocked();
  }
  void DropAllLocked() {
    for (auto [client, redis] : pairs_) {
      close(client);
      close(redis);
    }
    pairs_.clear();
  }

  std::string socketPath_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> cut_{false};
  std::mutex mutex_;
  std::vector<std::pair<int, int>> pairs_;
  std::thread thread_;
};
