/*
 * Connects a component to its object and to the engine core. Memory comes from the component pool,
 * changes of the enabled flag go to ObjectLifecycle, and routines go to the scheduler with this
 * component as their owner.
 */
#include "platform/core/Component.h"

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/internal/ComponentPool.h"
#include "platform/core/internal/EngineImpl.h"
#include "platform/core/internal/ObjectLifecycle.h"

namespace platform {

Component::~Component() = default;

void* Component::operator new(std::size_t size) { return ComponentPool::Allocate(size); }

// The virtual destructor makes size that of the actual derived type, the same size operator new
// was given.
void Component::operator delete(void* memory, std::size_t size) noexcept {
  ComponentPool::Free(memory, size);
}

GameObject& Component::gameObject() const {
  TIDECROSS_ASSERT(gameObject_ != nullptr,
                   "the component is not on an object yet (used in its constructor?)");
  return *gameObject_;
}

Transform& Component::transform() const { return gameObject().transform(); }

void Component::Enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before it is on an object a component just stores the flag; there is nothing to refresh yet.
  if (gameObject_ != nullptr) ObjectLifecycle::RefreshComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
  return gameObject_ != nullptr && enabled_ && !destroying_ && gameObject_->ActiveInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // The enabled flag is not tested: a disabled component on an active object may start routines.
  if (gameObject_ == nullptr || destroying_ || !gameObject_->ActiveInHierarchy()) {
    Log::Warning("a routine could not be started because \"{}\" is inactive",
                 gameObject_ != nullptr ? gameObject_->Name() : std::string("(no object)"));
    return {};
  }
  return CoreState().routines.Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (handle) CoreState().routines.Stop(handle, this);
}

void Component::StopAllCoroutines() { CoreState().routines.StopAll(this); }

}  // namespace platform
