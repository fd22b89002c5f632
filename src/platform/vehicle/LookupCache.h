#pragma once
// A component found once and remembered; a copy (a cloned component) starts empty, so
// a clone looks up its own object's component instead of keeping the original's.
#include "platform/core/Ref.h"

namespace platform {

template <class T>
struct LookupCache {
  LookupCache() = default;
  LookupCache(const LookupCache&) {}
  LookupCache& operator=(const LookupCache&) { return *this; }
  mutable Ref<T> ref;
};

}  // namespace platform
