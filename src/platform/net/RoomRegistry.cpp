/*
 * Makes node epochs and turns room records into stored bytes and back. Decoding checks every field
 * before it returns a record, so a caller gets either a record with a node and a room name or the
 * reason it was rejected.
 */
#include "platform/net/RoomRegistry.h"

#include <random>

#include "platform/net/WireCodec.h"

namespace platform::net {

std::uint64_t NewNodeEpoch() {
  std::random_device device;
  std::uint64_t epoch = 0;
  while (epoch == 0) epoch = (std::uint64_t{device()} << 32) | device();  // 0 means "no epoch"
  return epoch;
}

Bytes RoomRecord::Encode() const {
  Map map;
  map["n"] = node;
  // The epoch travels as a signed number with the same 64 bits: one with all bits set is stored as
  // -1, and the cast in Decode restores it.
  map["e"] = static_cast<std::int64_t>(epoch);
  map["r"] = entry.ToValue();
  return net::Encode(Value(std::move(map)));
}

Result<RoomRecord> RoomRecord::Decode(std::span<const std::uint8_t> data, const WireLimits& limits) {
  Value value;
  DecodeError error;
  if (!net::Decode(data, limits, value, error)) return Fail(error.message);
  const Map* map = value.As<Map>();
  if (map == nullptr) return Fail("not a map");
  RoomRecord record;
  auto node = map->find("n");
  auto epoch = map->find("e");
  auto entry = map->find("r");
  std::int64_t epochValue = 0;
  // The end() test must come first in each of these conditions, since the later parts dereference
  // the iterator.
  if (node == map->end() || !node->second.Is<std::string>() || node->second.As<std::string>()->empty())
    return Fail("no node");
  if (epoch == map->end() || !epoch->second.AsInteger(epochValue)) return Fail("no epoch");
  if (entry == map->end() || !RoomListEntry::FromValue(entry->second, record.entry) ||
      record.entry.name.empty())
    return Fail("no room-list entry");
  record.node = *node->second.As<std::string>();
  record.epoch = static_cast<std::uint64_t>(epochValue);
  return record;
}

}  // namespace platform::net
