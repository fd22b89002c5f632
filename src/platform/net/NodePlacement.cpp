#include "platform/net/NodePlacement.h"

namespace platform::net {

bool HasMoreFreeCapacity(const NodeInfo& a, const NodeInfo& b) {
  const std::int64_t lhs = std::int64_t{a.clients} * b.maxClients;
  const std::int64_t rhs = std::int64_t{b.clients} * a.maxClients;
  if (lhs != rhs) return lhs < rhs;
  return a.rooms < b.rooms;
}

const NodeInfo* PickRoomNode(const std::vector<NodeInfo>& live, const std::string& clientNode) {
  const NodeInfo* best = nullptr;
  for (const NodeInfo& node : live) {
    if (node.clients >= node.maxClients) continue;
    const bool tie =
        best != nullptr && !HasMoreFreeCapacity(node, *best) && !HasMoreFreeCapacity(*best, node);
    if (best == nullptr || HasMoreFreeCapacity(node, *best) || (tie && node.id == clientNode)) best = &node;
  }
  return best;
}

}  // namespace platform::net
