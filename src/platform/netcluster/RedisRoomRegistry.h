#pragma once
// The room registry of a cluster on Redis. A worker thread owns one blocking connection and
// runs the calls in order; a listener thread holds a second, subscribed connection for the
// change feed. Both report back through queues that Poll() drains on the server's thread,
// which therefore never waits on Redis. Lost connections are retried with ReconnectBackoff;
// while the registry is unreachable, calls fail at once with ServiceUnavailable.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/net/MillisecondClock.h"
#include "platform/net/RoomRegistry.h"
#include "platform/netcluster/ReconnectBackoff.h"
#include "platform/netcluster/RedisConnection.h"
#include "platform/netcluster/RedisEndpoint.h"

namespace platform::netcluster {

struct RedisRegistryConfig {
  RedisEndpoint endpoint;
  std::string prefix = "tidecross";  // every key and the channel start with "<prefix>:"
  std::string password;              // empty: no AUTH. Never logged.
  net::WireLimits limits;            // records read back are decoded with these
};

class RedisRoomRegistry final : public net::RoomRegistry {
 public:
  // Starts connecting at once; `clock` times the call deadlines.
  RedisRoomRegistry(RedisRegistryConfig config, const Clock& clock);
  ~RedisRoomRegistry() override;
  RedisRoomRegistry(const RedisRoomRegistry&) = delete;
  RedisRoomRegistry& operator=(const RedisRoomRegistry&) = delete;

  void Heartbeat(const net::NodeInfo& node, net::RegistryCallback<net::Done> done) override;
  void RemoveNode(const std::string& node, std::uint64_t epoch,
                  net::RegistryCallback<net::Done> done) override;
  void Nodes(net::RegistryCallback<std::vector<net::NodeInfo>> done) override;
  void PlaceRoom(const std::string& clientNode, net::RegistryCallback<std::string> done) override;
  void ReserveName(const std::string& name, const std::string& node, std::uint64_t epoch,
                   net::RegistryCallback<net::Done> done) override;
  void PutRoom(const net::RoomRecord& record, net::RegistryCallback<net::Done> done) override;
  void RemoveRoom(const std::string& name, const std::string& node, std::uint64_t epoch,
                  net::RegistryCallback<net::Done> done) override;
  void FindRoom(const std::string& name, net::RegistryCallback<net::RoomRecord> done) override;
  void Rooms(net::RegistryCallback<std::vector<net::RoomRecord>> done) override;
  void Subscribe(std::function<void(const net::RoomChange&)> listener) override;
  void Sweep(net::RegistryCallback<net::SweepReport> done) override;
  void IssueTicket(const net::TicketGrant& grant, net::RegistryCallback<net::Ticket> done) override;
  void RedeemTicket(const net::Ticket& ticket, const net::TicketGrant& presented,
                    net::RegistryCallback<net::Done> done) override;
  void Poll() override;

  // Blocks until something waits for Poll() or the connection changed, or `wait` passes: for one-shot tools
  // and tests, which have nothing else to do. The server's loop never calls it.
  void WaitForWork(std::chrono::milliseconds wait);
  // Whether the call connection is up, for the status line.
  bool Connected() const { return connected_; }
  // Counts the feed's subscriptions: a change means changes may have been missed meanwhile, so
  // a lobby mirror resyncs in full.
  std::uint64_t FeedGeneration() const override { return feedGeneration_; }
  // Commands sent to Redis so far (a script counts as one).
  std::uint64_t Operations() const { return operations_; }

 private:
  enum CallState : int { kWaiting, kAnswered, kAbandoned };
  struct Job {
    std::uint64_t id = 0;
    std::shared_ptr<std::atomic<int>> state;
    // Runs the call on the connection (null while unreachable); returns what Poll() delivers.
    std::function<std::function<void()>(RedisConnection*)> run;
    // Undoes a call that took effect after its caller was told it failed (a late reservation).
    std::function<void(RedisConnection&)> undo;
  };
  struct PendingCall {
    std::int64_t deadlineMs = 0;
    std::shared_ptr<std::atomic<int>> state;
    std::function<void()> unavailable;
  };

  template <class T, class Op>
  void Call(net::RegistryCallback<T> done, Op op, std::function<void(RedisConnection&)> undo = {});
  RedisReply Run(RedisConnection& connection, const std::vector<std::string_view>& args);
  net::RegistryResult<std::vector<net::NodeInfo>> ReadNodes(RedisConnection& redis);
  std::string Key(std::string_view name) const;
  void WorkerLoop();
  void ListenerLoop();
  void Wake();  // with mutex_ held: something changed that WaitForWork may be waiting for
  bool TryConnect(RedisConnection& connection, ReconnectBackoff& backoff, const char* what);

  RedisRegistryConfig config_;
  net::MillisecondClock clock_;
  std::string channel_;

  // The server's thread only.
  std::uint64_t nextId_ = 1;
  std::map<std::uint64_t, PendingCall> pending_;
  std::function<void(const net::RoomChange&)> listener_;

  std::mutex mutex_;                  // guards what follows, shared with both threads
  std::condition_variable jobReady_;  // the worker's alone
  std::condition_variable stopping_;  // the listener's, between attempts (stop, or Redis is back)
  std::condition_variable workReady_;
  std::deque<Job> jobs_;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> answers_;
  std::vector<std::string> feed_;
  RedisConnection* listening_ = nullptr;  // the listener's connection, to interrupt it
  bool stop_ = false;
  // Set by the worker when its connection comes back: the feed retries at once instead of
  // sleeping out a backoff that grew during the outage.
  bool feedRetryNow_ = false;
  std::uint64_t wakes_ = 0;

  std::atomic<bool> connected_{false};
  std::atomic<std::uint64_t> feedGeneration_{0};
  std::atomic<std::uint64_t> operations_{0};
  std::thread worker_;
  std::thread listenerThread_;
};

}  // namespace platform::netcluster
