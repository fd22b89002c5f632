// The base of GameObject and Component: a unique id and a slot in the handle table that
// Ref<T> reads, so a destroyed object's handles read as null instead of dangling.
#pragma once

#include <cstdint>

namespace platform {

class EngineObject {
 public:
  // Unique for the process's lifetime (so for any engine's); 0 until registered.
  uint64_t Id() const { return id_; }
  // True while registered, i.e. created and not yet destroyed.
  bool Alive() const { return slot_ != 0; }

  // Slot and generation that a Ref<T> keeps.
  uint32_t HandleSlot() const { return slot_; }
  uint32_t HandleGeneration() const { return generation_; }

  // The live object in a slot if its generation still matches, else null.
  static EngineObject* Resolve(uint32_t slot, uint32_t generation);

 protected:
  EngineObject() = default;
  // A copy is a new object: it gets its own identity when registered.
  EngineObject(const EngineObject&) {}
  EngineObject& operator=(const EngineObject&) = delete;
  ~EngineObject();

  // Gives this object an id and a slot (the core calls this when the object joins the engine).
  void RegisterHandle();
  // Frees the slot: every Ref to this object reads null from now on.
  void ReleaseHandle();

 private:
  uint64_t id_ = 0;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;

  friend class GameObject;
  friend class ObjectLifecycle;
};

}  // namespace platform
