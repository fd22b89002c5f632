// Who a stored callback belongs to: nobody (it always runs), or a component or object
// whose destruction ends it. Events, back handlers and web requests keep one per callback.
#pragma once

#include <utility>

#include "platform/core/EngineObject.h"
#include "platform/core/Ref.h"

namespace platform {

class CallbackOwner {
 public:
  CallbackOwner() = default;
  explicit CallbackOwner(EngineObject& owner) : owner_(&owner), bound_(true) {}

  // False once a bound callback's owner is destroyed: skip it and let it go.
  bool Alive() const { return !bound_ || owner_; }

 private:
  Ref<EngineObject> owner_;
  bool bound_ = false;
};

// `fn` wrapped to do nothing once `owner` is destroyed, for a callback handed to code that keeps
// it (a worker's completion posted back to the main thread). Make it and call it on the main thread.
template <class Fn>
auto BindToOwner(EngineObject& owner, Fn fn) {
  return [owner = CallbackOwner(owner), fn = std::move(fn)](auto&&... args) {
    if (owner.Alive()) fn(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace platform
