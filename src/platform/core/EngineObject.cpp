/*
 * Keeps the process-wide table that turns a slot and generation back into a live object.
 * Registering borrows a slot and copies its generation; releasing empties the slot and raises the
 * generation, so older handles stop matching even after another object takes that slot.
 */
#include "platform/core/EngineObject.h"

#include <vector>

namespace platform {
namespace {

struct Slot {
  EngineObject* object = nullptr;
  uint32_t generation = 1;
};

// Slot 0 stays empty so that a default Ref (slot 0) never resolves.
struct HandleTable {
  std::vector<Slot> slots{Slot{}};
  std::vector<uint32_t> freeSlots;
  uint64_t nextId = 1;
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

EngineObject* EngineObject::Resolve(uint32_t slot, uint32_t generation) {
  const HandleTable& table = Table();
  if (slot == 0 || slot >= table.slots.size()) return nullptr;
  const Slot& s = table.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

EngineObject::~EngineObject() { ReleaseHandle(); }

void EngineObject::RegisterHandle() {
  // A second call keeps the current id and slot; after a release, registering again gives a new
  // id.
  if (slot_ != 0) return;
  HandleTable& table = Table();
  if (table.freeSlots.empty()) {
    table.slots.push_back(Slot{});
    slot_ = static_cast<uint32_t>(table.slots.size() - 1);
  } else {
    slot_ = table.freeSlots.back();
    table.freeSlots.pop_back();
  }
  Slot& s = table.slots[slot_];
  s.object = this;
  generation_ = s.generation;
  id_ = table.nextId++;
}

void EngineObject::ReleaseHandle() {
  if (slot_ == 0) return;
  HandleTable& table = Table();
  Slot& s = table.slots[slot_];
  s.object = nullptr;
  // With slot 3 at generation 1, release makes it 2, so a handle (3, 1) resolves to null.
  ++s.generation;
  if (s.generation == 0) s.generation = 1;  // 0 is never a live generation
  table.freeSlots.push_back(slot_);
  slot_ = 0;
}

}  // namespace platform
