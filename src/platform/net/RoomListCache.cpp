/*
 * Folds each update into a map keyed by room name; if a name repeats within one update, its last
 * entry decides.
 */
#include "platform/net/RoomListCache.h"

namespace platform::net {

void RoomListCache::Apply(const std::vector<RoomListEntry>& update) {
  for (const RoomListEntry& entry : update) {
    if (entry.open && entry.visible && !entry.removed)
      rooms_.insert_or_assign(entry.name, entry);
    else
      rooms_.erase(entry.name);
  }
}

}  // namespace platform::net
