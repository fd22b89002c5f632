/*
 * Runs a background thread that takes datagrams from two loopback sockets, drops or queues each
 * one, and sends the queued ones on when their delay is over. The client sends to Port(), and the
 * thread passes its traffic to the server from a second socket, so replies arrive there and go
 * back to the client's last seen address. The constructor prepares both sockets before starting
 * the thread, and the destructor joins it before closing them. The switches and counters are
 * atomic because other threads may use them while the relay runs.
 */
#pragma once
// A lossy UDP relay on loopback between one client and a server: drops a share of
// the datagrams each way and delays the rest by a random time (which also reorders
// them). Blackholing it stands for a client killed without goodbye.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace platform::net::test {

class UdpProxy {
 public:
  UdpProxy(std::uint16_t serverPort, double dropRate, int minDelayMs, int maxDelayMs, std::uint32_t seed)
      : dropRate_(dropRate), minDelayMs_(minDelayMs), maxDelayMs_(maxDelayMs), random_(seed) {
    listen_ = Bind();
    upstream_ = Bind();
    sockaddr_in bound{};
    socklen_t len = sizeof bound;
    // Bind leaves the port at 0, so the system picks a free one, and it has to be read back here
    // for Port().
    getsockname(listen_, reinterpret_cast<sockaddr*>(&bound), &len);
    port_ = ntohs(bound.sin_port);
    server_.sin_family = AF_INET;
    server_.sin_port = htons(serverPort);
    server_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Started last because Run uses the sockets and server_ at once.
    thread_ = std::thread([this] { Run(); });
  }
  ~UdpProxy() {
    // Run rechecks the flag after a poll of about 1 ms at most, so the join is short. Datagrams
    // still waiting are discarded.
    stop_ = true;
    thread_.join();
    close(listen_);
    close(upstream_);
  }

  std::uint16_t Port() const { return port_; }
  void SetBlackhole(bool on) { blackhole_ = on; }
  std::uint64_t Dropped() const { return dropped_; }
  std::uint64_t Forwarded() const { return forwarded_; }

 private:
  using Clock = std::chrono::steady_clock;
  struct Datagram {
    bool toServer;
    std::vector<std::uint8_t> bytes;
  };

  static int Bind() {
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    return fd;
  }

  void Take(int fd, bool toServer) {
    std::uint8_t buffer[2048];
    sockaddr_in from{};
    socklen_t len = sizeof from;
    ssize_t n = recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &len);
    if (n <= 0) return;
    // Remembered before the drop decision, so even a lost datagram teaches the relay where replies
    // go.
    if (toServer) client_ = from, haveClient_ = true;
    // The draw lies in [0, 1), so a rate of 0 drops nothing and a rate of 1 drops everything.
    // Blackholing acts only here: datagrams already queued still go out.
    if (blackhole_ || std::uniform_real_distribution<double>(0, 1)(random_) < dropRate_) {
      ++dropped_;
      return;
    }
    int delay = std::uniform_int_distribution<int>(minDelayMs_, maxDelayMs_)(random_);
    // Keyed by due time, which is what reorders: one arriving at 0 ms with a 30 ms delay leaves
    // after one arriving at 5 ms with a 10 ms delay.
    pending_.emplace(Clock::now() + std::chrono::milliseconds(delay),
                     Datagram{toServer, {buffer, buffer + n}});
  }

  void Run() {
    while (!stop_) {
      pollfd fds[2] = {{listen_, POLLIN, 0}, {upstream_, POLLIN, 0}};
      // The 1 ms timeout lets due datagrams leave even when no new traffic wakes the loop.
      poll(fds, 2, 1);
      if (fds[0].revents & POLLIN) Take(listen_, true);
      if (fds[1].revents & POLLIN) Take(upstream_, false);
      auto now = Clock::now();
      // The map is sorted by due time, so the first entry not yet due ends the pass.
      while (!pending_.empty() && pending_.begin()->first <= now) {
        const Datagram& d = pending_.begin()->second;
        if (d.toServer)
          sendto(upstream_, d.bytes.data(), d.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&server_),
                 sizeof server_);
        else if (haveClient_)
          sendto(listen_, d.bytes.data(), d.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&client_),
                 sizeof client_);
        ++forwarded_;
        // Erased only after sending, since d refers into this entry.
        pending_.erase(pending_.begin());
      }
    }
  }

  double dropRate_;
  int minDelayMs_, maxDelayMs_;
  std::mt19937 random_;
  int listen_ = -1, upstream_ = -1;
  std::uint16_t port_ = 0;
  sockaddr_in server_{}, client_{};
  bool haveClient_ = false;
  // A multimap, so two datagrams due at the same instant are both kept.
  std::multimap<Clock::time_point, Datagram> pending_;
  std::atomic<bool> stop_{false}, blackhole_{false};
  std::atomic<std::uint64_t> dropped_{0}, forwarded_{0};
  std::thread thread_;
};

}  // namespace platform::net::test
