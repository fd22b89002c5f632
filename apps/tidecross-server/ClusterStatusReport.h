#pragma once
// `tidecross-server --registry ... --cluster-status`: the cluster as the registry holds it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/RoomRegistry.h"
#include "platform/netcluster/RedisRoomRegistry.h"

namespace server {

// The table printed: each live node (id, address, clients of capacity, rooms, heartbeat age
// against the registry's time `nowMs`), then each room with its node and players.
std::string FormatClusterStatus(const std::vector<platform::net::NodeInfo>& nodes,
                                const std::vector<platform::net::RoomRecord>& rooms, std::int64_t nowMs);

// Asks the registry and prints the table; 0 on success, 1 (with the reason on stderr) when the
// registry cannot be asked.
int PrintClusterStatus(const platform::netcluster::RedisRegistryConfig& config);

}  // namespace server
