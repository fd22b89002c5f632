/*
 * Scans the live nodes once, skipping full ones, and keeps the one with the smallest share of
 * client places taken.
 */
#include "platform/net/NodePlacement.h"

namespace platform::net {
namespace {

std::int64_t Clients(const NodeInfo& n) { return std::int64_t{n.clients} + n.placed; }
std::int64_t Rooms(const NodeInfo& n) { return std::int64_t{n.rooms} + n.placed; }

}  // namespace

bool HasMoreFreeCapacity(const NodeInfo& a, const NodeInfo& b) {
  // 30 of 100 against 20 of 50 compares 1500 with 2000, so `a` wins without any rounding.
  const std::int64_t lhs = Clients(a) * b.maxClients;
  const std::int64_t rhs = Clients(b) * a.maxClients;
  if (lhs != rhs) return lhs < rhs;
  return Rooms(a) < Rooms(b);
}

const NodeInfo* PickRoomNode(const std::vector<NodeInfo>& live, const std::string& clientNode) {
  const NodeInfo* best = nullptr;
  for (const NodeInfo& node : live) {
    if (Clients(node) >= node.maxClients) continue;
    const bool tie =
        best != nullptr && !HasMoreFreeCapacity(node, *best) && !HasMoreFreeCapacity(*best, node);
    // On an exact tie the earlier node stays unless this one is the client's own.
    if (best == nullptr || HasMoreFreeCapacity(node, *best) || (tie && node.id == clientNode)) best = &node;
  }
  return best;
}

}  // namespace platform::net
