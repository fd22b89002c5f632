/*
 * Reads the cluster's nodes and rooms from the registry and prints them as a text table.
 * PrintClusterStatus drives it: it gives the registry time to connect, turns two callback-style
 * calls into blocking ones through Await, and asks Redis for its time on a separate connection.
 * FormatClusterStatus only builds the string from what it is given, so it needs no registry.
 */
#include "ClusterStatusReport.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/base/Clock.h"
#include "platform/base/Log.h"

namespace server {

using namespace platform::net;

std::string FormatClusterStatus(const std::vector<NodeInfo>& nodes, const std::vector<RoomRecord>& rooms,
                                std::int64_t nowMs) {
  std::string out = fmt::format("nodes: {}\n", nodes.size());
  out +=
      fmt::format("  {:<16} {:<24} {:>11} {:>6} {:>10}\n", "id", "address", "clients", "rooms", "heartbeat");
  for (const NodeInfo& node : nodes) {
    // Clamped at zero, so a heartbeat later than nowMs, or a nowMs of 0, shows as 0.0. With nowMs
    // 1002500 and a heartbeat at 1000000 the age is 2.5 s.
    const double age = static_cast<double>(std::max<std::int64_t>(0, nowMs - node.heartbeatMs)) / 1000.0;
    // The age takes 8 characters plus " s", which matches the 10 of its heading. The client counts
    // are joined first so that the pair is aligned as one column.
    out += fmt::format("  {:<16} {:<24} {:>11} {:>6} {:>8.1f} s\n", node.id, node.address,
                       fmt::format("{}/{}", node.clients, node.maxClients), node.rooms, age);
  }
  out += fmt::format("rooms: {}\n", rooms.size());
  out += fmt::format("  {:<24} {:<16} {:>8} {}\n", "name", "node", "players", "state");
  for (const RoomRecord& room : rooms) {
    const RoomListEntry& e = room.entry;
    std::string state = e.open ? "open" : "closed";
    if (!e.visible) state += ", hidden";
    out += fmt::format("  {:<24} {:<16} {:>8} {}\n", e.name, room.node,
                       fmt::format("{}/{}", e.playerCount, e.maxPlayers), state);
  }
  return out;
}

namespace {

// Runs one call to its end: this tool has nothing else to do meanwhile.
template <class T, class Call>
RegistryResult<T> Await(platform::netcluster::RedisRoomRegistry& registry, Call call) {
  // The callback writes to this local by reference, so the function must not return before the
  // answer has arrived.
  std::optional<RegistryResult<T>> answer;
  call([&answer](RegistryResult<T> result) { answer = std::move(result); });
  while (!answer) {
    registry.WaitForWork(std::chrono::milliseconds(50));
    registry.Poll();  // the call's own deadline ends the wait
  }
  return *answer;
}

// Returns 0 when Redis cannot be asked; the table is then still printed, with ages of 0.0. TIME
// answers seconds and microseconds as text: "1000" and "250000" become 1000250 ms.
std::int64_t RegistryNowMs(const platform::netcluster::RedisRegistryConfig& config) {
  auto redis = platform::netcluster::RedisConnection::Open(
      config.endpoint, config.password, std::chrono::milliseconds(kRegistryCallDeadlineMs));
  if (!redis) return 0;
  platform::netcluster::RedisReply time = redis->Command({"TIME"});
  if (time.Size() != 2) return 0;
  const std::string seconds(platform::netcluster::RedisReply::TextOf(time.Element(0)));
  const std::string micros(platform::netcluster::RedisReply::TextOf(time.Element(1)));
  return std::strtoll(seconds.c_str(), nullptr, 10) * 1000 + std::strtoll(micros.c_str(), nullptr, 10) / 1000;
}

}  // namespace

int PrintClusterStatus(const platform::netcluster::RedisRegistryConfig& config) {
  platform::RealClock clock;
  platform::netcluster::RedisRoomRegistry registry(config, clock);
  // The first call waits for the connection the registry opens when it starts.
  for (int attempt = 0; attempt < 20 && !registry.Connected(); ++attempt)
    registry.WaitForWork(std::chrono::milliseconds(50));
  // Reached after about a second at most even without a connection; the calls themselves then
  // report the failure.
  auto nodes = Await<std::vector<NodeInfo>>(registry, [&](auto done) { registry.Nodes(done); });
  auto rooms = Await<std::vector<RoomRecord>>(registry, [&](auto done) { registry.Rooms(done); });
  if (!nodes.Ok() || !rooms.Ok()) {
    platform::Log::Error("tidecross-server: cannot read the cluster from {}: {}", config.endpoint.Describe(),
                         nodes.Ok() ? rooms.reason : nodes.reason);
    return 1;
  }
  // The time is read after both lists, so heartbeats already listed are not ahead of it by the
  // length of those calls.
  std::fputs(FormatClusterStatus(nodes.value, rooms.value, RegistryNowMs(config)).c_str(), stdout);
  return 0;
}

}  // namespace server
