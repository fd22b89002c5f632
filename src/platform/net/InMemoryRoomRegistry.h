#pragma once
// The room registry kept in one process: a shared store standing for the registry service, and
// one InMemoryRoomRegistry per node as that node's connection to it. Time is read from the
// store's Clock, so tests drive heartbeats, ticket expiry and call deadlines by hand.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/net/MillisecondClock.h"
#include "platform/net/RoomRegistry.h"

namespace platform::net {

class InMemoryRoomRegistry;

class InMemoryRegistryStore {
 public:
  explicit InMemoryRegistryStore(const Clock& clock, WireLimits limits = {})
      : clock_(clock), limits_(limits) {}
  InMemoryRegistryStore(const InMemoryRegistryStore&) = delete;
  InMemoryRegistryStore& operator=(const InMemoryRegistryStore&) = delete;

  // While unreachable no call is answered, so each fails at its deadline (an outage).
  void SetReachable(bool reachable);
  // Writes a room record as raw bytes and publishes them, as a broken or foreign writer would.
  void StoreRawRecord(const std::string& name, Bytes bytes);

 private:
  friend class InMemoryRoomRegistry;
  struct Holder {
    std::string node;
    std::uint64_t epoch = 0;
  };
  struct IssuedTicket {
    TicketGrant grant;
    std::int64_t expiresMs = 0;
  };

  std::int64_t NowMs() const { return clock_.NowMs(); }
  bool IsLive(const std::string& node, std::uint64_t epoch) const;
  void Publish(const Bytes& record);
  void RemoveRoomLocked(const std::string& name, const RoomRecord& last);

  MillisecondClock clock_;
  WireLimits limits_;
  mutable std::mutex mutex_;
  bool reachable_ = true;
  std::map<std::string, NodeInfo> nodes_;
  std::map<std::string, Holder> names_;
  std::map<std::string, Bytes> records_;
  std::map<std::string, IssuedTicket> tickets_;  // keyed by the ticket's bits
  std::vector<InMemoryRoomRegistry*> connections_;
};

class InMemoryRoomRegistry final : public RoomRegistry {
 public:
  explicit InMemoryRoomRegistry(InMemoryRegistryStore& store);
  ~InMemoryRoomRegistry() override;
  InMemoryRoomRegistry(const InMemoryRoomRegistry&) = delete;
  InMemoryRoomRegistry& operator=(const InMemoryRoomRegistry&) = delete;

  void Heartbeat(const NodeInfo& node, RegistryCallback<Done> done) override;
  void RemoveNode(const std::string& node, std::uint64_t epoch, RegistryCallback<Done> done) override;
  void Nodes(RegistryCallback<std::vector<NodeInfo>> done) override;
  void PlaceRoom(const std::string& clientNode, RegistryCallback<std::string> done) override;
  void ReserveName(const std::string& name, const std::string& node, std::uint64_t epoch,
                   RegistryCallback<Done> done) override;
  void PutRoom(const RoomRecord& record, RegistryCallback<Done> done) override;
  void RemoveRoom(const std::string& name, const std::string& node, std::uint64_t epoch,
                  RegistryCallback<Done> done) override;
  void FindRoom(const std::string& name, RegistryCallback<RoomRecord> done) override;
  void Rooms(RegistryCallback<std::vector<RoomRecord>> done) override;
  void Subscribe(std::function<void(const RoomChange&)> listener) override;
  void Sweep(RegistryCallback<SweepReport> done) override;
  void IssueTicket(const TicketGrant& grant, RegistryCallback<Ticket> done) override;
  void RedeemTicket(const Ticket& ticket, const TicketGrant& presented, RegistryCallback<Done> done) override;
  void Poll() override;

 private:
  friend class InMemoryRegistryStore;
  struct Pending {
    std::int64_t deadlineMs = 0;
    bool answered = false;
    std::function<void()> deliver;             // runs the callback with the answer
    std::function<void()> deliverUnavailable;  // runs it with ServiceUnavailable
  };

  // Runs `op` against the store now if it is reachable and queues its answer for Poll().
  template <class T, class Op>
  void Call(RegistryCallback<T> done, Op op);
  void Deliver(const Bytes& record);  // the store's feed, from any node's call

  InMemoryRegistryStore& store_;
  std::vector<Pending> pending_;
  std::mutex feedMutex_;
  std::vector<Bytes> feed_;
  std::function<void(const RoomChange&)> listener_;
};

}  // namespace platform::net
