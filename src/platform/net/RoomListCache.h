#pragma once
// The joinable rooms as seen through room-list updates, which carry only the rooms
// that changed: open, visible rooms are kept (the newest entry wins), closed, hidden
// and removed ones are dropped, and rooms an update does not mention stay as they were.
#include <map>
#include <string>
#include <vector>

#include "platform/net/RoomRecords.h"

namespace platform::net {

class RoomListCache {
 public:
  void Apply(const std::vector<RoomListEntry>& update);
  void Clear() { rooms_.clear(); }
  const std::map<std::string, RoomListEntry>& Rooms() const { return rooms_; }

 private:
  std::map<std::string, RoomListEntry> rooms_;
};

}  // namespace platform::net
