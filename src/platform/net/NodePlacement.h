#pragma once
// The placement rule every room registry applies: a new room goes to the live node with the
// most free capacity (the smallest share of its clients taken, then the fewest rooms), a tie
// going to the node the client is on. Rooms placed on a node since its last heartbeat count as
// one room and one client each (its creator) until that node reports them. Kept apart so each
// registry applies the same rule.
#include <string>
#include <vector>

#include "platform/net/RoomRegistry.h"

namespace platform::net {

// True when `a` has more free capacity than `b`. Shares compare as cross products, so equal
// shares tie exactly.
bool HasMoreFreeCapacity(const NodeInfo& a, const NodeInfo& b);

// The node of `live` a new room should go to, or nullptr when every one is full.
const NodeInfo* PickRoomNode(const std::vector<NodeInfo>& live, const std::string& clientNode);

}  // namespace platform::net
